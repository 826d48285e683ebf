// Human and mutant mouths: grunts from a glottal buzz shaped by vowel formants, and spit.
#include <algorithm>
#include <cmath>

#include "Effects.h"
#include "Kit.h"

namespace Effects {
namespace {

struct Vowel {
    float f1, f2, f3;
};

struct GruntShape {
    uint32_t seed;
    float seconds;
    float startHz, endHz;  // the voice's pitch falls through the grunt
    Vowel from, to;        // formants glide from one vowel towards another
    float roughness;       // 0 … 1: jitter and a sub-harmonic rasp
    float breath;          // level of the breathy noise
};

Buffer Grunt(const GruntShape& shape) {
    Dsp::Noise noise(shape.seed);
    Dsp::Svf formant1, formant2, formant3, tilt, breathFilter;
    float phase = 0.0f;
    float jitter = 0.0f;
    Buffer out = Kit::Render(shape.seconds, [&](float t, int i) {
        const float x = t / shape.seconds;
        if (i % 200 == 0) {
            jitter = noise.Uniform(-1.0f, 1.0f) * 0.04f * shape.roughness;
        }
        const float hz = (shape.startHz + (shape.endHz - shape.startHz) * x) * (1.0f + jitter);
        phase += hz / Dsp::kSampleRate;
        // A glottal pulse: a sawtooth softened into a falling tilt, rasp from every other cycle.
        const float rasp = 1.0f - shape.roughness * 0.5f * (static_cast<int>(phase) % 2);
        const float source = tilt.Low(Dsp::Saw(phase) * rasp, 1800.0f, 0.1f) +
                             shape.breath * breathFilter.High(noise.White(), 1000.0f);
        const float f1 = shape.from.f1 + (shape.to.f1 - shape.from.f1) * x;
        const float f2 = shape.from.f2 + (shape.to.f2 - shape.from.f2) * x;
        const float f3 = shape.from.f3 + (shape.to.f3 - shape.from.f3) * x;
        const float voice = 1.0f * formant1.Band(source, f1, 0.88f) +
                            0.6f * formant2.Band(source, f2, 0.92f) + 0.3f * formant3.Band(source, f3, 0.94f);
        // A sharp onset (the throat closing) and a quick trail-off.
        const float level = Dsp::Attack(t, 0.018f) * (x < 0.45f ? 1.0f : std::exp(-5.0f * (x - 0.45f)));
        return voice * level;
    });
    Dsp::FadeOut(out, 0.03f);
    return out;
}

}  // namespace

Buffer Grunt(int variant) {
    const Vowel uh{640.0f, 1190.0f, 2390.0f};
    const Vowel oh{450.0f, 800.0f, 2600.0f};
    const Vowel ah{760.0f, 1200.0f, 2500.0f};
    const Vowel mm{300.0f, 1000.0f, 2300.0f};
    switch (variant) {
        case 1:  // a short "hngh!"
            return Grunt({301, 0.26f, 135.0f, 95.0f, uh, mm, 0.55f, 0.15f});
        case 2:  // winded "oof"
            return Grunt({311, 0.3f, 120.0f, 85.0f, oh, uh, 0.4f, 0.35f});
        default:  // pained "agh"
            return Grunt({321, 0.36f, 158.0f, 108.0f, ah, uh, 0.7f, 0.2f});
    }
}

Buffer Spit() {
    // "Ptoo": a lip burst, a wet spray, and a few bubbles of something glowing.
    Buffer out = Kit::NoiseBurst(331, Kit::Band::Low, 900.0f, 400.0f, 0.002f, 0.03f, 0.3f);
    Dsp::Scale(out, 1.4f);
    Dsp::MixInto(out, Kit::NoiseBurst(333, Kit::Band::Band, 3500.0f, 2200.0f, 0.01f, 0.22f, 0.3f),
                 Dsp::Samples(0.02f), 1.2f);
    Dsp::Noise noise(335);
    for (int bubble = 0; bubble < 7; ++bubble) {
        const float at = noise.Uniform(0.03f, 0.28f);
        const float hz = noise.Uniform(500.0f, 1300.0f);
        float phase = 0.0f;
        Buffer blip = Kit::Render(0.03f, [&](float t, int) {
            phase += hz * (1.0f + 8.0f * t) / Dsp::kSampleRate;
            return Dsp::Sine(phase) * Dsp::AttackDecay(t, 0.002f, 0.025f);
        });
        Dsp::MixInto(out, blip, Dsp::Samples(at), noise.Uniform(0.15f, 0.35f));
    }
    out.resize(static_cast<size_t>(Dsp::Samples(0.38f)), 0.0f);
    Dsp::FadeOut(out, 0.04f);
    return out;
}

}  // namespace Effects
