/*
 * Hands a valid sound to the audio manager, ignoring invalid handles.
 */
#include "actors/SoundEffect.h"

#include "framework/AudioManager.h"

void PlaySoundEffect(KRN::AudioHandle sound) {
    if (sound.IsValid()) {
        KRN::AudioManager::GetInstance()->PlayAudio(sound, false);
    }
}
