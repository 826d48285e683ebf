// Rewards, healing, shields and strange powers: the tonal effects, tuned to be pleasant and
// clearly "good" or "bad" at a glance of the ear.
#include <cmath>

#include "Effects.h"
#include "Kit.h"

namespace Effects {
namespace {
using Kit::Band;

// A struck bell-like tone: fundamental plus a few slightly stretched harmonics.
Buffer Chime(float hz, float seconds, float brightness = 0.5f) {
    // Each higher partial is quieter and dies sooner, so the tone starts bright and settles on the
    // fundamental. brightness scales only the upper three. For 440 Hz they sit at 884.4, 1328.8
    // and 1848 Hz, just off the exact multiples.
    return Kit::Ring({{hz, 1.0f, seconds},
                      {hz * 2.01f, 0.5f * brightness, seconds * 0.6f},
                      {hz * 3.02f, 0.3f * brightness, seconds * 0.4f},
                      {hz * 4.2f, 0.15f * brightness, seconds * 0.25f}},
                     seconds);
}

// The square-wave tone of an old arcade cabinet, for the coin.
Buffer Beep(float hz, float seconds, float decay) {
    Dsp::Svf soften;
    // The filter is copied into the closure, and mutable lets that copy carry its state from
    // sample to sample. The pitch is constant, so the phase can come straight from hz * t; Sweep
    // has to add up steps instead.
    return Kit::Render(seconds, [=](float t, int) mutable {
        return soften.Low(Dsp::SquareBl(hz * t, hz / Dsp::kSampleRate, 0.25f), 6000.0f) *
               Dsp::AttackDecay(t, 0.002f, decay);
    });
}

// Pitch and cutoff glide by ratio, so equal times cover equal musical intervals: 900 to 70 Hz
// passes about 251 Hz halfway, not 485. Keep all four frequencies above zero, because the start
// values are divisors and the ratios are raised to fractional powers.
Buffer Sweep(float fromHz, float toHz, float seconds, float cutoffFrom, float cutoffTo) {
    Dsp::Svf filter;
    float phase = 0.0f;
    return Kit::Render(seconds, [=](float t, int) mutable {
        const float x = t / seconds;
        const float step = fromHz * std::pow(toHz / fromHz, x) / Dsp::kSampleRate;
        phase += step;
        const float cutoff = cutoffFrom * std::pow(cutoffTo / cutoffFrom, x);
        // The square runs 0.5 percent sharp of the saw, so the two drift in and out of step and
        // thicken the tone. phase is left to grow past 1; wrapping it would make phase * 1.005
        // jump at each wrap.
        return filter.Low(Dsp::SawBl(phase, step) * 0.5f + Dsp::SquareBl(phase * 1.005f, step) * 0.3f, cutoff,
                          0.7f);
    });
}

}  // namespace

Buffer Coin() {
    Buffer out = Beep(987.8f, 0.09f, 0.2f);
    // The higher beep enters 10 ms before the 0.09 s first one ends, which leaves no gap between
    // them.
    Dsp::MixInto(out, Beep(1318.5f, 0.55f, 0.45f), Dsp::Samples(0.08f), 1.0f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer Heals() {
    // A rising major arpeggio with a sparkle on top.
    Buffer out;
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int n = 0; n < 4; ++n) {
        // out starts empty, so this relies on MixInto growing it to hold each note. The notes C5,
        // E5, G5 and C6 start 70 ms apart and ring for 0.5 s, so they pile up into a chord.
        Dsp::MixInto(out, Chime(Dsp::MidiToHz(notes[n]), 0.5f, 0.6f), Dsp::Samples(0.07f * n), 0.6f);
    }
    Dsp::Noise noise(601);
    for (int sparkle = 0; sparkle < 10; ++sparkle) {
        Dsp::MixInto(out, Kit::Ring({{noise.Uniform(3500.0f, 7000.0f), 1.0f, 0.08f}}, 0.1f),
                     Dsp::Samples(0.15f + noise.Uniform(0.0f, 0.4f)), 0.08f);
    }
    out = Dsp::Reverb(out, 0.5f, 0.4f, 0.25f, 11);
    // The reverb result is set to a fixed 0.85 s before the fade. In the other order the ramp
    // could be cut away, leaving a click at the new end.
    out.resize(static_cast<size_t>(Dsp::Samples(0.85f)), 0.0f);
    Dsp::FadeOut(out, 0.15f);
    return out;
}

Buffer HealthPickup() {
    Buffer out = Chime(Dsp::MidiToHz(79.0f), 0.2f, 0.4f);
    Dsp::MixInto(out, Chime(Dsp::MidiToHz(86.0f), 0.35f, 0.4f), Dsp::Samples(0.06f), 0.9f);
    Dsp::MixInto(out, Kit::NoiseBurst(611, Band::High, 6000.0f, 8000.0f, 0.005f, 0.1f), 0, 0.15f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer BloodSplosion() {
    // A body bursting: a wet boom, a spray, then drips.
    Buffer out = Kit::Thump(110.0f, 40.0f, 0.15f, 0.3f, 0.002f);
    Dsp::Scale(out, 1.2f);
    Dsp::Noise noise(621);
    Dsp::Svf wet;
    float grain = 1.0f;
    Buffer splatter = Kit::Render(0.5f, [&](float t, int i) {
        // A new grain every 240 samples, about 5.4 ms at 44.1 kHz, sets both the colour and the
        // loudness of the noise: 0.2 gives a quiet 780 Hz, 1.0 a loud 1500 Hz. Index 0 passes the
        // test, so the initial value is replaced before use.
        if (i % 240 == 0) {
            grain = noise.Uniform(0.2f, 1.0f);
        }
        return wet.Band(noise.White(), 600.0f + 900.0f * grain, 0.55f) * grain *
               Dsp::AttackDecay(t, 0.004f, 0.42f);
    });
    Dsp::MixInto(out, splatter, 0, 1.8f);
    Dsp::MixInto(out, Kit::NoiseBurst(623, Band::High, 3000.0f, 1500.0f, 0.01f, 0.25f), Dsp::Samples(0.01f),
                 0.4f);
    for (int drip = 0; drip < 6; ++drip) {
        const float hz = noise.Uniform(500.0f, 900.0f);
        float phase = 0.0f;
        Buffer blip = Kit::Render(0.04f, [&](float t, int) {
            phase += hz * (1.0f + 12.0f * t) / Dsp::kSampleRate;
            return Dsp::Sine(phase) * Dsp::AttackDecay(t, 0.002f, 0.035f);
        });
        // Drips start between 0.3 and 0.7 s and last 0.04 s, so the latest ends by 0.74 s, inside
        // the 0.8 s kept below.
        Dsp::MixInto(out, blip, Dsp::Samples(0.3f + noise.Uniform(0.0f, 0.4f)), noise.Uniform(0.1f, 0.25f));
    }
    Dsp::SoftClip(out, 1.5f);
    out.resize(static_cast<size_t>(Dsp::Samples(0.8f)), 0.0f);
    Dsp::FadeOut(out, 0.1f);
    return out;
}

Buffer BloodTransfusion() {
    // Life flowing back: bubbles rising over a warm tone that climbs a fifth.
    Dsp::Svf warm;
    float phase = 0.0f;
    Buffer out = Kit::Render(1.0f, [&](float t, int) {
        // The glide is linear in semitones, from A3 to E4 (220 to about 330 Hz) over 0.6 s; min
        // then holds the top note.
        phase += Dsp::MidiToHz(57.0f + 7.0f * std::min(1.0f, t / 0.6f)) / Dsp::kSampleRate;
        const float tone = warm.Low(Dsp::Saw(phase) + 0.5f * Dsp::Saw(phase * 2.003f), 1200.0f, 0.3f);
        return tone * Dsp::Attack(t, 0.15f) * (t > 0.7f ? (1.0f - t) / 0.3f : 1.0f) * 0.35f;
    });
    Dsp::Noise noise(631);
    for (int bubble = 0; bubble < 18; ++bubble) {
        const float at = noise.Uniform(0.0f, 0.8f);
        // Later bubbles are higher, following the tone: at 0 s hz lies between 400 and 700, at 0.8
        // s between 1120 and 1420.
        const float hz = 400.0f + 900.0f * at + noise.Uniform(0.0f, 300.0f);
        float bubblePhase = 0.0f;
        Buffer blip = Kit::Render(0.05f, [&](float t, int) {
            bubblePhase += hz * (1.0f + 10.0f * t) / Dsp::kSampleRate;
            return Dsp::Sine(bubblePhase) * Dsp::AttackDecay(t, 0.003f, 0.045f);
        });
        Dsp::MixInto(out, blip, Dsp::Samples(at), noise.Uniform(0.12f, 0.3f));
    }
    out = Dsp::Reverb(out, 0.5f, 0.5f, 0.2f, 13);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer ChainLightning() {
    // Three arcs jumping from foe to foe, each weaker: a buzzing, leaping spark with crackle.
    Buffer out;
    Dsp::Noise noise(641);
    for (int arc = 0; arc < 3; ++arc) {
        Dsp::Svf zap;
        float phase = 0.0f;
        float hz = 200.0f;
        // The arcs last 0.28, 0.23 and 0.18 s but start only 0.17 s apart, so each begins before
        // the previous one has ended.
        const float seconds = 0.28f - 0.05f * arc;
        Buffer strike = Kit::Render(seconds, [&](float t, int i) {
            if (i % 400 == 0) {
                hz = noise.Uniform(90.0f, 600.0f);
            }
            phase += hz / Dsp::kSampleRate;
            const float buzz = Dsp::Saw(phase) + 0.6f * Dsp::Square(phase * 3.01f);
            // The second draw gates the first: above 0.7 the sample passes at full level,
            // otherwise at 0.15, which turns steady hiss into scattered spikes.
            const float crackle = noise.White() * (noise.White() > 0.7f ? 1.0f : 0.15f);
            return zap.High(buzz * 0.6f + crackle, 800.0f, 0.3f) * Dsp::AttackDecay(t, 0.002f, seconds);
        });
        Dsp::MixInto(out, Kit::Click(650 + static_cast<uint32_t>(arc), 0.004f, 1500.0f),
                     Dsp::Samples(0.17f * arc), 1.0f);
        Dsp::MixInto(out, strike, Dsp::Samples(0.17f * arc), 1.0f - 0.25f * arc);
    }
    Dsp::SoftClip(out, 1.5f);
    out.resize(static_cast<size_t>(Dsp::Samples(0.75f)), 0.0f);
    Dsp::FadeOut(out, 0.08f);
    return out;
}

Buffer DeadShield() {
    // The shield shatters like glass and its power drains away.
    Buffer out = Kit::NoiseBurst(661, Band::High, 3000.0f, 5000.0f, 0.001f, 0.12f, 0.2f);
    Dsp::Noise noise(663);
    for (int shard = 0; shard < 22; ++shard) {
        const float hz = noise.Uniform(2200.0f, 7500.0f);
        // The overtone at 1.47 times hz is no harmonic, so a shard sounds like glass rather than a
        // musical note.
        Dsp::MixInto(out, Kit::Ring({{hz, 1.0f, 0.09f}, {hz * 1.47f, 0.4f, 0.06f}}, 0.12f),
                     Dsp::Samples(noise.Uniform(0.0f, 0.3f)), noise.Uniform(0.06f, 0.18f));
    }
    Buffer drain = Sweep(900.0f, 70.0f, 0.75f, 4000.0f, 200.0f);
    for (size_t i = 0; i < drain.size(); ++i) {
        // Sweep has no envelope of its own. The decay is applied to drain alone, before mixing, so
        // the shards keep their level.
        drain[i] *= Dsp::ExpDecay(static_cast<float>(i) / Dsp::kSampleRate, 0.8f);
    }
    Dsp::MixInto(out, drain, Dsp::Samples(0.02f), 0.7f);
    Dsp::FadeOut(out, 0.08f);
    return out;
}

Buffer ShieldFull() {
    // Power climbing, then a bright chord: the shield is back.
    Buffer out = Sweep(180.0f, 1100.0f, 0.45f, 400.0f, 6000.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] *= Dsp::Attack(static_cast<float>(i) / Dsp::kSampleRate, 0.4f) * 0.6f;
    }
    const float chord[] = {76.0f, 80.0f, 83.0f, 88.0f};
    for (const float note : chord) {
        // The E major chord enters at 0.42 s, just before the 0.45 s sweep stops at its loudest,
        // and covers that abrupt end.
        Dsp::MixInto(out, Chime(Dsp::MidiToHz(note), 0.4f, 0.3f), Dsp::Samples(0.42f), 0.35f);
    }
    out = Dsp::Reverb(out, 0.4f, 0.4f, 0.2f, 15);
    out.resize(static_cast<size_t>(Dsp::Samples(0.85f)), 0.0f);
    Dsp::FadeOut(out, 0.12f);
    return out;
}

Buffer Allure() {
    // Jane's charm: a sighing breath, a harp run upwards and a sweet, wavering chord.
    Buffer out;
    const float run[] = {69.0f, 72.0f, 76.0f, 79.0f, 81.0f, 84.0f, 88.0f};
    for (int n = 0; n < 7; ++n) {
        Dsp::MixInto(out, Chime(Dsp::MidiToHz(run[n]), 0.7f, 0.25f), Dsp::Samples(0.06f * n), 0.3f);
    }
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Buffer chord = Kit::Render(1.3f, [&](float t, int) {
        // One vibrato factor, 0.6 percent either way, drives all three voices, so they waver
        // together and the intervals between them stay fixed.
        const float vibrato = 1.0f + 0.006f * Dsp::Sine(t * 5.5f);
        a += Dsp::MidiToHz(69.0f) * vibrato / Dsp::kSampleRate;
        b += Dsp::MidiToHz(73.0f) * vibrato / Dsp::kSampleRate;
        c += Dsp::MidiToHz(76.0f) * vibrato / Dsp::kSampleRate;
        return (Dsp::Sine(a) + Dsp::Sine(b) + Dsp::Sine(c)) * Dsp::Attack(t, 0.3f) *
               (t > 0.8f ? (1.3f - t) / 0.5f : 1.0f);
    });
    Dsp::MixInto(out, chord, Dsp::Samples(0.1f), 0.22f);
    Buffer breath = Kit::NoiseBurst(671, Band::Band, 900.0f, 1600.0f, 0.35f, 0.5f, 0.5f);
    Dsp::MixInto(out, breath, 0, 0.35f);
    out = Dsp::Reverb(out, 0.7f, 0.4f, 0.35f, 17);
    out.resize(static_cast<size_t>(Dsp::Samples(1.5f)), 0.0f);
    Dsp::FadeOut(out, 0.3f);
    return out;
}

Buffer Geiger() {
    // Radiation: the counter's clicks come faster as it reads a hot spot, then ease off.
    const float seconds = 1.6f;
    Buffer out(static_cast<size_t>(Dsp::Samples(seconds)), 0.0f);
    Dsp::Noise noise(681);
    float t = 0.0f;
    for (int click = 0; t < seconds - 0.01f; ++click) {
        Buffer tick = Kit::Click(700 + static_cast<uint32_t>(click), 0.0015f, 3000.0f);
        Dsp::MixInto(tick, Kit::Ring({{3100.0f, 0.5f, 0.004f}}, 0.006f), 0, 0.6f);
        Dsp::MixInto(out, tick, Dsp::Samples(t), noise.Uniform(0.6f, 1.0f));
        const float rate = 12.0f + 55.0f * std::sin(Dsp::kPi * std::min(1.0f, t / seconds));
        // Gaps are random with a mean of 1 / rate, as in radioactive decay. The rate climbs from
        // 12 clicks a second to 67 at 0.8 s and back; a draw of 0.5 at the peak gives 0.693 / 67,
        // about 10 ms. The floor of 0.02 keeps log away from zero and caps a gap at 3.91 / rate.
        t += -std::log(std::max(0.02f, noise.Uniform(0.0f, 1.0f))) / rate;
    }
    // A click that starts close to the end can run past it, so the buffer is set back to exactly
    // 1.6 s.
    out.resize(static_cast<size_t>(Dsp::Samples(seconds)));
    return out;
}

}  // namespace Effects
