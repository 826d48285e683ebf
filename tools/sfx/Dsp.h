#pragma once

#include <cstdint>
#include <vector>

// Signal-processing building blocks shared by the sound-effect synthesiser and the music
// sequencer. Everything is mono float at 44.1 kHz unless a function says otherwise, and every
// source of noise is seeded, so a generator run always writes the same bytes.
namespace Dsp {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

inline int Samples(float seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5f);
}
float MidiToHz(float note);

// A small deterministic generator (xorshift) so effects don't share one global sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}
    float White();  // uniform -1 … 1
    float Uniform(float lo, float hi);
    int Below(int n);  // 0 … n-1

private:
    uint32_t state;
};

// Band-limited enough for effects: naive shapes at phase 0 … 1.
float Sine(float phase);
float Saw(float phase);
float Square(float phase, float duty = 0.5f);
float Triangle(float phase);
// Alias-free versions for pitched tones (PolyBLEP): `step` is the phase increment per sample.
float SawBl(float phase, float step);
float SquareBl(float phase, float step, float duty = 0.5f);

// Topology-preserving state-variable filter: one call gives low, band and high pass at once.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float input, float cutoffHz, float resonance);  // resonance 0 … ~0.98
    float Low(float input, float cutoffHz, float resonance = 0.0f) {
        return Process(input, cutoffHz, resonance).low;
    }
    float Band(float input, float cutoffHz, float resonance = 0.5f) {
        return Process(input, cutoffHz, resonance).band;
    }
    float High(float input, float cutoffHz, float resonance = 0.0f) {
        return Process(input, cutoffHz, resonance).high;
    }

private:
    float ic1 = 0.0f, ic2 = 0.0f;
};

class OnePole {
public:
    float Low(float input, float cutoffHz);
    float High(float input, float cutoffHz) { return input - Low(input, cutoffHz); }

private:
    float state = 0.0f;
};

// Envelopes as functions of time in seconds.
float ExpDecay(float t, float seconds);  // 1 at t = 0, 1/e^… falling to ~0.001 at `seconds`
float Attack(float t, float seconds);    // linear 0 → 1
float AttackDecay(float t, float attack, float decay);

// Mixes `source` into `target` starting at sample `offset` (grown as needed).
void MixInto(Buffer& target, const Buffer& source, int offset, float gain = 1.0f);
float Peak(const Buffer& buffer);
// The loudest 50 ms stretch, as RMS: what the ear takes for an effect's loudness.
float LoudestRms(const Buffer& buffer);
void Scale(Buffer& buffer, float gain);
void FadeIn(Buffer& buffer, float seconds);
void FadeOut(Buffer& buffer, float seconds);
// Soft saturation that keeps |x| < 1.
void SoftClip(Buffer& buffer, float drive);
// A 10 Hz high-pass on each channel of a mono or interleaved buffer: inaudible, but keeps the
// sound centred on zero, so that starting, stopping or pausing it anywhere does not click.
void RemoveDc(Buffer& buffer, int channels = 1);
// The same for a loop: the filter runs over two turns and keeps the second, which already
// follows on from the loop's end, so the result still closes its loop.
void RemoveDcLoop(Buffer& buffer, int channels = 1);

// Turns a rendering longer than `loopSamples` into a seamless loop of exactly that length:
// whatever rang on past the end is added back over the start (as it would when the sound
// repeats), then the seam is smoothed with a short equal-power crossfade of the tail into the
// head. Mono or interleaved multi-channel.
void WrapLoop(Buffer& buffer, int loopSamples, int channels = 1, int crossfadeSamples = 0);

// A compact Schroeder reverb (parallel combs into series all-passes). `wet` 0 … 1.
Buffer Reverb(const Buffer& dry, float roomSize, float damping, float wet, uint32_t seed = 1);
// The reverberation alone, without the dry signal. Seeds give slightly different rooms, so
// two seeds make a stereo pair.
Buffer ReverbWet(const Buffer& dry, float roomSize, float damping, uint32_t seed = 1);

}  // namespace Dsp
