// What flies: bullets, saw blades and mutant spit. The game draws them small (bullets at
// 0.175 × 0.25, blades at 0.25, spit at 0.5) with nearest-pixel sampling, so their shapes
// are built from bands several pixels wide that survive the shrinking.
#include <cmath>

#include "PartPainter.h"
#include "Pickups.h"

using namespace Palette;

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// A tracer round, tip to the left: turned a quarter turn by the game, the tip leads.
Image PaintBullet() {
    Image bullet(64, 24);
    bullet.FillEllipse(32, 12, 31, 11, Rust);
    bullet.FillEllipse(28, 12, 26, 8, Clay);
    bullet.FillEllipse(22, 12, 19, 6, Ember);
    bullet.FillEllipse(14, 12, 12, 5, Bleached);
    bullet.FillEllipse(9, 11, 6, 3, White);
    return bullet;
}

// A circular saw blade: sixteen hooked teeth round a steel disc, a hub and three cut-outs.
Image PaintBuzzsaw() {
    PartPainter p(128, 128);
    PartPainter::Points teeth;
    constexpr int kTeeth = 16;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = float(i) * 2.0f * kPi / float(kTeeth);
        const float step = 2.0f * kPi / float(kTeeth);
        teeth.push_back({64 + 50 * std::cos(a), 64 + 50 * std::sin(a)});
        teeth.push_back({64 + 62 * std::cos(a + step * 0.15f), 64 + 62 * std::sin(a + step * 0.15f)});
        teeth.push_back({64 + 52 * std::cos(a + step * 0.7f), 64 + 52 * std::sin(a + step * 0.7f)});
    }
    p.Polygon(teeth, Tone{Haze, Sky, Steel});
    p.Ellipse(64, 64, 48, 48, Tone{Sky, Steel, Slate});
    p.Ellipse(64, 64, 40, 40, Tone{Haze, Sky, Steel});
    Image& canvas = p.Canvas();
    // Three kidney cut-outs, dark through the blade.
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0f * kPi / 3.0f - kPi / 2.0f;
        for (float t = -0.35f; t <= 0.35f; t += 0.02f) {
            canvas.FillCircle(64 + 27 * std::cos(a + t), 64 + 27 * std::sin(a + t), 5, Slate);
        }
    }
    p.Ellipse(64, 64, 14, 14, Tone{White, Haze, Steel});
    p.Ellipse(64, 64, 6, 6, Tone{Steel, Slate, Night});
    // A glint across the upper left, and the outline thick enough to survive the shrink.
    for (float t = 0.0f; t < 0.9f; t += 0.01f) {
        canvas.FillCircle(64 + 33 * std::cos(kPi * 1.1f + t), 64 + 33 * std::sin(kPi * 1.1f + t), 2, White);
    }
    Image blade = p.Finish();
    blade.Outline(Ink);
    blade.Outline(Ink);
    return blade;
}

// A glob of glowing spit with its tail: the game turns it half round, so the glob leads when
// it is drawn at the bottom here.
Image PaintSpittle() {
    PartPainter p(64, 64);
    const Tone goo{RadGlow, Rad, RadDark};
    p.Ellipse(30, 9, 2.5f, 2.5f, goo);
    p.Ellipse(35, 17, 3.5f, 3.5f, goo);
    p.Polygon({{25, 38}, {31, 26}, {35, 25}, {41, 38}}, goo);
    p.Ellipse(33, 44, 13, 13, goo);
    p.Ellipse(23, 47, 4, 4, goo);
    p.Ellipse(43, 50, 3.5f, 3, goo);
    Image& canvas = p.Canvas();
    canvas.FillEllipse(28, 39, 5, 4, RadGlow);
    canvas.FillEllipse(27, 38, 2, 1.5f, White);
    Image spit = p.Finish();
    spit.Outline(Ink);
    return spit;
}
