#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/HandleTable.h"
#include "framework/sdl/Mixer.h"
#include "framework/sdl/MusicStreamer.h"
#include "framework/sdl/SoundFile.h"

namespace KRN::KRN_IMPLEMENTATION {

// The audio manager over one SDL audio device (44,100 Hz stereo float, or the rate the device
// gives), mixed by our own Mixer in the device's callback. The mixer is the only state the
// callback touches, always under the device's lock; everything else is the game thread's.
//
// Without a usable device (no sound card, no driver) it still starts, mixing nothing and
// letting sounds run out in real time, so the game plays on in silence.
//
// Effects (WAVE) are decoded once, at load, and shared by all their voices. Music (XWMA) stays
// compressed: each voice of a track decodes it as it plays, on the decoder thread, into a
// ring of half a second (MusicStream), so loading a track costs only reading it.
class AudioManager : public KRN::AudioManager {
public:
    enum class Output {
        Device,  // the default audio device, or silence when there is none
        Manual,  // no device: sound advances only through Render (tests, offline rendering)
    };

    static constexpr int kPreferredSampleRate = 44100;

    // `manualSampleRate` is the mixing rate of Manual output (a device chooses its own).
    explicit AudioManager(Output output = Output::Device, int manualSampleRate = kPreferredSampleRate);
    ~AudioManager() override;

    bool Initialize() override;
    bool Update() override;
    bool Terminate() override;
    int GetMasterVolume(AudioGroup group) override;
    bool SetMasterVolume(AudioGroup group, int volume) override;
    AudioHandle LoadAudio(const char* fileName) override;
    AudioHandle LoadAudio(const wchar_t* fileName) override;
    VoiceHandle PlayAudio(AudioHandle sound, bool looping) override;
    bool IsAudioPlaying(AudioHandle sound) override;
    bool StopAudio(AudioHandle sound) override;
    bool UnloadAudio(AudioHandle& sound) override;
    bool IsVoiceValid(VoiceHandle voice) override;
    bool IsVoicePlaying(VoiceHandle voice) override;
    bool PauseVoice(VoiceHandle voice, bool pause) override;
    bool StopVoice(VoiceHandle& voice) override;
    int GetVoiceVolume(VoiceHandle voice) override;
    bool SetVoiceVolume(VoiceHandle voice, int volume) override;
    int GetAudioVolume(AudioHandle sound) override;
    bool SetAudioVolume(AudioHandle sound, int volume) override;

    // Manual output only: mixes the next `frames` stereo frames into `output`, as a device
    // would. False (and nothing written) otherwise.
    bool Render(float* output, size_t frames);
    // The rate sounds are converted to and mixed at; 0 before Initialize.
    int GetSampleRate() const;
    bool HasDevice() const { return device != 0; }

private:
    struct SoundRecord {
        std::wstring fileName;
        unsigned referenceCount = 0;
        std::vector<uint8_t> format;
        std::shared_ptr<const DecodedSound> buffer;      // a WAVE sound, decoded
        std::shared_ptr<const CompressedSound> packets;  // an XWMA sound, as stored
        float volume = 1.0f;
    };
    struct VoiceRecord {
        AudioHandle sound;
        Mixer::VoiceId voice = 0;
        bool looping = false;
        bool paused = false;
    };

    // Holds the device's lock while the game thread changes the mixer.
    class MixerLock {
    public:
        explicit MixerLock(uint32_t device);
        ~MixerLock();
        MixerLock(const MixerLock&) = delete;
        MixerLock& operator=(const MixerLock&) = delete;

    private:
        uint32_t device;
    };

    static void FillDeviceBuffer(void* userData, uint8_t* stream, int length);
    bool Running() const { return state == 1; }
    bool OpenDevice();
    // Lets voices run on by the time passed since the last Update while no device plays.
    void AdvanceSilently();
    void ReportLoadFailure(const std::string& name, uint32_t code);
    // Submits a looping voice's sound again until the queue holds the next pass and enough
    // to play on through a long frame. Call under the mixer lock. True if a stream was given
    // a pass, which the decoder thread must hear of.
    bool QueueLoopAhead(const VoiceRecord& record);
    void DestroyVoice(VoiceHandle handle, const VoiceRecord& record);

    Output output;
    int manualSampleRate;
    int state = 0;
    uint32_t device = 0;
    bool audioSubsystemStarted = false;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<MusicStreamer> streamer;
    std::vector<Mixer::StreamDemand> demands;
    uint32_t channelMask = 0;
    int channelCount = 0;
    uint64_t silentStartTick = 0;
    uint64_t silentFramesAdvanced = 0;
    std::multimap<AudioHandle, VoiceHandle> voicesBySound;
    HandleTable<AudioHandle, SoundRecord> sounds;
    HandleTable<VoiceHandle, VoiceRecord> voices;
};

}  // namespace KRN::KRN_IMPLEMENTATION
