/*
 * Keeps audio state as bookkeeping alone: loading fills a table of sounds, playing adds to a table
 * of voices, and stopping or unloading erases entries. A sound handle's index is the key into
 * sounds and is stored in each voice, which is how the per-sound calls find their voices. Loading,
 * playing and stopping by sound are refused while running is false, but calls on a single voice do
 * not look at that flag.
 */
#include "support/SilentAudioManager.h"

#include <algorithm>

namespace TestSupport {

namespace {
int Clamp(int volume) {
    return std::clamp(volume, 0, 100);
}
// Every group other than Music shares slot 1.
int GroupIndex(KRN::AudioGroup group) {
    return group == KRN::AudioGroup::Music ? 0 : 1;
}
}  // namespace

int SilentAudioManager::GetMasterVolume(KRN::AudioGroup group) {
    return running ? masterVolume[GroupIndex(group)] : 0;
}

bool SilentAudioManager::SetMasterVolume(KRN::AudioGroup group, int volume) {
    if (!running) {
        return false;
    }
    masterVolume[GroupIndex(group)] = Clamp(volume);
    return true;
}

KRN::AudioHandle SilentAudioManager::LoadAudio(const char* fileName) {
    if (!running || fileName == nullptr || fileName[0] == '\0') {
        return KRN::AudioHandle();
    }
    // A name already loaded gives back the same handle with its count raised, so two loads of one
    // file need two UnloadAudio calls before the sound goes.
    for (auto& [id, sound] : sounds) {
        if (sound.fileName == fileName) {
            ++sound.referenceCount;
            return KRN::AudioHandle::Make(1, id);
        }
    }
    const uint32_t id = nextSound++;
    sounds[id] = Sound{fileName, 1, 100};
    return KRN::AudioHandle::Make(1, id);
}

KRN::AudioHandle SilentAudioManager::LoadAudio(const wchar_t* fileName) {
    std::string narrow;
    for (; fileName && *fileName; ++fileName) {
        // Each character is cut to one char, so only names that fit in char survive; a null name
        // leaves narrow empty, which the other overload refuses.
        narrow.push_back(static_cast<char>(*fileName));
    }
    return LoadAudio(narrow.c_str());
}

KRN::VoiceHandle SilentAudioManager::PlayAudio(KRN::AudioHandle sound, bool looping) {
    auto it = sounds.find(sound.Index());
    if (!running || !sound.IsValid() || it == sounds.end()) {
        return KRN::VoiceHandle();
    }
    played.push_back(it->second.fileName);
    const uint32_t id = nextVoice++;
    // The key is the whole handle value, while the voice keeps the sound's index and a copy of its
    // volume at this moment.
    voices[KRN::VoiceHandle::Make(1, id).value] = Voice{sound.Index(), looping, false, it->second.volume};
    return KRN::VoiceHandle::Make(1, id);
}

bool SilentAudioManager::IsAudioPlaying(KRN::AudioHandle sound) {
    for (const auto& [id, voice] : voices) {
        if (voice.sound == sound.Index() && !voice.paused) {
            return true;
        }
    }
    return false;
}

bool SilentAudioManager::StopAudio(KRN::AudioHandle sound) {
    if (!running || !sounds.count(sound.Index())) {
        return false;
    }
    for (auto it = voices.begin(); it != voices.end();) {
        it = it->second.sound == sound.Index() ? voices.erase(it) : std::next(it);
    }
    return true;
}

bool SilentAudioManager::UnloadAudio(KRN::AudioHandle& sound) {
    auto it = sounds.find(sound.Index());
    if (!sound.IsValid() || it == sounds.end()) {
        sound = KRN::AudioHandle();
        return false;
    }
    if (--it->second.referenceCount == 0) {
        // StopAudio looks the sound up in sounds, so it has to run before the erase.
        StopAudio(sound);
        sounds.erase(it);
    }
    sound = KRN::AudioHandle();
    return true;
}

bool SilentAudioManager::IsVoicePlaying(KRN::VoiceHandle voice) {
    auto it = voices.find(voice.value);
    return it != voices.end() && !it->second.paused;
}

bool SilentAudioManager::PauseVoice(KRN::VoiceHandle voice, bool pause) {
    auto it = voices.find(voice.value);
    if (it == voices.end()) {
        return false;
    }
    it->second.paused = pause;
    return true;
}

// The caller's handle is reset only when a voice was erased; otherwise it stays as it was.
bool SilentAudioManager::StopVoice(KRN::VoiceHandle& voice) {
    if (voices.erase(voice.value) == 0) {
        return false;
    }
    voice = KRN::VoiceHandle();
    return true;
}

int SilentAudioManager::GetVoiceVolume(KRN::VoiceHandle voice) {
    auto it = voices.find(voice.value);
    return it == voices.end() ? 0 : it->second.volume;
}

bool SilentAudioManager::SetVoiceVolume(KRN::VoiceHandle voice, int volume) {
    auto it = voices.find(voice.value);
    if (it == voices.end()) {
        return false;
    }
    it->second.volume = Clamp(volume);
    return true;
}

int SilentAudioManager::GetAudioVolume(KRN::AudioHandle sound) {
    auto it = sounds.find(sound.Index());
    return it == sounds.end() ? 0 : it->second.volume;
}

bool SilentAudioManager::SetAudioVolume(KRN::AudioHandle sound, int volume) {
    auto it = sounds.find(sound.Index());
    if (it == sounds.end()) {
        return false;
    }
    it->second.volume = Clamp(volume);
    // Voices already started follow too, losing what SetVoiceVolume gave them: one set to 30
    // becomes 80 when its sound is set to 80.
    for (auto& [id, voice] : voices) {
        if (voice.sound == sound.Index()) {
            voice.volume = it->second.volume;
        }
    }
    return true;
}

// Zero means not loaded, since UnloadAudio erases an entry once its count reaches 0.
int SilentAudioManager::ReferenceCount(const std::string& fileName) const {
    for (const auto& [id, sound] : sounds) {
        if (sound.fileName == fileName) {
            return sound.referenceCount;
        }
    }
    return 0;
}

}  // namespace TestSupport
