#include "framework/sdl/MusicStreamer.h"

#include <algorithm>
#include <chrono>

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// With nothing to decode the thread looks again this often: a ring of half a second never
// runs low in between.
constexpr auto kIdleWait = std::chrono::milliseconds(10);

}  // namespace

MusicStreamer::~MusicStreamer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void MusicStreamer::Add(std::shared_ptr<MusicStream> stream) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        streams.push_back(std::move(stream));
        woken = true;
        idle = false;
        if (!thread.joinable()) {
            thread = std::thread(&MusicStreamer::Run, this);
        }
    }
    wake.notify_all();
}

void MusicStreamer::Wake() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
        idle = false;
    }
    wake.notify_all();
}

void MusicStreamer::WaitUntil(const std::function<bool()>& ready) {
    Wake();
    std::unique_lock<std::mutex> lock(mutex);
    while (!ready() && !(idle && !woken) && thread.joinable()) {
        progress.wait_for(lock, kIdleWait);
    }
}

void MusicStreamer::Run() {
    std::vector<std::shared_ptr<MusicStream>> round;
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        // Streams only this thread still holds have no voice left: let them go.
        std::erase_if(streams,
                      [](const std::shared_ptr<MusicStream>& stream) { return stream.use_count() == 1; });
        round = streams;
        woken = false;
        lock.unlock();
        bool worked = false;
        for (const std::shared_ptr<MusicStream>& stream : round) {
            worked = stream->Produce() || worked;
        }
        // Decoders are freed here, not on whichever thread drops a voice.
        round.clear();
        lock.lock();
        idle = !worked;
        progress.notify_all();
        if (!worked && !woken && !stopping) {
            wake.wait_for(lock, kIdleWait);
        }
    }
    streams.clear();
}

}  // namespace KRN::KRN_IMPLEMENTATION
