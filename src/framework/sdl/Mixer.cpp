/*
 * Mixes decoded sounds and music streams into interleaved stereo floats. Callers hold ids, and
 * Find turns an id into its slot in `voices` or rejects it. Mix and Advance send every voice and
 * every tail through Play, which picks the next unbroken run of samples from the sound or the
 * stream and passes it to MixFrames, where the gain moves and the samples are added. Play then
 * moves the position and the queue on by the frames really taken. A voice destroyed while audible
 * goes on in `tails` until its fade ends, and its slot is free for a new voice meanwhile.
 */
#include "framework/sdl/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// Tails beyond this many (a burst of cut-off sounds) are simply dropped.
constexpr size_t kMostTails = 64;

}  // namespace

// At 48000 Hz a ramp is 240 frames and a step 1/240. The minimum of one frame keeps the division
// for rampStep valid at very low rates.
Mixer::Mixer(int sampleRate)
    : sampleRate(sampleRate),
      rampFrames(std::max<size_t>(1, static_cast<size_t>(std::lround(sampleRate * kRampSeconds)))),
      rampStep(1.0f / static_cast<float>(rampFrames)) {}

// An id is the slot's index plus one, which leaves 0 for no voice. Slots are reused but never
// removed, so ids stay valid as the vector grows; pointers and references to voices do not, as
// emplace_back may move them all.
Mixer::VoiceId Mixer::NewVoice() {
    VoiceId id = 0;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        voices.emplace_back();
        id = static_cast<VoiceId>(voices.size());
    }
    voices[id - 1] = Voice();
    voices[id - 1].inUse = true;
    ++liveVoices;
    return id;
}

// Refusing a null sound keeps the rule that a voice in use has either a sound or a stream. Play
// and QueuedFrames rely on it: without a stream they use the sound unchecked.
Mixer::VoiceId Mixer::CreateVoice(std::shared_ptr<const DecodedSound> sound, AudioGroup group) {
    if (!sound) {
        return 0;
    }
    const VoiceId id = NewVoice();
    Voice& voice = voices[id - 1];
    voice.sound = std::move(sound);
    voice.group = group == AudioGroup::Music ? AudioGroup::Music : AudioGroup::SoundEffects;
    return id;
}

Mixer::VoiceId Mixer::CreateVoice(std::shared_ptr<MusicStream> stream, AudioGroup group) {
    if (!stream) {
        return 0;
    }
    const VoiceId id = NewVoice();
    Voice& voice = voices[id - 1];
    voice.stream = std::move(stream);
    voice.group = group == AudioGroup::Music ? AudioGroup::Music : AudioGroup::SoundEffects;
    return id;
}

void Mixer::DestroyVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return;
    }
    if (voice->Sounding() && voice->gain > 0.0f && tails.size() < kMostTails) {
        // Cut off mid-waveform it would click: it fades out first.
        voice->started = false;
        // The tail keeps inUse set, which Sounding needs, and with `started` off its target in
        // Play is 0. Once kMostTails are waiting, finished ones not yet released included, the
        // voice is cut off instead.
        tails.push_back(std::move(*voice));
    }
    *voice = Voice();
    // The next NewVoice hands out this id again, so a caller must forget it once the voice is
    // destroyed.
    freeIds.push_back(id);
    --liveVoices;
}

void Mixer::ReleaseFinishedTails() {
    std::erase_if(tails, [](const Voice& tail) { return !tail.Sounding(); });
}

bool Mixer::Submit(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    // The queue is just a count. A stream must be told of the pass as well, because its decoder
    // produces no more passes than were added.
    ++voice->queued;
    if (voice->stream) {
        voice->stream->AddPass();
    }
    return true;
}

int Mixer::QueuedBuffers(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->queued : 0;
}

// For a stream, with passes of 1000 frames, one done, two queued and 1300 frames streamed, the
// queue ends at PassEnd(2) = 3000 and 1700 remain. For a sound of 100 frames at position 40 with
// three queued, it is 2 * 100 + 60 = 260.
size_t Mixer::QueuedFrames(const Voice& voice) {
    if (voice.queued == 0) {
        return 0;
    }
    if (voice.stream) {
        const uint64_t end =
            voice.stream->PassEnd(voice.passesDone + static_cast<uint64_t>(voice.queued) - 1);
        return static_cast<size_t>(end - voice.streamed);
    }
    const size_t total = voice.sound->FrameCount();
    return static_cast<size_t>(voice.queued - 1) * total + (total - voice.position);
}

size_t Mixer::QueuedFrames(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? QueuedFrames(*voice) : 0;
}

bool Mixer::Start(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->started = true;
    return true;
}

// Only the target changes. The gain falls during the following Mix or Advance calls, so the
// position still moves on a little after this returns.
bool Mixer::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->started = false;
    return true;
}

bool Mixer::SetVoiceVolume(VoiceId id, float volume) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->volume = volume;
    return true;
}

float Mixer::GetVoiceVolume(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->volume : 0.0f;
}

size_t Mixer::Position(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr) {
        return 0;
    }
    if (voice->stream) {
        // `streamed` counts from the stream's beginning, so the end of the pass before is taken
        // off: with passes of 1000 frames, two done and 2300 streamed, the position is 300.
        const uint64_t start = voice->passesDone > 0 ? voice->stream->PassEnd(voice->passesDone - 1) : 0;
        return static_cast<size_t>(voice->streamed - start);
    }
    return voice->position;
}

MusicStream* Mixer::StreamOf(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->stream.get() : nullptr;
}

