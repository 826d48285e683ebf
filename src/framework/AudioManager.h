#pragma once

#include "framework/Handles.h"

namespace KRN {

// The two volume groups. XWMA files always play in Music, WAVE files in SoundEffects;
// any value other than Music counts as SoundEffects.
enum class AudioGroup : int { Music = 0, SoundEffects = 1 };

// Sounds are loaded by file name once into reference-counted handles; every play is its own
// voice. Volumes are integers 0 … 100 (clamped). Everything answers false, 0 or the invalid
// handle when not running or when a handle is invalid or stale.
class AudioManager {
public:
    static AudioManager* GetInstance();
    static void DeleteInstance();
    // Installs a replacement (tests install a silent fake); takes ownership.
    static void SetInstance(AudioManager* replacement);

    virtual bool Initialize() = 0;
    // Reaps finished one-shot voices and resubmits looping ones; once per frame.
    virtual bool Update() = 0;
    virtual bool Terminate() = 0;
    virtual int GetMasterVolume(AudioGroup group) = 0;
    virtual bool SetMasterVolume(AudioGroup group, int volume) = 0;
    virtual AudioHandle LoadAudio(const char* fileName) = 0;
    virtual AudioHandle LoadAudio(const wchar_t* fileName) = 0;
    virtual VoiceHandle PlayAudio(AudioHandle sound, bool looping) = 0;
    virtual bool IsAudioPlaying(AudioHandle sound) = 0;
    virtual bool StopAudio(AudioHandle sound) = 0;
    virtual bool UnloadAudio(AudioHandle& sound) = 0;
    virtual bool IsVoiceValid(VoiceHandle voice) = 0;
    virtual bool IsVoicePlaying(VoiceHandle voice) = 0;
    virtual bool PauseVoice(VoiceHandle voice, bool pause) = 0;
    virtual bool StopVoice(VoiceHandle& voice) = 0;
    virtual int GetVoiceVolume(VoiceHandle voice) = 0;
    virtual bool SetVoiceVolume(VoiceHandle voice, int volume) = 0;
    virtual int GetAudioVolume(AudioHandle sound) = 0;
    virtual bool SetAudioVolume(AudioHandle sound, int volume) = 0;
    virtual ~AudioManager() = default;

protected:
    static AudioManager* instance;
};

}  // namespace KRN
