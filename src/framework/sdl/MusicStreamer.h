#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/sdl/MusicStream.h"

namespace KRN::KRN_IMPLEMENTATION {

// The decoder thread: keeps the ring of every playing music stream topped up, so that the game
// thread never decodes and a long frame never starves the sound. A stream is dropped (and its
// decoder freed, here) once nobody else holds it. The thread starts with the first stream.
class MusicStreamer {
public:
    MusicStreamer() = default;
    ~MusicStreamer();
    MusicStreamer(const MusicStreamer&) = delete;
    MusicStreamer& operator=(const MusicStreamer&) = delete;

    // Starts filling the stream's ring at once.
    void Add(std::shared_ptr<MusicStream> stream);
    // Wakes the thread: a stream has been given another pass.
    void Wake();
    // Waits until `ready` holds or the thread has nothing more it can do; for offline
    // rendering, which must never play a ring the thread has not had time to fill.
    void WaitUntil(const std::function<bool()>& ready);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;      // to the thread: work may be there
    std::condition_variable progress;  // from the thread: a round of work is done
    std::vector<std::shared_ptr<MusicStream>> streams;
    bool stopping = false;
    bool woken = false;
    bool idle = false;  // the last round did nothing
    std::thread thread;
};

}  // namespace KRN::KRN_IMPLEMENTATION
