#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/sdl/SoundFile.h"

namespace KRN::KRN_IMPLEMENTATION {

// The software mixer behind the audio manager: source voices play shared decoded sounds into
// stereo float frames, each through one of two groups under its master volume. It knows no
// device and no lock; the audio manager calls it under the device's lock, and tests and
// benchmarks drive Mix into a buffer of their own.
//
// A voice works like a queue of buffers: Submit queues the whole sound once more, the voice
// plays its queue while started, and a finished buffer leaves the queue. Stop keeps the place,
// so Start resumes where the voice stopped.
class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice

    static constexpr int kChannels = 2;

    explicit Mixer(int sampleRate);

    int SampleRate() const { return sampleRate; }

    // A new voice is stopped, has nothing queued and plays at volume 1.
    VoiceId CreateVoice(std::shared_ptr<const DecodedSound> sound, AudioGroup group);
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

    void SetGroupVolume(AudioGroup group, float volume);
    float GetGroupVolume(AudioGroup group) const;

    // Writes the next `frames` stereo frames (interleaved, clipped to −1 … 1), advancing every
    // started voice.
    void Mix(float* output, size_t frames);
    // Moves every started voice on by `frames` without producing sound: time passing when no
    // device plays the output.
    void Advance(size_t frames);

private:
    struct Voice {
        std::shared_ptr<const DecodedSound> sound;
        AudioGroup group = AudioGroup::SoundEffects;
        float volume = 1.0f;
        int queued = 0;
        size_t position = 0;
        bool started = false;
        bool inUse = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static int GroupIndex(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }
    // Plays up to `frames` of one voice, adding into `output` unless it is null.
    static void Play(Voice& voice, float gain, float* output, size_t frames);

    int sampleRate;
    std::vector<Voice> voices;
    std::vector<VoiceId> freeIds;
    size_t liveVoices = 0;
    float groupVolume[2] = {1.0f, 1.0f};
};

}  // namespace KRN::KRN_IMPLEMENTATION
