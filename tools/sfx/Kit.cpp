/*
 * Builds short mono sounds by evaluating a function of time sample by sample. Thump, NoiseBurst,
 * Whoosh and Click hand Render a closure that owns its phase, noise or filter state by value, so
 * separate calls share nothing. Ring sums its partials directly, since fixed pitches need no
 * running phase.
 */
#include "Kit.h"

#include <cmath>

namespace Kit {

// Calls `sample` once per index in rising order; closures that step a phase, filter or noise
// source rely on that.
Buffer Render(float seconds, const std::function<float(float t, int i)>& sample) {
    Buffer out(static_cast<size_t>(Dsp::Samples(seconds)));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = sample(static_cast<float>(i) / Dsp::kSampleRate, static_cast<int>(i));
    }
    return out;
}

Buffer Thump(float fromHz, float toHz, float glideSeconds, float decaySeconds, float attackSeconds) {
    float phase = 0.0f;
    return Render(decaySeconds * 1.1f, [=](float t, int) mutable {
        const float glide = std::min(1.0f, t / glideSeconds);
        const float hz = fromHz * std::pow(toHz / fromHz, glide);
        // Summing increments keeps the wave continuous while hz moves; Sine(hz * t) would bend the
        // pitch wrongly. A 95 to 32 Hz glide passes 55 Hz halfway, the geometric mean.
        phase += hz / Dsp::kSampleRate;
        return Dsp::Sine(phase) * Dsp::Attack(t, attackSeconds) * Dsp::ExpDecay(t, decaySeconds);
    });
}

Buffer NoiseBurst(uint32_t seed, Band band, float fromHz, float toHz, float attackSeconds, float decaySeconds,
                  float resonance) {
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    const float total = attackSeconds + decaySeconds * 1.05f;
    return Render(total, [=](float t, int) mutable {
        const float hz = fromHz * std::pow(toHz / fromHz, std::min(1.0f, t / total));
        const Dsp::Svf::Out out = filter.Process(noise.White(), hz, resonance);
        const float filtered = band == Band::Low ? out.low : band == Band::High ? out.high : out.band;
        return filtered * Dsp::AttackDecay(t, attackSeconds, decaySeconds);
    });
}

Buffer Whoosh(uint32_t seed, float seconds, float lowHz, float peakHz, float peakSeconds, float resonance) {
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    Dsp::Svf second;
    return Render(seconds, [=](float t, int) mutable {
        // A lopsided bell: quick rise to the peak, slower fall after it.
        const float width = t < peakSeconds ? peakSeconds * 0.5f : (seconds - peakSeconds) * 0.42f;
        // For 0.16 s peaking at 0.06 s, the width is 0.03 s before the peak and 0.042 s after it.
        // The floor keeps the division finite for tiny widths.
        const float x = (t - peakSeconds) / std::max(width, 0.001f);
        const float level = std::exp(-x * x);
        const float hz = lowHz + (peakHz - lowHz) * level;
        const float band = filter.Band(noise.White(), hz, resonance);
        return second.Band(band, hz, resonance * 0.6f) * level * 2.5f;
    });
}

Buffer Ring(std::initializer_list<Partial> partials, float seconds) {
    Buffer out(static_cast<size_t>(Dsp::Samples(seconds)), 0.0f);
    for (const Partial& partial : partials) {
        for (size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Dsp::kSampleRate;
            out[i] += partial.level * Dsp::Sine(partial.hz * t) *
                      Dsp::AttackDecay(t, 0.0005f, partial.decaySeconds);
        }
    }
    return out;
}

Buffer Click(uint32_t seed, float seconds, float highPassHz) {
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    return Render(seconds, [=](float t, int) mutable {
        // The linear ramp reaches zero at `seconds`, so the tick ends without a step.
        return filter.High(noise.White(), highPassHz) * (1.0f - t / seconds);
    });
}

}  // namespace Kit
