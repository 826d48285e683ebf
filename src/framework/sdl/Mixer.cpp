#include "framework/sdl/Mixer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace KRN::KRN_IMPLEMENTATION {

Mixer::Mixer(int sampleRate) : sampleRate(sampleRate) {}

Mixer::VoiceId Mixer::CreateVoice(std::shared_ptr<const DecodedSound> sound, AudioGroup group) {
    if (!sound) {
        return 0;
    }
    VoiceId id = 0;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        voices.emplace_back();
        id = static_cast<VoiceId>(voices.size());
    }
    Voice& voice = voices[id - 1];
    voice = Voice();
    voice.sound = std::move(sound);
    voice.group = group == AudioGroup::Music ? AudioGroup::Music : AudioGroup::SoundEffects;
    voice.inUse = true;
    ++liveVoices;
    return id;
}

void Mixer::DestroyVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return;
    }
    *voice = Voice();
    freeIds.push_back(id);
    --liveVoices;
}

bool Mixer::Submit(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    ++voice->queued;
    return true;
}

int Mixer::QueuedBuffers(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->queued : 0;
}

size_t Mixer::QueuedFrames(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr || voice->queued == 0) {
        return 0;
    }
    const size_t total = voice->sound->FrameCount();
    return static_cast<size_t>(voice->queued - 1) * total + (total - voice->position);
}

bool Mixer::Start(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) {
        return false;
    }
    voice->started = true;
    return true;
}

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
    return voice ? voice->position : 0;
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolume[GroupIndex(group)] = volume;
}

float Mixer::GetGroupVolume(AudioGroup group) const {
    return groupVolume[GroupIndex(group)];
}

void Mixer::Mix(float* output, size_t frames) {
    std::memset(output, 0, frames * kChannels * sizeof(float));
    for (Voice& voice : voices) {
        if (voice.inUse && voice.started && voice.queued > 0) {
            Play(voice, voice.volume * groupVolume[GroupIndex(voice.group)], output, frames);
        }
    }
    for (size_t i = 0; i < frames * kChannels; ++i) {
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
    }
}

void Mixer::Advance(size_t frames) {
    for (Voice& voice : voices) {
        if (voice.inUse && voice.started && voice.queued > 0) {
            Play(voice, 0.0f, nullptr, frames);
        }
    }
}

void Mixer::Play(Voice& voice, float gain, float* output, size_t frames) {
    const DecodedSound& sound = *voice.sound;
    const size_t total = sound.FrameCount();
    const size_t stride = static_cast<size_t>(sound.channels);
    size_t done = 0;
    while (done < frames && voice.queued > 0) {
        if (total == 0) {
            voice.queued = 0;
            break;
        }
        const size_t count = std::min(frames - done, total - voice.position);
        if (output != nullptr && gain != 0.0f) {
            const float* in = sound.samples.data() + voice.position * stride;
            float* out = output + done * kChannels;
            if (stride == 1) {
                for (size_t i = 0; i < count; ++i) {
                    const float sample = in[i] * gain;
                    out[2 * i] += sample;
                    out[2 * i + 1] += sample;
                }
            } else if (stride == 2) {
                for (size_t i = 0; i < 2 * count; ++i) {
                    out[i] += in[i] * gain;
                }
            } else {
                for (size_t i = 0; i < count; ++i) {
                    out[2 * i] += in[i * stride] * gain;
                    out[2 * i + 1] += in[i * stride + 1] * gain;
                }
            }
        }
        voice.position += count;
        done += count;
        if (voice.position == total) {
            voice.position = 0;
            --voice.queued;
        }
    }
}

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
