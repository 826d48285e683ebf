/*
 * Decodes compressed music ahead of playback into a ring of float samples at the output rate.
 * Produce is the writing side: it decodes a packet into `decoded`, and Emit converts that and
 * passes it to Write. Peek and Consume are the reading side. The sides may run on two threads, one
 * each, and meet in atomics: `written` and `read` count frames since the stream began and never
 * wrap to the ring, so their difference is what waits. Every pass is cut or padded to the sound's
 * frame count, which lets PassEnd tell where it ends without decoding.
 */
#include "framework/sdl/MusicStream.h"

#include <algorithm>
#include <cstring>

#include "framework/sdl/WmaDecoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// About half a second of sound waits in the ring, enough to play on through a long frame.
constexpr double kRingSeconds = 0.5;
// Decoded samples go through the conversion this many frames at a time.
constexpr size_t kEmitFrames = 1024;
// Room kept free before each emit: what kEmitFrames can become at the highest rate ratio,
// with the resampler's own delay on top.
constexpr size_t kEmitMargin = 512;
// One call of Produce decodes at most this many steps, so that no stream keeps the decoder
// thread from the others for long.
constexpr int kStepsPerProduce = 64;

// Stands in for both channels when Emit gets no planes, so such a call may ask for at most
// kEmitFrames.
const float kSilence[kEmitFrames] = {};

}  // namespace

// The ring holds half a second or four emits with their margin, whichever is more. From 44100 to
// 48000 Hz that is 24000 frames against 4 * 1626 = 6504; from 8000 Hz it is 4 * 6656 = 26624 that
// wins. Produce's demand for free room can therefore be met at any ratio. `this->sound` is needed
// because the parameter has been moved from.
MusicStream::MusicStream(std::shared_ptr<const CompressedSound> sound, int outputRate, bool looping)
    : sound(std::move(sound)),
      outputRate(outputRate),
      looping(looping),
      channels(this->sound->channels == 1 ? 1 : 2),
      capacity(std::max(static_cast<size_t>(outputRate * kRingSeconds),
                        4 * (kEmitFrames * static_cast<size_t>(outputRate) /
                                 static_cast<size_t>(std::max(1, this->sound->sampleRate)) +
                             kEmitMargin))),
      ring(capacity * static_cast<size_t>(channels), 0.0f) {}

MusicStream::~MusicStream() {
    swr_free(&resampler);
}

// Multiplies over all passes before dividing, so rounding does not add up from loop to loop. With
// 1000 frames from 44100 to 48000 Hz, pass 0 ends at 1088 and pass 2 at 3265, not at 3 * 1088 =
// 3264. The wide type keeps the product from overflowing.
uint64_t MusicStream::PassEnd(uint64_t pass) const {
    const unsigned __int128 inputFrames = static_cast<unsigned __int128>(pass + 1) * sound->frames;
    return static_cast<uint64_t>(inputFrames * static_cast<unsigned>(outputRate) /
                                 static_cast<unsigned>(sound->sampleRate));
}

// For the reading side only. The acquire pairs with the release at the end of Write, so samples
// counted here are already in the ring.
size_t MusicStream::Readable() const {
    return static_cast<size_t>(written.load(std::memory_order_acquire) -
                               read.load(std::memory_order_relaxed));
}

// Gives a pointer into the ring itself, so a run stops at the ring's edge: with a capacity of
// 24000 and the reader at 23900, at most 100 frames come back and the next call goes on from the
// start. Nothing is taken until Consume.
size_t MusicStream::Peek(size_t frames, const float*& samples) const {
    const uint64_t at = read.load(std::memory_order_relaxed);
    const size_t offset = static_cast<size_t>(at % capacity);
    const size_t count = std::min({frames, Readable(), capacity - offset});
    samples = ring.data() + offset * static_cast<size_t>(channels);
    return count;
}

