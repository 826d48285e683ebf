#pragma once

#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace KRN::KRN_IMPLEMENTATION {

// A picture file read and decoded into pixels, or why it could not be.
struct DecodedImage {
    SDL_Surface* pixels = nullptr;  // owned by whoever holds the result
    bool readable = true;           // false: the file could not be read at all
    std::string error;              // the decoder's complaint when the file is no image
};

// Reads and decodes one picture file; safe on any thread.
DecodedImage DecodeImageFile(const std::string& fileName);

// Pictures decoded on worker threads ahead of the loads that need them, in the order they
// were asked for, so that the main thread only turns ready pixels into textures. Workers
// hold at most `byteBudget` of decoded pixels nobody has taken yet, so decoding ahead never
// keeps much more in memory than loading one picture after another does.
class ImageDecodeQueue {
public:
    ImageDecodeQueue(int workerCount, size_t byteBudget);
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // Queues `fileName` under `key` unless that key is queued already.
    void Add(const std::string& key, const std::string& fileName);
    bool Has(const std::string& key) const;
    // The decoded picture queued under `key`, waiting for its worker if it is being decoded and
    // decoding it on this thread if no worker has started it; nothing when it was never
    // queued (or was taken already).
    std::optional<DecodedImage> Take(const std::string& key);
    // Forgets every picture not taken yet, waiting for those being decoded.
    void Clear();

private:
    enum class Stage { Waiting, Decoding, Done };
    struct Job {
        std::string key;
        std::string fileName;
        Stage stage = Stage::Waiting;
        DecodedImage result;
    };

    void Work();
    static size_t BytesOf(const DecodedImage& image);
    static void Free(DecodedImage& image);

    const int workerCount;
    const size_t byteBudget;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::list<Job> jobs;  // stable addresses: a worker decodes into its job unlocked
    size_t heldBytes = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace KRN::KRN_IMPLEMENTATION
