#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/sdl/MusicStream.h"
#include "framework/sdl/SoundFile.h"

namespace KRN::KRN_IMPLEMENTATION {

// The software mixer behind the audio manager: source voices play shared decoded sounds, or
// music streams, into stereo float frames, each through one of two groups under its master
// volume. It knows no device and no lock; the audio manager calls it under the device's lock,
// and tests and benchmarks drive Mix into a buffer of their own.
//
// A voice works like a queue of buffers: Submit queues the whole sound once more, the voice
// plays its queue while started, and a finished buffer leaves the queue. Stop keeps the place,
// so Start resumes where the voice stopped.
//
// Nothing starts, stops or changes level at once, which would click: a voice's gain moves
// towards its volume (or towards silence while stopped) by full scale every kRampSeconds. A
// stopped voice plays on until silent and then holds its place there; a destroyed one that
// was still sounding fades out as a tail, freed by ReleaseFinishedTails.
class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice

    static constexpr int kChannels = 2;
    static constexpr double kRampSeconds = 0.005;

    explicit Mixer(int sampleRate);

    int SampleRate() const { return sampleRate; }
    // Frames a ramp from silence to full scale takes.
    size_t RampFrames() const { return rampFrames; }

    // A new voice is stopped, has nothing queued and plays at volume 1.
    VoiceId CreateVoice(std::shared_ptr<const DecodedSound> sound, AudioGroup group);
    VoiceId CreateVoice(std::shared_ptr<MusicStream> stream, AudioGroup group);
    void DestroyVoice(VoiceId voice);
    bool Submit(VoiceId voice);
    // Buffers still queued, the one playing included; 0 for an unknown voice.
    int QueuedBuffers(VoiceId voice) const;
    // Frames the queue still holds: the rest of the playing buffer and every one behind it.
    size_t QueuedFrames(VoiceId voice) const;
    bool Start(VoiceId voice);
    bool Stop(VoiceId voice);
    bool SetVoiceVolume(VoiceId voice, float volume);
    float GetVoiceVolume(VoiceId voice) const;
    // Frames already played of the current buffer.
    size_t Position(VoiceId voice) const;
    size_t VoiceCount() const { return liveVoices; }
    // The stream a voice plays, or null.
    MusicStream* StreamOf(VoiceId voice) const;
    // Every voice that will take frames from its stream in the next Mix, with how many it may
    // take at most.
    struct StreamDemand {
        MusicStream* stream;
        size_t frames;
    };
    void StreamDemands(size_t frames, std::vector<StreamDemand>& demands) const;

    void SetGroupVolume(AudioGroup group, float volume);
    float GetGroupVolume(AudioGroup group) const;

    // Writes the next `frames` stereo frames (interleaved, clipped to −1 … 1), advancing every
    // started voice.
    void Mix(float* output, size_t frames);
    // Moves every started voice on by `frames` without producing sound: time passing when no
    // device plays the output.
    void Advance(size_t frames);
    // Frees the tails that have faded out (on the caller's thread, never the device's).
    void ReleaseFinishedTails();

private:
    struct Voice {
        std::shared_ptr<const DecodedSound> sound;
        std::shared_ptr<MusicStream> stream;
        AudioGroup group = AudioGroup::SoundEffects;
        float volume = 1.0f;
        float gain = 0.0f;  // what is applied now; moves towards the target
        int queued = 0;
        size_t position = 0;      // a sound's frames played of its current buffer
        uint64_t streamed = 0;    // a stream's frames played since it began
        uint64_t passesDone = 0;  // a stream's passes played out
        bool started = false;
        bool inUse = false;

        bool Sounding() const { return inUse && queued > 0 && (started || gain > 0.0f); }
    };

    VoiceId NewVoice();
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static int GroupIndex(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }
    static size_t QueuedFrames(const Voice& voice);
    // Plays up to `frames` of one voice, adding into `output` unless it is null.
    void Play(Voice& voice, float* output, size_t frames);
    // Mixes `count` frames of `stride`-channel samples into `output` (or only moves the gain
    // when it is null) while the gain ramps; stops early, giving the frames taken, when a
    // stopped voice falls silent.
    size_t MixFrames(Voice& voice, const float* in, size_t stride, size_t count, float* output,
                     float target) const;

    int sampleRate;
    size_t rampFrames;
    float rampStep;
    std::vector<Voice> voices;
    std::vector<Voice> tails;
    std::vector<VoiceId> freeIds;
    size_t liveVoices = 0;
    float groupVolume[2] = {1.0f, 1.0f};
};

}  // namespace KRN::KRN_IMPLEMENTATION
