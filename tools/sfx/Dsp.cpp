/*
 * Provides the parts for synthesising and finishing sounds: noise, oscillators, filters,
 * envelopes, and operations on whole buffers. Oscillators take their phase in cycles and, like the
 * envelopes, keep nothing between calls. The noise source and the filters do carry state from
 * sample to sample, so each signal or channel needs its own filter object. Most buffer functions
 * change their argument in place, while the reverbs return a new buffer.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Dsp {

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz. Fractional notes work too.
float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A xorshift generator: a state of zero would stay zero, so it must start from another value. The
// upper 24 bits are scaled to run from -1 to just below 1.
float Noise::White() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) {
    return lo + (hi - lo) * (White() * 0.5f + 0.5f);
}

// Calls White only to advance the state, so it uses up one step of the same sequence. n must be
// positive; the result is 0 to n - 1.
int Noise::Below(int n) {
    White();
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
}

float Sine(float phase) {
    return std::sin(kTwoPi * phase);
}
// Subtracting the floor keeps the fraction of a cycle, for negative phases too. The wave climbs
// from -1 at phase 0 through 0 at 0.5.
float Saw(float phase) {
    return 2.0f * (phase - std::floor(phase)) - 1.0f;
}
float Square(float phase, float duty) {
    return phase - std::floor(phase) < duty ? 1.0f : -1.0f;
}
// Runs from -1 at phase 0 to 1 at 0.5 and back, crossing 0 at 0.25 and 0.75.
float Triangle(float phase) {
    const float p = phase - std::floor(phase);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

namespace {
// The polynomial step correction that smooths a naive wave's jump over one sample.
float PolyBlep(float t, float step) {
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - step) {
        t = (t - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
float Wrap(float phase) {
    return phase - std::floor(phase);
}
}  // namespace

// At the wrap the naive value -1 is corrected by 1 to 0, the middle of the jump.
float SawBl(float phase, float step) {
    const float p = Wrap(phase);
    return 2.0f * p - 1.0f - PolyBlep(p, step);
}

float SquareBl(float phase, float step, float duty) {
    const float p = Wrap(phase);
    // The square has two jumps: up at phase 0 and down at the duty point. The second correction
    // shifts the phase so that the duty point falls at 0, and has the opposite sign.
    return (p < duty ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(Wrap(p + 1.0f - duty), step);
}

// Returns the low-pass, band-pass and high-pass outputs of one step, in that order. ic1 and ic2
// carry the filter's memory to the next sample.
Svf::Out Svf::Process(float input, float cutoffHz, float resonance) {
    // Keeps the cutoff below half the sample rate, where the tangent would grow without limit.
    const float cutoff = std::clamp(cutoffHz, 10.0f, kSampleRate * 0.45f);
    const float g = std::tan(kPi * cutoff / kSampleRate);
    // More resonance means less damping: 0 gives k = 2 and the limit 0.98 gives 0.04, so some
    // damping always remains.
    const float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
}

float OnePole::Low(float input, float cutoffHz) {
    // The share of the distance to the input covered per sample, between 0 and 1; a higher cutoff
    // follows faster.
    const float a = 1.0f - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kSampleRate);
    state += a * (input - state);
    return state;
}

float ExpDecay(float t, float seconds) {
    // e to the power -6.9 is about 0.001, so the level is down by some 60 dB at t = seconds. The
    // time must not be zero.
    return t < 0.0f ? 0.0f : std::exp(-6.9f * t / seconds);
}
float Attack(float t, float seconds) {
    return t <= 0.0f ? 0.0f : std::min(1.0f, t / seconds);
}
float AttackDecay(float t, float attack, float decay) {
    // The decay clock starts when the attack ends, so both parts meet at level 1.
    return t < attack ? Attack(t, attack) : ExpDecay(t - attack, decay);
}

// Lengthens the target as needed: 100 samples at offset 50 need 150 entries. A negative offset
// mixes nothing.
void MixInto(Buffer& target, const Buffer& source, int offset, float gain) {
    if (offset < 0) {
        return;
    }
    const size_t end = static_cast<size_t>(offset) + source.size();
    if (target.size() < end) {
        target.resize(end, 0.0f);
    }
    for (size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += gain * source[i];
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (const float sample : buffer) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Slides a 50 ms window along by adding the newest square and removing the one that drops out.
// Sounds shorter than the window are still divided by its full length, so they read lower.
float LoudestRms(const Buffer& buffer) {
    const size_t window = static_cast<size_t>(Samples(0.05f));
    double sum = 0.0;
    double loudest = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        sum += static_cast<double>(buffer[i]) * buffer[i];
        if (i >= window) {
            sum -= static_cast<double>(buffer[i - window]) * buffer[i - window];
        }
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

void Scale(Buffer& buffer, float gain) {
    for (float& sample : buffer) {
        sample *= gain;
    }
}

void FadeIn(Buffer& buffer, float seconds) {
    const size_t length = std::min(buffer.size(), static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < length; ++i) {
        buffer[i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

void FadeOut(Buffer& buffer, float seconds) {
    // Mirrors FadeIn: the very last entry becomes zero. The length is capped so that a short
    // buffer is not overrun.
    const size_t length = std::min(buffer.size(), static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < length; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

void SoftClip(Buffer& buffer, float drive) {
    // Normalising keeps an input of 1 at 1. With drive 2, an input of 0.5 becomes about 0.79. The
    // drive must not be zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& sample : buffer) {
        sample = std::tanh(sample * drive) * norm;
    }
}

namespace {

constexpr float kDcCutoffHz = 10.0f;

// Subtracts a very slow low-pass from each interleaved channel. Passes before the last only run
// the filter without writing, so a loop's beginning is filtered with the state left by its end and
// no step arises at the seam.
void HighPassChannels(Buffer& buffer, int channels, int turns) {
    const size_t stride = static_cast<size_t>(std::max(1, channels));
    for (size_t channel = 0; channel < stride; ++channel) {
        OnePole lowPass;
        for (int turn = 1; turn < turns; ++turn) {
            for (size_t i = channel; i < buffer.size(); i += stride) {
                lowPass.Low(buffer[i], kDcCutoffHz);
            }
        }
        for (size_t i = channel; i < buffer.size(); i += stride) {
            buffer[i] -= lowPass.Low(buffer[i], kDcCutoffHz);
        }
    }
}

}  // namespace

void RemoveDc(Buffer& buffer, int channels) {
    HighPassChannels(buffer, channels, 1);
}

void RemoveDcLoop(Buffer& buffer, int channels) {
    HighPassChannels(buffer, channels, 2);
}

// Expects the loop followed by extra material, and folds that tail into the start before cutting
// to length. A buffer shorter than the loop is only padded with silence. The loop length must be
// positive.
void WrapLoop(Buffer& buffer, int loopSamples, int channels, int crossfadeSamples) {
    const size_t loop = static_cast<size_t>(loopSamples) * channels;
    if (buffer.size() < loop) {
        buffer.resize(loop, 0.0f);
        return;
    }
    const size_t fade = std::min(static_cast<size_t>(crossfadeSamples) * channels, loop);
    if (fade > 0) {
        // Equal-power: the two ends are uncorrelated noise-like material.
        Buffer tail(buffer.begin() + static_cast<std::ptrdiff_t>(loop), buffer.end());
        tail.resize(std::max(tail.size(), fade), 0.0f);
        for (size_t i = 0; i < fade; ++i) {
            // Dividing by the channel count first gives all samples of a frame the same gain. At x
            // = 0 only the tail is heard, which is what followed the loop's last frame, so the
            // seam runs on unbroken.
            const float x = static_cast<float>(i / channels) / static_cast<float>(fade / channels);
            buffer[i] = buffer[i] * std::sin(0.5f * kPi * x) + tail[i] * std::cos(0.5f * kPi * x);
        }
    } else {
        // Without a crossfade the whole tail is added in, going round again if needed: with a loop
        // of 100, entry 250 lands on 50.
        for (size_t i = loop; i < buffer.size(); ++i) {
            buffer[i % loop] += buffer[i];
        }
    }
    buffer.resize(loop);
}

namespace {

// A delay line whose output returns through a low-pass, so repeated echoes grow duller. The slot
// is read before it is overwritten, which makes the delay equal to the line's length.
class Comb {
public:
    explicit Comb(int length) : line(static_cast<size_t>(length), 0.0f) {}
    float Process(float input, float feedback, float damping) {
        const float output = line[index];
        filtered = output * (1.0f - damping) + filtered * damping;
        line[index] = input + filtered * feedback;
        index = (index + 1) % line.size();
        return output;
    }

private:
    std::vector<float> line;
    size_t index = 0;
    float filtered = 0.0f;
};

// Thickens the echoes by mixing a delayed copy with the inverted input and feeding half of the
// delayed value back.
class AllPass {
public:
    explicit AllPass(int length) : line(static_cast<size_t>(length), 0.0f) {}
    float Process(float input) {
        const float delayed = line[index];
        const float output = delayed - input;
        line[index] = input + delayed * 0.5f;
        index = (index + 1) % line.size();
        return output;
    }

private:
    std::vector<float> line;
    size_t index = 0;
};

}  // namespace

Buffer ReverbWet(const Buffer& dry, float roomSize, float damping, uint32_t seed) {
    static constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
    // The seed only shifts the delay lengths: 8 gives 1 * 23, so the first comb is 1139 long.
    // Seeds that differ by a multiple of 7 sound the same.
    const int spread = static_cast<int>(seed % 7) * 23;
    std::vector<Comb> combs;
    for (const int length : kCombLengths) {
        combs.emplace_back(length + spread);
    }
    std::vector<AllPass> allPasses;
    for (const int length : kAllPassLengths) {
        allPasses.emplace_back(length + spread / 2);
    }
    // Stays between 0.7 and 0.98, below 1 so that the echoes die away.
    const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    // No longer than the input, so a caller who wants the reverb to ring out must append silence
    // first.
    Buffer out(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        const float input = dry[i] * 0.015f;
        float sum = 0.0f;
        // The combs run side by side on the same input, and their sum then passes through the
        // all-passes one after another.
        for (Comb& comb : combs) {
            sum += comb.Process(input, feedback, damping);
        }
        for (AllPass& allPass : allPasses) {
            sum = allPass.Process(sum);
        }
        out[i] = sum * 3.0f;
    }
    return out;
}

Buffer Reverb(const Buffer& dry, float roomSize, float damping, float wet, uint32_t seed) {
    Buffer out = ReverbWet(dry, roomSize, damping, seed);
    for (size_t i = 0; i < dry.size(); ++i) {
        // Wet 0.4 keeps 0.8 of the dry signal, and even wet 1 keeps half of it.
        out[i] = dry[i] * (1.0f - wet * 0.5f) + out[i] * wet;
    }
    return out;
}

}  // namespace Dsp
