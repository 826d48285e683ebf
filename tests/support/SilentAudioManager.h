/*
 * Implements the audio interface with two maps and a few counters, so tests can inspect what the
 * code under them asked for. A handle returned by LoadAudio goes to PlayAudio, whose voice handle
 * then serves the per-voice calls. Tests read the results through played, ReferenceCount and the
 * ordinary queries.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/AudioManager.h"

namespace TestSupport {

// An audio manager that plays nothing and remembers what it was asked: sounds load by name
// (shared and counted), plays are recorded, voices stay "playing" until stopped.
class SilentAudioManager : public KRN::AudioManager {
public:
    bool Initialize() override { return running = true; }
    bool Update() override { return running; }
    // Only the flag changes: sounds, voices and the played list outlive Terminate and are still
    // there after a new Initialize.
    bool Terminate() override {
        running = false;
        return true;
    }
    int GetMasterVolume(KRN::AudioGroup group) override;
    bool SetMasterVolume(KRN::AudioGroup group, int volume) override;
    KRN::AudioHandle LoadAudio(const char* fileName) override;
    KRN::AudioHandle LoadAudio(const wchar_t* fileName) override;
    KRN::VoiceHandle PlayAudio(KRN::AudioHandle sound, bool looping) override;
    bool IsAudioPlaying(KRN::AudioHandle sound) override;
    bool StopAudio(KRN::AudioHandle sound) override;
    bool UnloadAudio(KRN::AudioHandle& sound) override;
    bool IsVoiceValid(KRN::VoiceHandle voice) override { return voices.count(voice.value) > 0; }
    bool IsVoicePlaying(KRN::VoiceHandle voice) override;
    bool PauseVoice(KRN::VoiceHandle voice, bool pause) override;
    bool StopVoice(KRN::VoiceHandle& voice) override;
    int GetVoiceVolume(KRN::VoiceHandle voice) override;
    bool SetVoiceVolume(KRN::VoiceHandle voice, int volume) override;
    int GetAudioVolume(KRN::AudioHandle sound) override;
    bool SetAudioVolume(KRN::AudioHandle sound, int volume) override;

    // What was played, by file name, in order.
    std::vector<std::string> played;
    int ReferenceCount(const std::string& fileName) const;
    // Starts true, so a test can use the manager without calling Initialize.
    bool running = true;

private:
    struct Sound {
        std::string fileName;
        int referenceCount = 0;
        int volume = 100;
    };
    struct Voice {
        // Index of the sound being played, the key into sounds; many voices may share one.
        uint32_t sound = 0;
        bool looping = false;
        bool paused = false;
        int volume = 100;
    };
    std::map<uint32_t, Sound> sounds;
    std::map<uint32_t, Voice> voices;
    uint32_t nextSound = 1;
    uint32_t nextVoice = 1;
    // Slot 0 is music and slot 1 the rest, as GroupIndex maps them.
    int masterVolume[2] = {100, 100};
};

}  // namespace TestSupport
