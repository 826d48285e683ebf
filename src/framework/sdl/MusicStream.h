#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/sdl/SoundFile.h"

struct SwrContext;

namespace KRN::KRN_IMPLEMENTATION {

class WmaDecoder;

// One playing voice of a compressed track: its packets are decoded, a pass of the sound after
// another, into a ring of about half a second of samples at the mixer's rate, which the mixer
// plays from. Three parties share it, each through its own end:
//   - the game thread queues passes (AddPass), under the mixer's lock like every voice change;
//   - the decoder thread (MusicStreamer) fills the ring (Produce) and alone touches FFmpeg;
//   - the mixer reads the ring (Readable, Read, Consume), under the mixer's lock.
// The ring is single-producer, single-consumer: its two counters are the only shared state.
//
// The passes run into each other without a seam: one resampler carries on across them, and
// pass k ends, in frames at the mixer's rate, at PassEnd(k). A looping stream that runs out of
// queued passes waits for the next; a one-shot stream ends after its pass, padded to its end.
class MusicStream {
public:
    MusicStream(std::shared_ptr<const CompressedSound> sound, int outputRate, bool looping);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    int Channels() const { return channels; }
    // Frames from the start of the stream to the end of pass `pass` (counting from 0).
    uint64_t PassEnd(uint64_t pass) const;

    // Game thread: one more pass of the sound to play.
    void AddPass() {
        passesQueued.fetch_add(1, std::memory_order_release);
        starved.store(false, std::memory_order_release);
    }

    // Decoder thread: decodes while the ring has room and a pass is queued. True if it made
    // any progress.
    bool Produce();
    // Decoder thread: no more samples will come (the one pass ended, or the decoder could not
    // start).
    bool Finished() const { return finished.load(std::memory_order_acquire); }
    // Nothing to do until another pass is queued.
    bool Starved() const { return starved.load(std::memory_order_acquire); }

    // Mixer: frames ready in the ring.
    size_t Readable() const;
    // Mixer: the next up to `frames` frames, without taking them; gives how many it points at
    // (fewer at the ring's end, where the rest starts again at the beginning).
    size_t Peek(size_t frames, const float*& samples) const;
    // Mixer: takes `frames` frames off the ring.
    void Consume(size_t frames);

    size_t Capacity() const { return capacity; }

private:
    // Writes converted output into the ring; false when it is full.
    size_t FreeFrames() const;
    void Write(const float* interleaved, size_t frames);
    // Puts `frames` frames at the file's rate (planar, or silence when `planes` is null)
    // through the rate conversion into the ring.
    bool Emit(const float* const* planes, size_t frames);
    bool StartPass();
    void Finish();

    const std::shared_ptr<const CompressedSound> sound;
    const int outputRate;
    const bool looping;
    const int channels;
    const size_t capacity;  // frames
    std::vector<float> ring;
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> read{0};
    std::atomic<uint64_t> passesQueued{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> starved{false};

    // The decoder thread's own.
    std::unique_ptr<WmaDecoder> decoder;
    SwrContext* resampler = nullptr;
    uint64_t pass = 0;  // the pass being decoded
    size_t nextPacket = 0;
    size_t passFramesIn = 0;                  // frames of this pass taken from the decoder (or silence)
    std::vector<std::vector<float>> decoded;  // planar, at the file's rate, not yet emitted
    size_t decodedUsed = 0;
    std::vector<float> converted;
};

}  // namespace KRN::KRN_IMPLEMENTATION
