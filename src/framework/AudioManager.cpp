/*
 * Holds the shared audio manager pointer; installing the current object again changes nothing, as
 * deleting it would leave the pointer dangling.
 */
#include "framework/AudioManager.h"

namespace KRN {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::DeleteInstance() {
    delete instance;
    instance = nullptr;
}

void AudioManager::SetInstance(AudioManager* replacement) {
    if (replacement != instance) {
        delete instance;
        instance = replacement;
    }
}

}  // namespace KRN
