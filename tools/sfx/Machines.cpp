// Engines, beams, sirens, hooves and blasts: the long sounds of skills and big weapons.
#include <cmath>

#include "Effects.h"
#include "Kit.h"

namespace Effects {
namespace {
using Kit::Band;

// Slowly wandering noise, 0 … 1, for the flicker of flames and the waver of engines.
class Drift {
public:
    Drift(uint32_t seed, float hz) : noise(seed), hz(hz) {}
    // Low-passing removes most of the noise's swing, so the input is raised sixfold first. Each
    // call advances one sample, so `hz` holds only if Next runs once per output sample.
    float Next() { return 0.5f + 0.5f * smooth.Low(smoothFirst.Low(noise.White() * 6.0f, hz), hz); }

private:
    Dsp::Noise noise;
    Dsp::OnePole smoothFirst, smooth;
    float hz;
};

// A two-stroke engine: firing pulses at the engine rate plus the chain's rattle.
Buffer Engine(uint32_t seed, float seconds, float (*revsHz)(float t), float (*level)(float t)) {
    // `revsHz` and `level` are plain function pointers, so lambdas passed for them cannot capture
    // anything.
    Dsp::Noise noise(seed);
    Dsp::Svf body, chain;
    float phase = 0.0f;
    Buffer out = Kit::Render(seconds, [&](float t, int) {
        const float hz = revsHz(t);
        phase += hz / Dsp::kSampleRate;
        const float firing = Dsp::Square(phase, 0.28f) * 0.6f + Dsp::Saw(phase * 2.0f) * 0.4f;
        const float engine = body.Low(firing, 900.0f + hz * 8.0f, 0.4f);
        // Running the rattle off the firing phase locks the chain to the engine: at 42 Hz it
        // swells 168 times a second and quickens with the revs.
        const float rattle =
            chain.Band(noise.White(), 2800.0f, 0.5f) * (0.6f + 0.4f * Dsp::Sine(phase * 4.0f));
        // Level is applied before the saturation below, so quiet stretches are driven less hard
        // than loud ones.
        return (engine + 0.45f * rattle) * level(t);
    });
    Dsp::SoftClip(out, 2.2f);
    return out;
}

}  // namespace

Buffer FlamethrowerLoop() {
    const float loopSeconds = 4.0f;
    const float fadeSeconds = 0.4f;
    Dsp::Noise noise(401);
    Dsp::Svf roar, hiss, rumble;
    Drift flicker(403, 3.0f), gust(405, 0.7f);
    Buffer out = Kit::Render(loopSeconds + fadeSeconds, [&](float, int) {
        const float white = noise.White();
        const float f = flicker.Next();
        const float g = gust.Next();
        const float body = roar.Band(white, 280.0f + 250.0f * f, 0.35f) * (0.6f + 0.5f * g);
        const float air = hiss.Low(white, 2200.0f + 1500.0f * f, 0.1f) * 0.35f;
        const float low = rumble.Low(white, 90.0f, 0.3f) * 1.6f;
        return body + air + low;
    });
    // Crackles of burning fuel.
    for (int crackle = 0; crackle < 60; ++crackle) {
        // The 0.01 s margin keeps a 0.002 s click inside the 4.4 s rendering, so mixing it in does
        // not lengthen the buffer.
        const float at = noise.Uniform(0.0f, loopSeconds + fadeSeconds - 0.01f);
        Dsp::MixInto(out, Kit::Click(410 + static_cast<uint32_t>(crackle), 0.002f, 2500.0f), Dsp::Samples(at),
                     noise.Uniform(0.05f, 0.25f));
    }
    // Wrapping comes after the crackles, so those in the last 0.4 s are blended into the head
    // together with the flame.
    Dsp::WrapLoop(out, Dsp::Samples(loopSeconds), 1, Dsp::Samples(fadeSeconds));
    return out;
}

// Idles at 42 Hz for 0.35 s, climbs to 102 Hz by 0.6 s and holds; halfway up, at 0.475 s, it runs
// at 72 Hz. The fade from 1.45 s is written against the 1.6 s length, so the two must change
// together.
Buffer Chainsaw() {
    return Engine(
        421, 1.6f,
        [](float t) { return t < 0.35f ? 42.0f : 42.0f + 60.0f * std::min(1.0f, (t - 0.35f) / 0.25f); },
        [](float t) {
            return Dsp::Attack(t, 0.03f) * (t > 1.45f ? (1.6f - t) / 0.15f : 1.0f) *
                   (t < 0.35f ? 0.6f : 1.0f);
        });
}

Buffer Revving() {
    // Pull the throttle, hold, let it fall back: about the length of the swing.
    return Engine(
        431, 1.2f,
        [](float t) {
            const float up = std::min(1.0f, t / 0.3f);
            const float down = t > 0.8f ? std::min(1.0f, (t - 0.8f) / 0.4f) : 0.0f;
            // Full throttle gives 45 + 75 = 120 Hz. Letting go takes back 60% of the rise, so the
            // engine ends around 75 Hz, not at its starting 45. The sine sways this by up to 6 Hz.
            return 45.0f + 75.0f * up * (1.0f - 0.6f * down) + 6.0f * Dsp::Sine(t * 9.0f);
        },
        [](float t) {
            return Dsp::Attack(t, 0.02f) * (0.55f + 0.45f * std::min(1.0f, t / 0.3f)) *
                   (t > 1.05f ? (1.2f - t) / 0.15f : 1.0f);
        });
}

Buffer Laser(int tier) {
    // The beam lasts 4 s: a charge that rises into a steady, wobbling hum. The stronger tier
    // hums an octave lower, wobbles faster and crackles.
    const bool big = tier >= 3;
    const float seconds = 4.2f;
    const float baseHz = big ? 55.0f : 110.0f;
    const float wobbleHz = big ? 9.0f : 6.0f;
    Dsp::Noise noise(big ? 441 : 451);
    Dsp::Svf tone, sizzle;
    float a = 0.0f, b = 0.0f, c = 0.0f, charge = 0.0f;
    Buffer out = Kit::Render(seconds, [&](float t, int) {
        const float rise = std::min(1.0f, t / 0.35f);
        // Squaring the rise holds the charge low and then sweeps it up: 200 Hz at the start, 550
        // Hz at 0.175 s, 1600 Hz from 0.35 s. Its own fade ends at 0.5 s, while the beam is
        // already up.
        charge += (200.0f + 1400.0f * rise * rise) / Dsp::kSampleRate;
        const float chargeTone = Dsp::Sine(charge) * (t < 0.5f ? 1.0f - t / 0.5f : 0.0f) * 0.6f;
        a += baseHz / Dsp::kSampleRate;
        // The slight detune makes the two saws beat slowly, about 0.77 times a second at 110 Hz.
        b += baseHz * 1.007f / Dsp::kSampleRate;
        c += baseHz * 16.0f * (1.0f + 0.004f * Dsp::Sine(t * wobbleHz)) / Dsp::kSampleRate;
        const float wobble = 0.5f + 0.5f * Dsp::Sine(t * wobbleHz);
        const float step = baseHz / Dsp::kSampleRate;
        // The big beam adds a square at half the phase and half the step, an octave under the saws
        // at 27.5 Hz. The step must be halved too, as it describes the phase increment.
        const float hum = tone.Low(Dsp::SawBl(a, step) + Dsp::SawBl(b, step) +
                                       (big ? 0.7f * Dsp::SquareBl(a * 0.5f, step * 0.5f) : 0.0f),
                                   700.0f + 1200.0f * wobble, 0.6f);
        const float shimmer = Dsp::Sine(c) * (0.25f + 0.15f * wobble);
        // White noise is uniform over -1 to 1, so about 4% of samples pass at full level and the
        // rest at a tenth, which gives sparse sparks over a faint hiss.
        const float crackle =
            big ? sizzle.High(noise.White(), 4000.0f) * (noise.White() > 0.92f ? 1.0f : 0.1f) : 0.0f;
        const float level =
            Dsp::Attack(t - 0.12f, 0.25f) * (t > seconds - 0.35f ? (seconds - t) / 0.35f : 1.0f);
        return chargeTone + (0.5f * hum + shimmer + 0.5f * crackle) * level;
    });
    if (big) {
        Dsp::SoftClip(out, 1.8f);
    }
    return out;
}

Buffer AmbulanceLoop() {
    // A wailing siren over a laboured engine. The wail's period divides the loop and its
    // phase comes round to a whole number of cycles, so the tone needs no crossfade.
    const float loopSeconds = 3.0f;
    const float fadeSeconds = 0.3f;
    const int loop = Dsp::Samples(loopSeconds);
    Dsp::Svf horn;
    // A double, because float rounding summed over 132300 samples could push the phase off its
    // whole-cycle finish and break the seam.
    double phase = 0.0;
    Buffer siren(static_cast<size_t>(loop));
    for (int pass = 0; pass < 2; ++pass) {  // the first pass settles the filter's state
        // Restarting the phase feeds the horn the same input in both passes. The filter state
        // alone carries over, so the second pass, which overwrites the first, begins where the
        // loop's end leaves the filter.
        phase = 0.0;
        for (int i = 0; i < loop; ++i) {
            const double t = static_cast<double>(i) / Dsp::kSampleRate;
            // f(t) = 720 + 480 * (1 - cos(2 pi t / 1.5)) / 2: its integral over 3 s is 2880 cycles.
            const double hz = 720.0 + 240.0 * (1.0 - std::cos(2.0 * Dsp::kPi * t / 1.5));
            phase += hz / Dsp::kSampleRate;
            const float p = static_cast<float>(phase - std::floor(phase));
            const float step = static_cast<float>(hz / Dsp::kSampleRate);
            siren[i] = horn.Band(0.6f * Dsp::Triangle(p) + 0.4f * Dsp::SquareBl(p, step),
                                 static_cast<float>(hz) * 1.5f, 0.5f);
        }
    }
    Dsp::Noise noise(461);
    Dsp::Svf rumble;
    Drift labour(463, 2.0f);
    Buffer engine = Kit::Render(loopSeconds + fadeSeconds, [&](float t, int) {
        // 28 chugs a second make 84 whole ones in 3 s, so the tail blended into the head pulses in
        // step with it.
        const float chug = 0.6f + 0.4f * Dsp::Sine(t * 28.0f);
        return rumble.Low(noise.White(), 180.0f + 60.0f * labour.Next(), 0.5f) * chug * 1.4f;
    });
    // The noisy engine needs the crossfade, the siren does not. Wrapping first brings the engine
    // to the siren's length, so the two then mix sample for sample.
    Dsp::WrapLoop(engine, loop, 1, Dsp::Samples(fadeSeconds));
    Dsp::MixInto(engine, siren, 0, 0.9f);
    return engine;
}

Buffer StampedeLoop() {
    // A herd at full gallop: each beast beats a three-hoof gallop (ta-ta-DUM) every 0.375 s,
    // which divides the 3 s loop; hoof falls past the end ring over the start.
    const float loopSeconds = 3.0f;
    const int loop = Dsp::Samples(loopSeconds);
    Dsp::Noise noise(471);
    Buffer out;
    const float gallop = 0.375f;
    for (int beast = 0; beast < 6; ++beast) {
        const float offset = noise.Uniform(0.0f, gallop);
        const float weight = noise.Uniform(0.6f, 1.0f);
        // Starting below one gallop and stopping at 3 s gives each beast eight strides, spaced
        // evenly across the seam as well.
        for (float at = offset; at < loopSeconds; at += gallop) {
            const float hooves[] = {0.0f, 0.07f, 0.16f};
            for (int h = 0; h < 3; ++h) {
                const float when = at + hooves[h] + noise.Uniform(-0.01f, 0.01f);
                Buffer hoof = Kit::Thump(noise.Uniform(80.0f, 120.0f), 45.0f, 0.03f, 0.07f, 0.001f);
                Dsp::MixInto(hoof,
                             Kit::NoiseBurst(480 + static_cast<uint32_t>(noise.Below(500)), Band::Low,
                                             1400.0f, 500.0f, 0.001f, 0.04f, 0.3f),
                             0, 0.8f);
                Dsp::MixInto(out, hoof, Dsp::Samples(when), weight * (h == 2 ? 1.0f : 0.65f));
            }
        }
    }
    // The ground shaking under them.
    const float fadeSeconds = 0.3f;
    Dsp::Svf ground;
    Buffer rumble = Kit::Render(loopSeconds + fadeSeconds,
                                [&](float, int) { return ground.Low(noise.White(), 110.0f, 0.4f) * 0.9f; });
    Dsp::WrapLoop(rumble, loop, 1, Dsp::Samples(fadeSeconds));
    // Hoof falls are separate hits, so their overhang is simply added over the start. The rumble
    // is continuous noise and needs its 0.3 s crossfade. Both are cut to the same length before
    // they are mixed.
    Dsp::WrapLoop(out, loop);
    Dsp::MixInto(out, rumble, 0, 1.0f);
    return out;
}

Buffer Mortar() {
    Buffer out = Kit::Click(491, 0.004f, 1500.0f);
    Dsp::MixInto(out, Kit::Thump(95.0f, 32.0f, 0.25f, 0.7f, 0.002f), 0, 1.3f);
    Dsp::MixInto(out, Kit::NoiseBurst(493, Band::Low, 4000.0f, 150.0f, 0.002f, 0.9f, 0.2f), 0, 1.5f);
    Dsp::MixInto(out, Kit::NoiseBurst(495, Band::Band, 1500.0f, 500.0f, 0.001f, 0.15f, 0.3f), 0, 1.0f);
    // Saturating before the debris is added keeps the small stones from being squashed along with
    // the blast.
    Dsp::SoftClip(out, 2.0f);
    // Debris raining back down.
    Dsp::Noise noise(497);
    for (int stone = 0; stone < 25; ++stone) {
        // Later stones are quieter: the level factor falls from about 1.03 at 0.25 s to about 0.4
        // at 1.15 s.
        const float at = 0.25f + noise.Uniform(0.0f, 0.9f);
        Dsp::MixInto(out,
                     Kit::NoiseBurst(500 + static_cast<uint32_t>(stone), Band::Band,
                                     noise.Uniform(900.0f, 3500.0f), 700.0f, 0.001f, 0.025f, 0.5f),
                     Dsp::Samples(at), noise.Uniform(0.04f, 0.16f) * (1.2f - at * 0.7f));
    }
    out = Dsp::Reverb(out, 0.6f, 0.5f, 0.2f, 7);
    // The length is fixed before the fade, so the fade ends on the final sample; cutting
    // afterwards could leave a step.
    out.resize(static_cast<size_t>(Dsp::Samples(1.6f)), 0.0f);
    Dsp::FadeOut(out, 0.3f);
    return out;
}

Buffer Nuke() {
    // The flash, a blast that hits the chest, then a long rolling rumble.
    Buffer out = Kit::Click(511, 0.006f, 1000.0f);
    Dsp::MixInto(out, Kit::Thump(70.0f, 24.0f, 0.8f, 1.8f, 0.004f), 0, 1.6f);
    Dsp::MixInto(out, Kit::NoiseBurst(513, Band::Low, 6000.0f, 120.0f, 0.003f, 1.6f, 0.2f), 0, 2.0f);
    Dsp::Noise noise(515);
    Dsp::Svf roll;
    Drift surge(517, 1.5f);
    Buffer rumble = Kit::Render(4.6f, [&](float t, int) {
        // The cutoff darkens the rumble as it rolls away: 1020 Hz at first, about 451 Hz after 1.5
        // s, settling towards 120 Hz.
        const float cutoff = 900.0f * std::exp(-t / 1.5f) + 120.0f;
        return roll.Low(noise.White(), cutoff, 0.3f) * (0.4f + 0.9f * surge.Next()) *
               Dsp::AttackDecay(t, 0.15f, 4.3f);
    });
    Dsp::MixInto(out, rumble, Dsp::Samples(0.05f), 2.2f);
    // Unlike the mortar's debris, the rumble goes through the saturation with the blast, so the
    // layers press against each other. Reverb follows, so the room's echoes are not distorted
    // themselves.
    Dsp::SoftClip(out, 2.5f);
    out = Dsp::Reverb(out, 0.85f, 0.6f, 0.25f, 9);
    out.resize(static_cast<size_t>(Dsp::Samples(4.8f)), 0.0f);
    Dsp::FadeOut(out, 0.8f);
    return out;
}

}  // namespace Effects
