// Firearms and what bullets do: every gun has its own weight, from the pistol's dry crack
// (short, since the gatling gun fires it 25 times a second) to the sniper's long rolling report.
#include <cmath>

#include "Effects.h"
#include "Kit.h"

namespace Effects {
namespace {

using Kit::Band;

struct ShotShape {
    uint32_t seed;
    float crackHz;  // centre of the supersonic crack
    float crackDecay;
    float bodyHz;  // start of the muzzle thump's pitch glide
    float bodyDecay;
    float blastDecay;  // the low noise of the muzzle blast
    float tailDecay;   // room noise after the shot
    float bodyLevel;
};

Buffer Shot(const ShotShape& shape) {
    Buffer out;
    Dsp::MixInto(out, Kit::Click(shape.seed, 0.002f, 3000.0f), 0, 1.0f);
    Dsp::MixInto(out,
                 Kit::NoiseBurst(shape.seed + 1, Band::Band, shape.crackHz, shape.crackHz * 0.6f, 0.0005f,
                                 shape.crackDecay, 0.3f),
                 0, 1.6f);
    Dsp::MixInto(out, Kit::Thump(shape.bodyHz, shape.bodyHz * 0.35f, shape.bodyDecay * 0.6f, shape.bodyDecay),
                 0, shape.bodyLevel);
    Dsp::MixInto(out,
                 Kit::NoiseBurst(shape.seed + 2, Band::Low, 2500.0f, 300.0f, 0.001f, shape.blastDecay, 0.1f),
                 0, 1.4f);
    Dsp::MixInto(out,
                 Kit::NoiseBurst(shape.seed + 3, Band::Low, 1200.0f, 400.0f, 0.01f, shape.tailDecay, 0.0f),
                 Dsp::Samples(0.004f), 0.25f);
    return out;
}

const ShotShape kPistolShot{11, 2600.0f, 0.035f, 190.0f, 0.11f, 0.09f, 0.22f, 0.9f};

// Two metallic clicks of a pump or a bolt: a ringing snap followed by a duller clack.
Buffer Action(uint32_t seed, float snapHz, float clackHz, float gapSeconds) {
    Buffer out;
    Dsp::MixInto(out, Kit::Click(seed, 0.004f, 2500.0f), 0, 0.7f);
    Dsp::MixInto(
        out,
        Kit::Ring({{snapHz, 0.5f, 0.05f}, {snapHz * 1.63f, 0.3f, 0.04f}, {snapHz * 2.4f, 0.2f, 0.03f}},
                  0.08f),
        0, 0.6f);
    Dsp::MixInto(out, Kit::NoiseBurst(seed + 1, Band::Band, 1800.0f, 1200.0f, 0.01f, gapSeconds * 0.8f, 0.3f),
                 Dsp::Samples(0.006f), 0.35f);
    const int clack = Dsp::Samples(gapSeconds);
    Dsp::MixInto(out, Kit::Click(seed + 2, 0.005f, 1500.0f), clack, 0.8f);
    Dsp::MixInto(
        out,
        Kit::Ring({{clackHz, 0.6f, 0.06f}, {clackHz * 1.48f, 0.35f, 0.05f}, {clackHz * 2.9f, 0.2f, 0.03f}},
                  0.1f),
        clack, 0.6f);
    return out;
}

}  // namespace

Buffer Pistol() {
    Buffer out = Shot(kPistolShot);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer Shotgun() {
    Buffer out = Shot({21, 1800.0f, 0.06f, 120.0f, 0.28f, 0.35f, 0.55f, 1.2f});
    Dsp::MixInto(out, Kit::NoiseBurst(25, Band::Low, 600.0f, 120.0f, 0.005f, 0.45f, 0.1f), 0, 0.9f);
    Dsp::SoftClip(out, 1.6f);
    // The pump: back, then forward.
    Dsp::MixInto(out, Action(27, 2300.0f, 1500.0f, 0.13f), Dsp::Samples(0.62f), 0.22f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer Sniper() {
    Buffer shot = Shot({31, 3800.0f, 0.025f, 140.0f, 0.2f, 0.18f, 0.5f, 1.1f});
    Dsp::MixInto(shot, Kit::Click(35, 0.0015f, 5000.0f), 0, 1.0f);
    Dsp::SoftClip(shot, 1.8f);
    // The report rolls back from distant cliffs: darker, later, quieter echoes.
    Buffer out = shot;
    const float echoTimes[] = {0.21f, 0.47f, 0.83f, 1.26f};
    float level = 0.42f;
    for (size_t e = 0; e < 4; ++e) {
        Dsp::OnePole darken;
        Buffer echo = shot;
        for (float& sample : echo) {
            sample = darken.Low(sample, 1600.0f / static_cast<float>(e + 1));
        }
        Dsp::MixInto(out, echo, Dsp::Samples(echoTimes[e]), level);
        level *= 0.62f;
    }
    Dsp::MixInto(out, Kit::NoiseBurst(37, Band::Low, 500.0f, 90.0f, 0.05f, 1.6f, 0.0f), Dsp::Samples(0.03f),
                 0.22f);
    out = Dsp::Reverb(out, 0.75f, 0.5f, 0.3f, 3);
    out.resize(static_cast<size_t>(Dsp::Samples(2.1f)), 0.0f);
    Dsp::FadeOut(out, 0.4f);
    return out;
}

Buffer WallThud() {
    Buffer out = Kit::Thump(110.0f, 55.0f, 0.05f, 0.07f);
    Dsp::MixInto(out, Kit::NoiseBurst(41, Band::Low, 1400.0f, 300.0f, 0.001f, 0.05f, 0.2f), 0, 1.2f);
    Dsp::MixInto(out, Kit::Click(42, 0.003f, 1200.0f), 0, 0.5f);
    // Chips of stone and wood falling.
    Dsp::Noise noise(43);
    for (int chip = 0; chip < 5; ++chip) {
        const float at = noise.Uniform(0.03f, 0.17f);
        Dsp::MixInto(out, Kit::Ring({{noise.Uniform(2500.0f, 5200.0f), 1.0f, 0.012f}}, 0.02f),
                     Dsp::Samples(at), noise.Uniform(0.05f, 0.14f));
    }
    out.resize(static_cast<size_t>(Dsp::Samples(0.22f)), 0.0f);
    Dsp::FadeOut(out, 0.03f);
    return out;
}

Buffer Gunfire() {
    Buffer out;
    const float times[] = {0.0f, 0.19f, 0.41f};
    for (int shot = 0; shot < 3; ++shot) {
        ShotShape shape = kPistolShot;
        shape.seed = 51 + 10 * static_cast<uint32_t>(shot);
        shape.bodyHz *= 1.0f - 0.06f * shot;
        Dsp::MixInto(out, Shot(shape), Dsp::Samples(times[shot]), 1.0f - 0.08f * shot);
    }
    out = Dsp::Reverb(out, 0.5f, 0.5f, 0.2f, 5);
    out.resize(static_cast<size_t>(Dsp::Samples(0.95f)), 0.0f);
    Dsp::FadeOut(out, 0.25f);
    return out;
}

Buffer CritShot() {
    Buffer out = Kit::Thump(160.0f, 50.0f, 0.08f, 0.14f);
    Dsp::MixInto(out, Kit::NoiseBurst(61, Band::Low, 3000.0f, 500.0f, 0.0005f, 0.08f, 0.2f), 0, 1.2f);
    Dsp::MixInto(out, Kit::Click(62, 0.003f, 2500.0f), 0, 0.9f);
    // A bright ring on top says "that one counted".
    Dsp::MixInto(
        out,
        Kit::Ring(
            {{2093.0f, 0.5f, 0.35f}, {3320.0f, 0.3f, 0.25f}, {5240.0f, 0.18f, 0.15f}, {4186.0f, 0.15f, 0.3f}},
            0.45f),
        Dsp::Samples(0.006f), 0.55f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

Buffer TrickShot() {
    ShotShape shape = kPistolShot;
    shape.seed = 71;
    Buffer out = Shot(shape);
    Dsp::Scale(out, 0.7f);
    // The ricochet: a bullet whining off stone, falling in pitch and wobbling as it tumbles.
    const float start = 0.05f;
    float phase = 0.0f;
    Buffer whine = Kit::Render(0.75f, [&](float t, int) {
        const float hz = 3400.0f * std::pow(1300.0f / 3400.0f, std::min(1.0f, t / 0.6f)) *
                         (1.0f + 0.012f * Dsp::Sine(t * 37.0f));
        phase += hz / Dsp::kSampleRate;
        return (Dsp::Sine(phase) + 0.25f * Dsp::Sine(2.0f * phase)) * Dsp::AttackDecay(t, 0.01f, 0.7f);
    });
    Dsp::MixInto(out, whine, Dsp::Samples(start), 0.45f);
    Dsp::MixInto(out, Kit::Click(73, 0.003f, 3000.0f), Dsp::Samples(start), 0.6f);
    Dsp::FadeOut(out, 0.08f);
    return out;
}

Buffer BulletStormLoop() {
    const float loopSeconds = 2.5f;
    const int loop = Dsp::Samples(loopSeconds);
    Dsp::Noise noise(81);
    Buffer out;
    // Three guns emptying at once, each at its own cadence; shots near the end ring over the seam.
    const float intervals[] = {0.083f, 0.119f, 0.147f};
    for (int gun = 0; gun < 3; ++gun) {
        for (float at = 0.02f * gun; at < loopSeconds; at += intervals[gun] * noise.Uniform(0.9f, 1.1f)) {
            ShotShape shape = kPistolShot;
            shape.seed = 100 + static_cast<uint32_t>(noise.Below(1000));
            shape.bodyHz *= noise.Uniform(0.8f, 1.25f);
            shape.crackHz *= noise.Uniform(0.85f, 1.2f);
            shape.tailDecay = 0.12f;
            Dsp::MixInto(out, Shot(shape), Dsp::Samples(at), noise.Uniform(0.45f, 0.8f));
        }
    }
    // Now and then a round whizzes past.
    for (int whiz = 0; whiz < 5; ++whiz) {
        const float at = noise.Uniform(0.0f, loopSeconds);
        Dsp::MixInto(out, Kit::Whoosh(200 + whiz, 0.16f, 2500.0f, 6000.0f, 0.06f, 0.7f), Dsp::Samples(at),
                     0.25f);
    }
    Dsp::WrapLoop(out, loop);
    return out;
}

Buffer BuzzsawLauncher() {
    Buffer out = Kit::Thump(130.0f, 70.0f, 0.04f, 0.08f);
    Dsp::MixInto(out, Kit::NoiseBurst(91, Band::Band, 900.0f, 600.0f, 0.001f, 0.05f, 0.4f), 0, 1.0f);
    // The blade spins away: a metallic whir whose teeth buzz, falling in pitch as it leaves.
    float spin = 0.0f;
    float ring = 0.0f;
    Dsp::Noise noise(93);
    Buffer whir = Kit::Render(0.6f, [&](float t, int) {
        const float away = std::min(1.0f, t / 0.55f);
        spin += (95.0f - 25.0f * away) / Dsp::kSampleRate;
        ring += (1500.0f - 500.0f * away) / Dsp::kSampleRate;
        const float teeth = 0.5f + 0.5f * Dsp::Square(spin * 6.0f, 0.3f);
        const float metal = 0.6f * Dsp::Sine(ring) + 0.3f * Dsp::Sine(ring * 1.51f) + 0.15f * noise.White();
        return metal * teeth * Dsp::AttackDecay(t, 0.02f, 0.55f);
    });
    Dsp::MixInto(out, whir, Dsp::Samples(0.01f), 0.5f);
    Dsp::FadeOut(out, 0.08f);
    return out;
}

Buffer RifleReload() {
    Buffer out;
    Dsp::MixInto(out, Action(101, 2900.0f, 1700.0f, 0.16f), 0, 1.0f);
    Dsp::MixInto(out, Action(105, 2500.0f, 1300.0f, 0.09f), Dsp::Samples(0.34f), 1.0f);
    out.resize(static_cast<size_t>(Dsp::Samples(0.65f)), 0.0f);
    Dsp::FadeOut(out, 0.05f);
    return out;
}

}  // namespace Effects
