#pragma once

#include <functional>
#include <initializer_list>

#include "Dsp.h"

// The layers most effects are built from: a body that thumps, a burst of filtered noise, a
// whoosh of swept noise, metal that rings. Each returns a finished mono buffer to mix.
namespace Kit {

using Dsp::Buffer;

// Renders `seconds` of a function of (time in seconds, sample index).
Buffer Render(float seconds, const std::function<float(float t, int i)>& sample);

// A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glideSeconds` and that
// fades out over `decaySeconds`: the low body of shots, hits and explosions.
Buffer Thump(float fromHz, float toHz, float glideSeconds, float decaySeconds, float attackSeconds = 0.001f);

enum class Band { Low, Band, High };
// White noise through a filter whose cutoff glides from `fromHz` to `toHz`, with an attack and
// an exponential decay.
Buffer NoiseBurst(uint32_t seed, Band band, float fromHz, float toHz, float attackSeconds, float decaySeconds,
                  float resonance = 0.2f);

// Air moved by a swing: band-passed noise whose centre rises to `peakHz` at `peakSeconds` and
// falls back, with a bell-shaped level.
Buffer Whoosh(uint32_t seed, float seconds, float lowHz, float peakHz, float peakSeconds,
              float resonance = 0.55f);

struct Partial {
    float hz;
    float level;
    float decaySeconds;
};
// Struck metal or glass: inharmonic sine partials, each with its own decay.
Buffer Ring(std::initializer_list<Partial> partials, float seconds);

// A very short, bright tick: a few milliseconds of high-passed noise.
Buffer Click(uint32_t seed, float seconds = 0.003f, float highPassHz = 2000.0f);

}  // namespace Kit
