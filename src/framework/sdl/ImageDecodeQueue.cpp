/*
 * Decodes image files on background threads so that the pixels are ready when they are asked for.
 * Add queues a file under a key, a worker takes it from Waiting through Decoding to Done, and Take
 * hands over the result and removes the job. One mutex guards the jobs, the byte count and the
 * stop flag, and one condition variable announces changes to both workers and waiting callers.
 * Finished images count against a byte budget until they are taken or cleared.
 */
#include "framework/sdl/ImageDecodeQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/platform/FileSystem.h"

namespace KRN::KRN_IMPLEMENTATION {

// There are three outcomes: readable is false when the bytes could not be had, pixels is null with
// error set when decoding failed, and otherwise the caller must free pixels.
DecodedImage DecodeImageFile(const std::string& fileName) {
    DecodedImage image;
    const std::optional<std::string> bytes = Platform::ReadWholeFile(fileName);
    if (!bytes || bytes->size() > static_cast<size_t>(INT32_MAX)) {
        image.readable = false;
        return image;
    }
    // The stream reads straight from bytes, which must outlive the decoding; the 1 passed below
    // makes IMG_Load_RW close it even on failure.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    image.pixels = IMG_Load_RW(source, 1);
    if (image.pixels == nullptr) {
        // SDL keeps its error text per thread: read it here, not on the thread that asked.
        image.error = SDL_GetError();
    }
    return image;
}

ImageDecodeQueue::ImageDecodeQueue(int workerCount, size_t byteBudget)
    : workerCount(std::max(1, workerCount)), byteBudget(byteBudget) {}

ImageDecodeQueue::~ImageDecodeQueue() {
    // Clear leaves no job waiting, so the workers are idle when they are told to stop.
    Clear();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void ImageDecodeQueue::Add(const std::string& key, const std::string& fileName) {
    {
        std::lock_guard lock(mutex);
        // A key already queued, decoding or done is left as it is, even if the file name differs.
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.key == key; })) {
            return;
        }
        jobs.push_back(Job{key, fileName});
        if (workers.empty()) {
            // The decoder loads its PNG support on first use; doing that here, once, keeps
            // the workers from starting it side by side.
            (void)IMG_Init(IMG_INIT_PNG);
            for (int i = 0; i < workerCount; ++i) {
                workers.emplace_back([this] { Work(); });
            }
        }
    }
    changed.notify_all();
}

bool ImageDecodeQueue::Has(const std::string& key) const {
    std::lock_guard lock(mutex);
    return std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.key == key; });
}

std::optional<DecodedImage> ImageDecodeQueue::Take(const std::string& key) {
    std::unique_lock lock(mutex);
    const auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& each) { return each.key == key; });
    if (job == jobs.end()) {
        return std::nullopt;
    }
    if (job->stage == Stage::Waiting) {
        // No worker has got to it: waiting behind the queue would be slower than decoding.
        const std::string fileName = job->fileName;
        jobs.erase(job);
        lock.unlock();
        return DecodeImageFile(fileName);
    }
    // The lock is released while waiting, but list iterators survive additions and the removal of
    // other jobs.
    changed.wait(lock, [&] { return job->stage == Stage::Done; });
    DecodedImage result = job->result;
    heldBytes -= BytesOf(result);
    jobs.erase(job);
    lock.unlock();
    // The freed bytes may let a worker held back by the budget go on.
    changed.notify_all();
    return result;
}

void ImageDecodeQueue::Clear() {
    std::unique_lock lock(mutex);
    jobs.remove_if([](const Job& job) { return job.stage == Stage::Waiting; });
    // A worker keeps an iterator to its job while decoding unlocked, so that job must not be
    // erased before it is Done.
    changed.wait(lock, [&] {
        return std::none_of(jobs.begin(), jobs.end(),
                            [](const Job& job) { return job.stage == Stage::Decoding; });
    });
    for (Job& job : jobs) {
        Free(job.result);
    }
    jobs.clear();
    heldBytes = 0;
    lock.unlock();
    changed.notify_all();
}

void ImageDecodeQueue::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        auto next = jobs.end();
        changed.wait(lock, [&] {
            if (stopping) {
                return true;
            }
            // The budget is checked before decoding, so it can be overshot: with a budget of 100
            // and 90 held, one 40-byte image brings the total to 130.
            if (heldBytes >= byteBudget) {
                return false;
            }
            next = std::find_if(jobs.begin(), jobs.end(),
                                [](const Job& job) { return job.stage == Stage::Waiting; });
            return next != jobs.end();
        });
        if (stopping) {
            // SDL keeps an error text for every thread that met an error; only its own
            // threads are cleaned up for it.
            lock.unlock();
            SDL_TLSCleanup();
            return;
        }
        next->stage = Stage::Decoding;
        const std::string fileName = next->fileName;
        lock.unlock();
        DecodedImage result = DecodeImageFile(fileName);
        lock.lock();
        heldBytes += BytesOf(result);
        next->result = result;
        next->stage = Stage::Done;
        changed.notify_all();
    }
}

size_t ImageDecodeQueue::BytesOf(const DecodedImage& image) {
    return image.pixels == nullptr
               ? 0
               : static_cast<size_t>(image.pixels->pitch) * static_cast<size_t>(image.pixels->h);
}

void ImageDecodeQueue::Free(DecodedImage& image) {
    SDL_FreeSurface(image.pixels);
    image.pixels = nullptr;
}

}  // namespace KRN::KRN_IMPLEMENTATION
