/*
 * Renders single notes and drum hits into sample buffers. Render is the entry point: percussion
 * kinds go through RenderPercussion, plucked ones through PluckedString, and held tones through
 * Sustained, which calls a small voice function once per sample. Oscillator phases, filters and
 * noise live inside each call, so notes do not affect one another. Pitched buffers run longer than
 * the requested seconds because the damping or release is added at the end.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Instruments {
namespace {

// Karplus-Strong: a burst of noise circulating in a tuned delay line, losing its highs on
// each pass. `brightness` shapes the pluck, `sustain` the ring (seconds to fade out).
Buffer PluckedString(float hz, float seconds, float velocity, uint32_t seed, float brightness, float sustain,
                     float mute = 0.06f) {
    // One pass round the loop takes the line's length, half a sample in the averaging filter
    // and the all-pass's fraction; the fraction stays in 0.1 … 1.1, where the all-pass is flat.
    const float period = static_cast<float>(Dsp::kSampleRate) / hz - 0.5f;
    // Taking off 0.1 before truncating keeps the fraction in its range: a period of 100.05 gives
    // length 99 and fraction 1.05, while 100.5 gives 100 and 0.5. The minimum of 2 applies to
    // extremely high notes.
    const int length = std::max(2, static_cast<int>(period - 0.1f));
    const float fraction = period - static_cast<float>(length);
    // Loss per pass so that the string fades by 60 dB over `sustain` seconds.
    const float loss = std::pow(0.001f, 1.0f / (sustain * hz));
    std::vector<float> line(static_cast<size_t>(length) + 2, 0.0f);
    Dsp::Noise noise(seed);
    Dsp::OnePole pick;
    // Velocity acts twice, opening this filter and scaling the result at the end, so hard plucks
    // are brighter as well as louder. At full velocity a brightness of 0.55 gives 5750 Hz and 0.15
    // gives 2150 Hz.
    const float pickHz = 800.0f + 9000.0f * brightness * velocity;
    for (float& sample : line) {
        sample = pick.Low(noise.White(), pickHz);
    }
    const int total = Dsp::Samples(seconds + mute);
    const int held = Dsp::Samples(seconds);
    Buffer out(static_cast<size_t>(total));
    size_t index = 0;
    float previous = 0.0f;
    float allPassState = 0.0f;
    // A first-order all-pass supplies the fractional part of the period, keeping high notes in tune.
    const float coefficient = (1.0f - fraction) / (1.0f + fraction);
    // Each step plays the oldest sample and writes its filtered successor into the same slot, to
    // be heard one period later. The first pass is therefore the raw noise burst. Averaging
    // neighbours wears down the highs, and the all-pass delays low frequencies by the missing
    // fraction: a fraction of 0.5 gives a coefficient of 1/3.
    for (int i = 0; i < total; ++i) {
        const float current = line[index];
        const float averaged = 0.5f * (current + previous) * loss;
        const float tuned = coefficient * averaged + allPassState;
        allPassState = averaged - coefficient * tuned;
        previous = current;
        line[index] = tuned * (i < held ? 1.0f : 0.985f);  // the fretting hand damps the string
        // The wrap is at length, not at line.size(), which is two larger; the wrap point sets the
        // pitch.
        index = (index + 1) % static_cast<size_t>(length);
        out[static_cast<size_t>(i)] = current;
    }
    // The damping in the loop leaves some ringing, so a straight fade over the mute time brings
    // the end close to zero and avoids a click. With no mute time the loop does not run, and
    // nothing is divided by zero.
    for (int i = held; i < total; ++i) {
        out[static_cast<size_t>(i)] *= 1.0f - static_cast<float>(i - held) / static_cast<float>(total - held);
    }
    Dsp::Scale(out, velocity);
    return out;
}

// With seconds 1 and release 0.08 the level is 1 until t = 1, 0.5 at 1.04 and 0 from 1.08. An
// attack of 0 skips the first branch and its division.
float Envelope(float t, float seconds, float attack, float release) {
    if (t < attack) {
        return t / attack;
    }
    if (t < seconds) {
        return 1.0f;
    }
    return std::max(0.0f, 1.0f - (t - seconds) / release);
}

// A sustained tone: `voice` gives one sample from (time, phase, phase step); vibrato grows in
// after the note has settled, as a player does.
template <typename Voice>
Buffer Sustained(float hz, float seconds, float velocity, float attack, float release, float vibratoDepth,
                 float vibratoHz, float scoop, Voice voice) {
    const int total = Dsp::Samples(seconds + release);
    Buffer out(static_cast<size_t>(total));
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / Dsp::kSampleRate;
        // Vibrato is absent for the first 0.15 seconds and reaches full depth at 0.45. Depth is a
        // fraction of the pitch: 0.006 is about 10 cents.
        const float vibrato =
            vibratoDepth * std::min(1.0f, std::max(0.0f, t - 0.15f) / 0.3f) * Dsp::Sine(vibratoHz * t);
        const float bend = scoop * std::exp(-t / 0.04f);  // start a little flat and slide up
        const float step = hz * (1.0f + vibrato - bend) / Dsp::kSampleRate;
        // Phase counts cycles and is summed step by step, so pitch changes bend the wave without a
        // jump. It is never wrapped here, so voices receive values well above 1.
        phase += step;
        out[static_cast<size_t>(i)] =
            voice(t, phase, step) * Envelope(t, seconds, attack, release) * velocity;
    }
    return out;
}

// The two reed bands stay at fixed frequencies whatever the note, which gives the instrument one
// character across its range. Each filter carries state from sample to sample, so none can be
// shared between bands. The voice captures them by reference, which works because Sustained has
// finished calling it before they go out of scope.
Buffer Harmonica(float hz, float seconds, float velocity, uint32_t seed) {
    Dsp::Noise noise(seed);
    Dsp::Svf reed1, reed2, body, breath;
    return Sustained(
        hz, seconds, velocity, 0.035f, 0.08f, 0.006f, 5.2f, 0.02f, [&](float, float phase, float step) {
            const float source = 0.6f * Dsp::SquareBl(phase, step, 0.32f) + 0.4f * Dsp::SawBl(phase, step);
            const float tone = 0.8f * reed1.Band(source, 1100.0f, 0.7f) +
                               0.5f * reed2.Band(source, 2300.0f, 0.7f) +
                               0.35f * body.Low(source, 900.0f, 0.2f);
            return tone + 0.04f * breath.Band(noise.White(), 2500.0f, 0.3f);
        });
}

Buffer Whistle(float hz, float seconds, float velocity, uint32_t seed) {
    Dsp::Noise noise(seed);
    Dsp::Svf breath;
    return Sustained(hz, seconds, velocity, 0.05f, 0.09f, 0.007f, 5.5f, 0.03f,
                     [&](float, float phase, float) {
                         // The breath noise is centred on the note itself, so it follows the
                         // pitch, unlike the harmonica's fixed 2500 Hz.
                         return Dsp::Sine(phase) + 0.08f * Dsp::Sine(2.0f * phase) +
                                0.05f * breath.Band(noise.White(), hz * 1.0f, 0.6f);
                     });
}

Buffer Fiddle(float hz, float seconds, float velocity, uint32_t seed) {
    Dsp::Noise noise(seed);
    Dsp::Svf f1, f2, f3, top;
    return Sustained(
        hz, seconds, velocity, 0.06f, 0.12f, 0.008f, 5.8f, 0.015f, [&](float, float phase, float step) {
            const float bow = Dsp::SawBl(phase, step) + 0.03f * noise.White();
            // Three fixed resonances stand in for the wooden body; some of the direct bow signal
            // is mixed back in below so that notes between them are not lost.
            const float body = 0.9f * f1.Band(bow, 480.0f, 0.6f) + 0.7f * f2.Band(bow, 1500.0f, 0.55f) +
                               0.4f * f3.Band(bow, 3100.0f, 0.5f);
            return top.Low(body + 0.3f * bow, 5500.0f, 0.1f);
        });
}

Buffer Trumpet(float hz, float seconds, float velocity, uint32_t) {
    Dsp::Svf bell;
    return Sustained(hz, seconds, velocity, 0.03f, 0.1f, 0.005f, 5.0f, 0.03f,
                     [&](float t, float phase, float step) {
                         // The brighter the louder: the filter opens with the breath.
                         const float swell = std::min(1.0f, t / 0.08f);
                         // At 440 Hz and full velocity the cutoff opens from 880 to 3080 Hz in
                         // 0.08 seconds; at half velocity it stops at 1980. The 9000 Hz cap
                         // matters for high, loud notes.
                         const float cutoff = hz * (2.0f + 5.0f * swell * velocity);
                         return bell.Low(Dsp::SawBl(phase, step), std::min(cutoff, 9000.0f), 0.35f);
                     });
}

Buffer Accordion(float hz, float seconds, float velocity, uint32_t) {
    Dsp::Svf bellows;
    float detuned = 0.0f;
    float lower = 0.0f;
    return Sustained(hz, seconds, velocity, 0.025f, 0.06f, 0.0f, 0.0f, 0.0f,
                     [&](float, float phase, float step) {
                         // Two reeds tuned a few cents apart beat against each other: the musette shimmer.
                         detuned += step * 1.0035f;
                         // The third reed sounds an octave below. The detuned one runs 0.35%
                         // sharp, which at 440 Hz beats about 1.5 times a second, so no vibrato is
                         // asked for.
                         lower += step * 0.5f;
                         const float reeds = Dsp::SquareBl(phase, step, 0.42f) +
                                             Dsp::SquareBl(detuned, step * 1.0035f, 0.42f) +
                                             0.5f * Dsp::SawBl(lower, step * 0.5f);
                         return bellows.Low(reeds, 2800.0f, 0.2f) * 0.45f;
                     });
}

Buffer Strings(float hz, float seconds, float velocity, uint32_t) {
    Dsp::Svf section;
    float b = 0.0f, c = 0.0f;
    return Sustained(
        hz, seconds, velocity, 0.35f, 0.6f, 0.004f, 4.6f, 0.0f, [&](float, float phase, float step) {
            b += step * 1.004f;
            c += step * 0.996f;
            const float saws = Dsp::SawBl(phase, step) + Dsp::SawBl(b, step) + Dsp::SawBl(c, step);
            return section.Low(saws, 2200.0f, 0.1f) * 0.35f;
        });
}

Buffer SynthPulse(float hz, float seconds, float velocity, uint32_t) {
    Dsp::Svf filter;
    return Sustained(hz, seconds, velocity, 0.003f, 0.05f, 0.0f, 0.0f, 0.0f,
                     [&](float t, float phase, float step) {
                         // The cutoff falls from 3500 Hz towards 300, passing about 1480 at 0.09
                         // seconds, which gives a held tone a plucked start.
                         const float cutoff = 300.0f + 3200.0f * std::exp(-t / 0.09f);
                         return filter.Low(Dsp::SquareBl(phase, step, 0.3f), cutoff, 0.75f) * 0.6f;
                     });
}

Buffer Overdrive(float hz, float seconds, float velocity, uint32_t seed) {
    // The string is plucked at full velocity whatever the caller asks, so soft notes distort as
    // much as loud ones; velocity is applied only after the cabinet filter.
    Buffer out = PluckedString(hz, seconds, 1.0f, seed, 0.8f, 1.5f, 0.04f);
    Dsp::Svf cabinet;
    for (float& sample : out) {
        // The filter has to follow tanh, because it tames the harmonics that clipping adds. An
        // input of 0.1 already comes out near 0.6, and 0.5 near 1.
        sample = cabinet.Low(std::tanh(sample * 7.0f), 3800.0f, 0.2f);
    }
    Dsp::Scale(out, 0.45f * velocity);
    return out;
}

Buffer Piano(float hz, float seconds, float velocity, uint32_t seed) {
    // Two strings tuned 0.3% either side of the note beat slowly, about 2.6 times a second at 440
    // Hz. The second takes another seed so that its noise burst differs, and the same lengths keep
    // both buffers equal in size.
    Buffer out = PluckedString(hz * 1.003f, seconds, velocity, seed, 0.7f, 2.5f, 0.1f);
    const Buffer second = PluckedString(hz * 0.997f, seconds, velocity, seed + 1, 0.7f, 2.5f, 0.1f);
    Dsp::MixInto(out, second, 0, 1.0f);
    Dsp::Scale(out, 0.6f);
    return out;
}

// --- percussion ---

Buffer Drum(float seconds, uint32_t seed, float toneFrom, float toneTo, float toneDecay, float toneLevel,
            float noiseHz, float noiseDecay, float noiseLevel, bool highPass) {
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    float phase = 0.0f;
    const int total = Dsp::Samples(seconds);
    Buffer out(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / Dsp::kSampleRate;
        // The tone drops quickly from toneFrom to toneTo: a kick going from 160 to 48 Hz is at
        // about 89 after 0.03 seconds. With toneLevel 0 only the filtered noise is heard, and the
        // tone arguments have no effect.
        const float hz = toneTo + (toneFrom - toneTo) * std::exp(-t / 0.03f);
        phase += hz / Dsp::kSampleRate;
        const float tone =
            toneLevel > 0.0f ? toneLevel * Dsp::Sine(phase) * Dsp::ExpDecay(t, toneDecay) : 0.0f;
        const Dsp::Svf::Out filtered = filter.Process(noise.White(), noiseHz, 0.3f);
        const float hiss =
            noiseLevel * (highPass ? filtered.high : filtered.band) * Dsp::ExpDecay(t, noiseDecay);
        out[static_cast<size_t>(i)] = (tone + hiss) * Dsp::Attack(t, 0.0008f);
    }
    return out;
}

Buffer Shells(float velocity, uint32_t seed) {
    Dsp::Noise noise(seed);
    // One draw from the seed shifts both partials by up to 5%, so repeated hits differ while their
    // interval stays the same. The upper partial dies away sooner.
    const float pitch = noise.Uniform(0.95f, 1.05f);
    const int total = Dsp::Samples(0.08f);
    Buffer out(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / Dsp::kSampleRate;
        out[static_cast<size_t>(i)] = (0.8f * Dsp::Sine(820.0f * pitch * t) * Dsp::ExpDecay(t, 0.045f) +
                                       0.4f * Dsp::Sine(1960.0f * pitch * t) * Dsp::ExpDecay(t, 0.02f)) *
                                      Dsp::Attack(t, 0.0005f);
    }
    Dsp::Scale(out, 1.8f * velocity);
    return out;
}

Buffer Jingles(float seconds, uint32_t seed) {
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    const int total = Dsp::Samples(seconds);
    Buffer out(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / Dsp::kSampleRate;
        // The three sines are not multiples of a common low note within hearing, so they ring like
        // metal rather than sounding a pitch.
        const float metal =
            Dsp::Sine(6100.0f * t) * 0.3f + Dsp::Sine(7900.0f * t) * 0.25f + Dsp::Sine(9300.0f * t) * 0.2f;
        out[static_cast<size_t>(i)] = (filter.High(noise.White(), 6000.0f) * 0.8f + metal * 0.5f) *
                                      Dsp::AttackDecay(t, 0.004f, seconds);
    }
    return out;
}

// Hit lengths are fixed here, and only the tom uses hz, with a floor of 60: an hz of 0 slides from
// 96 down to 60. Kinds without a case give an empty buffer.
Buffer RenderPercussion(Kind kind, float hz, uint32_t seed) {
    switch (kind) {
        case Kind::Kick:
            return Drum(0.35f, seed, 160.0f, 48.0f, 0.28f, 1.3f, 3000.0f, 0.008f, 0.4f, false);
        case Kind::Snare:
            return Drum(0.25f, seed, 240.0f, 185.0f, 0.07f, 0.8f, 3200.0f, 0.17f, 2.6f, false);
        case Kind::HatClosed:
            return Drum(0.06f, seed, 0.0f, 0.0f, 1.0f, 0.0f, 8000.0f, 0.035f, 1.7f, true);
        case Kind::HatOpen:
            return Drum(0.35f, seed, 0.0f, 0.0f, 1.0f, 0.0f, 7500.0f, 0.3f, 0.6f, true);
        case Kind::Shaker:
            return Drum(0.09f, seed, 0.0f, 0.0f, 1.0f, 0.0f, 6500.0f, 0.06f, 1.8f, false);
        case Kind::Brush:
            return Drum(0.2f, seed, 0.0f, 0.0f, 1.0f, 0.0f, 4200.0f, 0.13f, 1.6f, false);
        case Kind::Woodblock:
            // Full velocity is passed because Render scales the finished hit; passing the real one
            // would apply it twice.
            return Shells(1.0f, seed);
        case Kind::Tom:
            return Drum(0.5f, seed, std::max(hz, 60.0f) * 1.6f, std::max(hz, 60.0f), 0.35f, 1.1f, 1200.0f,
                        0.08f, 0.4f, false);
        case Kind::Tambourine:
            return Jingles(0.18f, seed);
        case Kind::Crash:
            return Drum(1.8f, seed, 0.0f, 0.0f, 1.0f, 0.0f, 6000.0f, 1.6f, 0.7f, true);
        default:
            return {};
    }
}

}  // namespace

bool IsPercussion(Kind kind) {
    // This relies on the order of Kind: percussion must come from Kick onwards and pitched
    // instruments before it.
    return kind >= Kind::Kick;
}

// The table is indexed by the enum's value, so its order must match Kind. A new kind needs its
// name at the same position, since there is no range check.
const char* Name(Kind kind) {
    static const char* const kNames[] = {
        "guitar",    "banjo",   "piano",     "bass",  "harmonica",  "whistle", "fiddle", "trumpet",
        "accordion", "strings", "overdrive", "pulse", "kick",       "snare",   "hat",    "open-hat",
        "shaker",    "brush",   "hooves",    "tom",   "tambourine", "crash"};
    return kNames[static_cast<int>(kind)];
}

Buffer Render(Kind kind, float hz, float seconds, float velocity, uint32_t seed) {
    if (IsPercussion(kind)) {
        Buffer hit = RenderPercussion(kind, hz, seed);
        Dsp::Scale(hit, velocity);
        return hit;
    }
    switch (kind) {
        case Kind::Guitar:
            return PluckedString(hz, seconds, velocity, seed, 0.55f, 3.0f);
        case Kind::Banjo:
            return PluckedString(hz, seconds, velocity, seed, 0.95f, 0.9f);
        case Kind::Piano:
            return Piano(hz, seconds, velocity, seed);
        case Kind::Bass: {
            // Low brightness makes a dull, round pluck, and the gain of 1.6 makes up for the level
            // lost to the darker filter.
            Buffer out = PluckedString(hz, seconds, velocity, seed, 0.15f, 1.6f, 0.05f);
            Dsp::Scale(out, 1.6f);
            return out;
        }
        case Kind::Harmonica:
            return Harmonica(hz, seconds, velocity, seed);
        case Kind::Whistle:
            return Whistle(hz, seconds, velocity, seed);
        case Kind::Fiddle:
            return Fiddle(hz, seconds, velocity, seed);
        case Kind::Trumpet:
            return Trumpet(hz, seconds, velocity, seed);
        case Kind::Accordion:
            return Accordion(hz, seconds, velocity, seed);
        case Kind::Strings:
            return Strings(hz, seconds, velocity, seed);
        case Kind::Overdrive:
            return Overdrive(hz, seconds, velocity, seed);
        case Kind::SynthPulse:
            return SynthPulse(hz, seconds, velocity, seed);
        default:
            return {};
    }
    return {};
}

}  // namespace Instruments