// `frames` must not exceed what Peek gave. The release lets the writer reuse the room only after
// the samples were read.
void MusicStream::Consume(size_t frames) {
    read.store(read.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

// For the writing side only. The reader can only add to the room meanwhile, so the result may be
// too low but not too high.
size_t MusicStream::FreeFrames() const {
    return capacity - static_cast<size_t>(written.load(std::memory_order_relaxed) -
                                          read.load(std::memory_order_acquire));
}

// Does not check for room: the caller must have seen enough in FreeFrames, or unread samples are
// overwritten. A block crossing the ring's edge is copied in two parts.
void MusicStream::Write(const float* interleaved, size_t frames) {
    const uint64_t at = written.load(std::memory_order_relaxed);
    const size_t stride = static_cast<size_t>(channels);
    size_t done = 0;
    while (done < frames) {
        const size_t offset = static_cast<size_t>((at + done) % capacity);
        const size_t count = std::min(frames - done, capacity - offset);
        std::memcpy(ring.data() + offset * stride, interleaved + done * stride,
                    count * stride * sizeof(float));
        done += count;
    }
    // Published once, after all copying, so the reader never sees a half-written block.
    written.store(at + frames, std::memory_order_release);
}

// Null planes mean silence, which goes through the resampler like sound and so comes out behind
// whatever that still holds. Without a resampler the rates are equal and the planes are only
// interleaved.
bool MusicStream::Emit(const float* const* planes, size_t frames) {
    const float* silence[2] = {kSilence, kSilence};
    const float* const* input = planes != nullptr ? planes : silence;
    const size_t stride = static_cast<size_t>(channels);
    if (resampler == nullptr) {
        converted.resize(frames * stride);
        for (size_t i = 0; i < frames; ++i) {
            for (size_t c = 0; c < stride; ++c) {
                converted[i * stride + c] = input[c][i];
            }
        }
        Write(converted.data(), frames);
        return true;
    }
    // An upper bound that counts the resampler's delay; fewer frames may really be made, so only
    // `made` are written.
    const int room = swr_get_out_samples(resampler, static_cast<int>(frames));
    if (room < 0) {
        return false;
    }
    converted.resize(static_cast<size_t>(room) * stride);
    auto* out = reinterpret_cast<uint8_t*>(converted.data());
    const int made = swr_convert(resampler, &out, room,
                                 reinterpret_cast<const uint8_t**>(const_cast<const float**>(input)),
                                 static_cast<int>(frames));
    if (made < 0) {
        return false;
    }
    Write(converted.data(), static_cast<size_t>(made));
    return true;
}

bool MusicStream::StartPass() {
    SoundFileError error;
    decoder = std::make_unique<WmaDecoder>();
    if (!decoder->Open(*sound, error)) {
        decoder.reset();
        return false;
    }
    // Made once and kept across passes, unlike the decoder, so the conversion runs on over the
    // joint of a loop.
    if (resampler == nullptr && sound->sampleRate != outputRate) {
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, channels);
        const int result = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, outputRate, &layout,
                                               AV_SAMPLE_FMT_FLTP, sound->sampleRate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        if (result < 0 || resampler == nullptr || swr_init(resampler) < 0) {
            swr_free(&resampler);
            decoder.reset();
            return false;
        }
    }
    decoded.assign(static_cast<size_t>(channels), {});
    decodedUsed = 0;
    return true;
}

// Called after `pass` was raised, so the last complete pass is `pass - 1`.
void MusicStream::Finish() {
    if (resampler != nullptr) {
        // What the conversion still holds, then silence to exactly the end of the pass.
        const int room = swr_get_out_samples(resampler, 0);
        if (room > 0) {
            converted.resize(static_cast<size_t>(room) * static_cast<size_t>(channels));
            auto* out = reinterpret_cast<uint8_t*>(converted.data());
            // Null input makes the resampler give out the samples it was holding back.
            const int made = swr_convert(resampler, &out, room, nullptr, 0);
            if (made > 0) {
                Write(converted.data(), std::min(static_cast<size_t>(made), FreeFrames()));
            }
        }
    }
    const uint64_t end = PassEnd(pass - 1);
    std::vector<float> zeros(kEmitFrames * static_cast<size_t>(channels), 0.0f);
    // Stops when the ring is full, even short of the end. Play copes with that: it empties the
    // voice's queue once the stream is finished and has nothing to read.
    while (written.load(std::memory_order_relaxed) < end && FreeFrames() > 0) {
        const uint64_t missing = end - written.load(std::memory_order_relaxed);
        Write(zeros.data(), std::min({static_cast<size_t>(missing), kEmitFrames, FreeFrames()}));
    }
    finished.store(true, std::memory_order_release);
}

// Each step does one thing: emit decoded samples, decode a packet, pad with silence or close a
// pass. The result is false when nothing could be done, because the stream is finished, the ring
// lacks room or no pass is queued.
bool MusicStream::Produce() {
    if (finished.load(std::memory_order_relaxed)) {
        return false;
    }
    const size_t emitRoom =
        kEmitFrames * static_cast<size_t>(outputRate) / static_cast<size_t>(sound->sampleRate) + kEmitMargin;
    bool progress = false;
    for (int step = 0; step < kStepsPerProduce && FreeFrames() >= emitRoom; ++step) {
        // Decoded samples go out first, since decoding the next packet clears them.
        if (!decoded.empty() && decodedUsed < decoded[0].size()) {
            const size_t count = std::min(kEmitFrames, decoded[0].size() - decodedUsed);
            const float* planes[2] = {decoded[0].data() + decodedUsed,
                                      decoded[channels - 1].data() + decodedUsed};
            if (!Emit(planes, count)) {
                finished.store(true, std::memory_order_release);
                return true;
            }
            decodedUsed += count;
            progress = true;
            continue;
        }
        // Passes are produced only as Submit queues them. A looping stream waits here between
        // passes, with its resampler intact.
        if (pass >= passesQueued.load(std::memory_order_acquire)) {
            starved.store(true, std::memory_order_release);
            break;
        }
        starved.store(false, std::memory_order_release);
        if (passFramesIn < sound->frames && nextPacket < sound->PacketCount()) {
            if (decoder == nullptr && !StartPass()) {
                // Nothing can be decoded (out of memory): the stream ends where it is.
                finished.store(true, std::memory_order_release);
                return true;
            }
            for (std::vector<float>& plane : decoded) {
                plane.clear();
            }
            decodedUsed = 0;
            SoundFileError error;
            if (!decoder->DecodePacket(*sound, nextPacket, decoded, error)) {
                // A damaged packet plays as nothing; the pass is padded to its length.
                for (std::vector<float>& plane : decoded) {
                    plane.clear();
                }
            }
            // Moves on after a failure too, so a damaged packet is not tried again.
            ++nextPacket;
            const size_t room = sound->frames - passFramesIn;
            for (std::vector<float>& plane : decoded) {
                // Cuts what the last packet holds beyond the sound's length: with 10000 frames in
                // all and 9000 in, a packet of 2048 keeps 1000.
                plane.resize(std::min(plane.size(), room));
            }
            passFramesIn += decoded[0].size();
            progress = true;
            continue;
        }
        // The packets ran out early. Silence fills the pass up, since PassEnd counts on `frames`
        // input frames for each.
        if (passFramesIn < sound->frames) {
            const size_t count = std::min(kEmitFrames, sound->frames - passFramesIn);
            if (!Emit(nullptr, count)) {
                finished.store(true, std::memory_order_release);
                return true;
            }
            passFramesIn += count;
            progress = true;
            continue;
        }
        // The pass is complete; the next starts from a fresh decoder, as the first did.
        ++pass;
        nextPacket = 0;
        passFramesIn = 0;
        decoder.reset();
        progress = true;
        // Finishing is final: every later Produce returns false at once, so another pass of a
        // stream that does not loop must be queued before this point.
        if (!looping && pass >= passesQueued.load(std::memory_order_acquire)) {
            Finish();
            return true;
        }
    }
    return progress;
}

}  // namespace KRN::KRN_IMPLEMENTATION
