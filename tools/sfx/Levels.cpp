#include "Levels.h"

#include <algorithm>
#include <cmath>

namespace Levels {
namespace {

float TargetRms(Loudness loudness) {
    switch (loudness) {
        case Loudness::Blast:
            return 0.36f;
        case Loudness::Weapon:
            return 0.28f;
        case Loudness::Voice:
            return 0.22f;
        case Loudness::Cue:
            return 0.18f;
        case Loudness::Ambient:
            return 0.17f;
    }
    return 0.2f;
}

// Linear up to the knee, then a tanh curve that never passes the ceiling.
float Limit(float sample) {
    constexpr float kKnee = 0.6f * kCeiling;
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) {
        return sample;
    }
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee));
    return std::copysign(bent, sample);
}

}  // namespace

void Apply(Dsp::Buffer& buffer, Loudness loudness) {
    const float rms = Dsp::LoudestRms(buffer);
    const float peak = Dsp::Peak(buffer);
    if (rms <= 0.0f || peak <= 0.0f) {
        return;
    }
    // Never squash peaks by more than about 8 dB to get there: transients must keep their snap.
    const float gain = std::min(TargetRms(loudness) / rms, 2.5f * kCeiling / peak);
    for (float& sample : buffer) {
        sample = Limit(sample * gain);
    }
}

}  // namespace Levels
