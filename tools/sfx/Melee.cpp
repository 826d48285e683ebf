// Swings, stabs, bites, shoves and traps: air and flesh and iron.
#include <cmath>

#include "Effects.h"
#include "Kit.h"

namespace Effects {
namespace {
using Kit::Band;

// A wet, meaty hit: a low thump with a squelch of modulated mid noise.
Buffer FleshHit(uint32_t seed, float bodyHz, float seconds) {
    Buffer out = Kit::Thump(bodyHz, bodyHz * 0.5f, seconds * 0.5f, seconds);
    Dsp::Noise noise(seed);
    Dsp::Svf filter;
    float grain = 0.0f;
    Buffer squelch = Kit::Render(seconds, [&](float t, int i) {
        if (i % 300 == 0) {
            grain = noise.Uniform(0.3f, 1.0f);
        }
        return filter.Band(noise.White(), 700.0f + 500.0f * grain, 0.6f) * grain *
               Dsp::ExpDecay(t, seconds * 0.7f);
    });
    Dsp::MixInto(out, squelch, 0, 1.6f);
    return out;
}
}  // namespace

Buffer StickSwing() {
    Buffer out = Kit::Whoosh(201, 0.34f, 350.0f, 1300.0f, 0.13f, 0.55f);
    Dsp::FadeOut(out, 0.03f);
    return out;
}

Buffer KnifeSwing() {
    Buffer out = Kit::Whoosh(211, 0.26f, 1200.0f, 4200.0f, 0.08f, 0.6f);
    // The blade's edge sings faintly as it cuts the air.
    Dsp::MixInto(out, Kit::Ring({{6200.0f, 0.12f, 0.12f}, {7900.0f, 0.07f, 0.09f}}, 0.16f),
                 Dsp::Samples(0.05f), 0.5f);
    Dsp::FadeOut(out, 0.03f);
    return out;
}

Buffer KnifeStab() {
    Buffer out = Kit::Whoosh(221, 0.12f, 1500.0f, 3500.0f, 0.05f, 0.5f);
    Dsp::MixInto(out, FleshHit(223, 160.0f, 0.14f), Dsp::Samples(0.07f), 1.0f);
    Dsp::MixInto(out, Kit::Click(225, 0.003f, 1800.0f), Dsp::Samples(0.07f), 0.4f);
    Dsp::FadeOut(out, 0.03f);
    return out;
}

Buffer SledgeSwing() {
    // A heavy head moving slowly: low, broad air with a rumble under it.
    Buffer out = Kit::Whoosh(231, 0.7f, 140.0f, 520.0f, 0.32f, 0.45f);
    Buffer rumble = Kit::Whoosh(233, 0.7f, 60.0f, 160.0f, 0.34f, 0.3f);
    Dsp::MixInto(out, rumble, 0, 0.9f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer MutantSlash() {
    // Claws tearing: gritty noise chopped into shreds, over a short growl.
    Dsp::Noise noise(241);
    Dsp::Svf tear;
    float shred = 1.0f;
    Buffer out = Kit::Render(0.36f, [&](float t, int i) {
        if (i % 180 == 0) {
            shred = noise.Uniform(0.1f, 1.0f);
        }
        const float hz = 3200.0f - 2000.0f * std::min(1.0f, t / 0.3f);
        return tear.Band(noise.White(), hz, 0.4f) * shred * Dsp::AttackDecay(t, 0.01f, 0.3f);
    });
    float phase = 0.0f;
    Dsp::Svf throat;
    Buffer growl = Kit::Render(0.3f, [&](float t, int) {
        phase += (85.0f + 20.0f * Dsp::Sine(t * 23.0f)) / Dsp::kSampleRate;
        return throat.Low(Dsp::Saw(phase), 700.0f, 0.3f) * Dsp::AttackDecay(t, 0.02f, 0.28f);
    });
    Dsp::MixInto(out, growl, 0, 0.8f);
    Dsp::MixInto(out, FleshHit(243, 120.0f, 0.12f), Dsp::Samples(0.02f), 0.8f);
    Dsp::FadeOut(out, 0.03f);
    return out;
}

Buffer Knockback() {
    // A shove of force: a deep whump and the air it pushes.
    Buffer out = Kit::Thump(130.0f, 42.0f, 0.12f, 0.26f, 0.004f);
    Dsp::MixInto(out, Kit::NoiseBurst(251, Band::Low, 1100.0f, 250.0f, 0.008f, 0.28f, 0.3f), 0, 1.1f);
    Dsp::MixInto(out, Kit::Whoosh(253, 0.4f, 300.0f, 1200.0f, 0.06f, 0.4f), 0, 0.6f);
    Dsp::SoftClip(out, 1.5f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer BearTrap() {
    // Spring steel snaps shut: a hard click, the jaws' clang, the spring's wobble.
    Buffer out = Kit::Click(261, 0.004f, 1500.0f);
    Dsp::Scale(out, 1.2f);
    Dsp::MixInto(out,
                 Kit::Ring({{523.0f, 0.5f, 0.28f},
                            {1371.0f, 0.45f, 0.2f},
                            {2236.0f, 0.3f, 0.14f},
                            {3118.0f, 0.2f, 0.1f},
                            {887.0f, 0.3f, 0.22f}},
                           0.45f),
                 0, 0.7f);
    Dsp::MixInto(out, Kit::NoiseBurst(263, Band::Band, 2500.0f, 1500.0f, 0.0005f, 0.04f, 0.4f), 0, 1.0f);
    Dsp::MixInto(out, Kit::Thump(150.0f, 90.0f, 0.05f, 0.1f), 0, 0.6f);
    float phase = 0.0f;
    Buffer spring = Kit::Render(0.4f, [&](float t, int) {
        phase += (190.0f * (1.0f + 0.08f * Dsp::Sine(t * 14.0f))) / Dsp::kSampleRate;
        return Dsp::Triangle(phase) * Dsp::AttackDecay(t, 0.01f, 0.35f);
    });
    Dsp::MixInto(out, spring, Dsp::Samples(0.02f), 0.25f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer Pitfall() {
    // The ground gives way: crumbling dirt, a short fall, and a thud at the bottom.
    Buffer out = Kit::NoiseBurst(271, Band::Low, 900.0f, 400.0f, 0.03f, 0.3f, 0.2f);
    Dsp::Scale(out, 0.6f);
    float phase = 0.0f;
    Buffer fall = Kit::Render(0.38f, [&](float t, int) {
        phase += (1100.0f * std::pow(0.35f, t / 0.38f)) / Dsp::kSampleRate;
        return Dsp::Sine(phase) * Dsp::Attack(t, 0.03f) * (1.0f - t / 0.38f);
    });
    Dsp::MixInto(out, fall, Dsp::Samples(0.05f), 0.25f);
    Dsp::MixInto(out, Kit::Whoosh(273, 0.35f, 200.0f, 700.0f, 0.25f, 0.4f), Dsp::Samples(0.08f), 0.4f);
    const int landing = Dsp::Samples(0.43f);
    Dsp::MixInto(out, Kit::Thump(95.0f, 38.0f, 0.1f, 0.3f, 0.002f), landing, 1.0f);
    Dsp::MixInto(out, Kit::NoiseBurst(275, Band::Low, 1500.0f, 200.0f, 0.002f, 0.25f, 0.2f), landing, 1.0f);
    Dsp::Noise noise(277);
    for (int clod = 0; clod < 12; ++clod) {
        const float at = 0.45f + noise.Uniform(0.0f, 0.4f);
        Dsp::MixInto(out,
                     Kit::NoiseBurst(280 + clod, Band::Band, noise.Uniform(600.0f, 2000.0f), 400.0f, 0.001f,
                                     0.02f, 0.5f),
                     Dsp::Samples(at), noise.Uniform(0.1f, 0.3f) * (1.0f - (at - 0.45f) * 1.8f));
    }
    out.resize(static_cast<size_t>(Dsp::Samples(1.0f)), 0.0f);
    Dsp::FadeOut(out, 0.1f);
    return out;
}

}  // namespace Effects