void Mixer::StreamDemands(size_t frames, std::vector<StreamDemand>& demands) const {
    demands.clear();
    // Tails are included because a music voice takes frames from its stream while it fades out.
    for (const std::vector<Voice>* list : {&voices, &tails}) {
        for (const Voice& voice : *list) {
            if (voice.stream && voice.Sounding()) {
                demands.push_back({voice.stream.get(), std::min(frames, QueuedFrames(voice))});
            }
        }
    }
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolume[GroupIndex(group)] = volume;
}

float Mixer::GetGroupVolume(AudioGroup group) const {
    return groupVolume[GroupIndex(group)];
}

void Mixer::Mix(float* output, size_t frames) {
    // MixFrames adds to what is there, so the buffer has to start from zero.
    std::memset(output, 0, frames * kChannels * sizeof(float));
    for (std::vector<Voice>* list : {&voices, &tails}) {
        for (Voice& voice : *list) {
            Play(voice, output, frames);
        }
    }
    // Clipping waits until all voices are summed: 0.8 + 0.5 - 0.4 gives 0.9 untouched, where
    // clipping on the way would have lost part of it.
    for (size_t i = 0; i < frames * kChannels; ++i) {
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
    }
}

// Uses the same Play as Mix, so positions, queues and ramps end up just as if the frames had been
// heard.
void Mixer::Advance(size_t frames) {
    for (std::vector<Voice>* list : {&voices, &tails}) {
        for (Voice& voice : *list) {
            Play(voice, nullptr, frames);
        }
    }
}

size_t Mixer::MixFrames(Voice& voice, const float* in, size_t stride, size_t count, float* output,
                        float target) const {
    float gain = voice.gain;
    // The test of `started` matters when a fade reaches 0 on the last frame of a run and Play
    // comes back with the next run. Without it the stopped voice would take that whole run in
    // silence and lose its place; the loop below gives up after one frame.
    if (gain == target && voice.started) {
        // Steady: the common case, without the ramp's test per frame.
        if (output != nullptr && gain != 0.0f) {
            if (stride == 1) {
                for (size_t i = 0; i < count; ++i) {
                    const float sample = in[i] * gain;
                    output[2 * i] += sample;
                    output[2 * i + 1] += sample;
                }
            } else if (stride == 2) {
                for (size_t i = 0; i < 2 * count; ++i) {
                    output[i] += in[i] * gain;
                }
            } else {
                // Of more than two channels, only the first two are heard.
                for (size_t i = 0; i < count; ++i) {
                    output[2 * i] += in[i * stride] * gain;
                    output[2 * i + 1] += in[i * stride + 1] * gain;
                }
            }
        }
        return count;
    }
    const size_t right = stride == 1 ? 0 : 1;
    for (size_t i = 0; i < count; ++i) {
        // min and max land exactly on the target, so the comparisons with `target` and with 0 are
        // reliable despite rounding.
        gain = gain < target ? std::min(gain + rampStep, target) : std::max(gain - rampStep, target);
        if (output != nullptr) {
            output[2 * i] += in[i * stride] * gain;
            output[2 * i + 1] += in[i * stride + right] * gain;
        }
        if (!voice.started && gain == 0.0f) {
            voice.gain = 0.0f;
            return i + 1;
        }
    }
    voice.gain = gain;
    return count;
}

void Mixer::Play(Voice& voice, float* output, size_t frames) {
    if (!voice.Sounding()) {
        return;
    }
    // Worked out once per call, so a changed volume takes effect with the next block and is ramped
    // to from the current gain.
    const float target = voice.started ? voice.volume * groupVolume[GroupIndex(voice.group)] : 0.0f;
    size_t done = 0;
    // Each turn plays one run, which ends with the block, the buffer or the ring's edge. With a
    // 100-frame sound at position 70, two queued and 50 frames wanted, it plays 30, drops one
    // buffer, then plays 20 of the next.
    while (done < frames && voice.queued > 0) {
        const float* in = nullptr;
        size_t stride = 0;
        size_t count = 0;
        if (voice.stream) {
            MusicStream& stream = *voice.stream;
            const uint64_t passEnd = stream.PassEnd(voice.passesDone);
            // A pass is counted as done only when more frames are wanted after its end, so if a
            // block stops exactly there, the queue shrinks in the next call. A sound's buffer
            // leaves the queue at once.
            if (voice.streamed >= passEnd) {
                ++voice.passesDone;
                --voice.queued;
                continue;
            }
            count = stream.Peek(std::min<uint64_t>(frames - done, passEnd - voice.streamed), in);
            if (count == 0) {
                if (stream.Finished()) {
                    voice.queued = 0;  // it ended early: nothing more will come
                }
                break;  // otherwise the ring ran dry: silence until the decoder catches up
            }
            stride = static_cast<size_t>(stream.Channels());
        } else {
            const DecodedSound& sound = *voice.sound;
            const size_t total = sound.FrameCount();
            if (total == 0) {
                voice.queued = 0;
                break;
            }
            stride = static_cast<size_t>(sound.channels);
            count = std::min(frames - done, total - voice.position);
            in = sound.samples.data() + voice.position * stride;
        }
        const size_t taken =
            MixFrames(voice, in, stride, count, output ? output + done * kChannels : nullptr, target);
        if (voice.stream) {
            voice.stream->Consume(taken);
            voice.streamed += taken;
        } else {
            voice.position += taken;
            if (voice.position == voice.sound->FrameCount()) {
                voice.position = 0;
                --voice.queued;
            }
        }
        done += taken;
        if (taken < count) {
            break;  // stopped and now silent: it holds its place here
        }
    }
}

// The pointer is good only until the next NewVoice, which may move the voices.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0 || id > voices.size() || !voices[id - 1].inUse) {
        return nullptr;
    }
    return &voices[id - 1];
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

}  // namespace KRN::KRN_IMPLEMENTATION
