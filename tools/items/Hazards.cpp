// The traps and the health kit: 50 × 50, drawn by the game at their own size.
#include <cmath>

#include "PartPainter.h"
#include "Pickups.h"

using namespace Palette;

namespace {

constexpr float kPi = 3.14159265f;

constexpr Tone SteelTone{Haze, Sky, Steel};
constexpr Tone DarkSteel{Sky, Steel, Slate};
constexpr Tone TimberTone{Saddle, Timber, Umber};
constexpr Tone EarthTone{DuneShadow, Saddle, Timber};
constexpr Tone BoxTone{White, Bleached, Sand};
constexpr Tone CrossTone{Clay, Blood, BloodDark};

}  // namespace

// Sprung steel jaws lying open round the pan, a flat spring to each side, a chain to its stake.
Image PaintBearTrap() {
    PartPainter p(50, 50);
    // Chain and stake first, under the trap.
    for (int i = 0; i < 4; ++i) {
        p.Ellipse(31.0f + float(i) * 4.0f, 35.0f + float(i) * 3.2f, 2.2f, 1.6f, DarkSteel);
    }
    p.Ellipse(46, 46, 2.5f, 2.5f, TimberTone);
    p.Rect(2, 21, 9, 8, SteelTone);
    p.Rect(39, 21, 9, 8, SteelTone);
    for (int x = 3; x < 10; x += 2) {
        p.Line(x, 22, x, 27, Steel);
        p.Line(x + 37, 22, x + 37, 27, Steel);
    }
    p.Ellipse(25, 25, 17, 17, SteelTone);
    Image& canvas = p.Canvas();
    // Open jaws: the ground shows inside the ring.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (std::hypot(float(x) + 0.5f - 25.0f, float(y) + 0.5f - 25.0f) < 13.0f) {
                canvas.Set(x, y, Transparent);
            }
        }
    }
    // Teeth round the inside of the jaws, pointing at the pan.
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 2.0f * kPi / 16.0f + 0.1f;
        const float side = 0.17f;
        p.Polygon({{25 + 13.8f * std::cos(a - side), 25 + 13.8f * std::sin(a - side)},
                   {25 + 13.8f * std::cos(a + side), 25 + 13.8f * std::sin(a + side)},
                   {25 + 8.5f * std::cos(a), 25 + 8.5f * std::sin(a)}},
                  Tone{White, Haze, Sky});
    }
    p.Ellipse(25, 25, 5, 5, DarkSteel);
    p.Ellipse(24.5f, 24.5f, 2, 2, SteelTone);
    // Hinges where the jaws meet the springs, and flecks of rust.
    p.Rect(7, 22, 3, 6, DarkSteel);
    p.Rect(40, 22, 3, 6, DarkSteel);
    for (const auto& [x, y] : {std::pair{14, 11}, {15, 11}, {36, 39}, {12, 36}}) {
        canvas.Set(x, y, Rust);
    }
    return p.Finish();
}

// A toxic puddle, in greys: the game tints it pure green. Ripples, bubbles and a glint.
Image PaintRadiationPool() {
    PartPainter p(50, 50);
    const Tone pool{White, GreyLight, Grey};
    p.Ellipse(25, 26, 22, 18, pool);
    p.Ellipse(14, 18, 9, 8, pool);
    p.Ellipse(36, 34, 10, 9, pool);
    p.Ellipse(33, 13, 8, 6, pool);
    Image& canvas = p.Canvas();
    // Darker water towards the middle, in rings.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (canvas.Get(x, y).a == 0) {
                continue;
            }
            const float r = std::hypot((float(x) - 25.0f) / 20.0f, (float(y) - 26.0f) / 16.0f);
            if (r < 0.35f) {
                canvas.Set(x, y, GreyDark);
            } else if (r < 0.62f && canvas.Get(x, y) == GreyLight) {
                canvas.Set(x, y, Grey);
            }
        }
    }
    for (float a = 0.0f; a < 2.0f * kPi; a += 0.02f) {
        canvas.Set(int(25 + 13 * std::cos(a)), int(26 + 10 * std::sin(a)), GreyLight);
    }
    const auto bubble = [&](float x, float y, float r) {
        canvas.FillCircle(x, y, r, White);
        canvas.FillCircle(x + 0.5f, y + 0.5f, r - 1.0f, GreyLight);
        canvas.Set(int(x - r / 2), int(y - r / 2), White);
    };
    bubble(20, 24, 3.0f);
    bubble(31, 30, 2.2f);
    bubble(27, 19, 1.8f);
    bubble(12, 17, 2.0f);
    canvas.Line(8, 28, 12, 25, White);
    canvas.Line(30, 40, 36, 40, White);
    return p.Finish();
}

// A dark hole in cracked ground, broken sticks of its cover fallen across it.
Image PaintPitfall() {
    PartPainter p(50, 50);
    PartPainter::Points rim, hole;
    for (int i = 0; i < 18; ++i) {
        const float a = float(i) * 2.0f * kPi / 18.0f;
        const float wobble = (i % 3 == 0 ? 2.5f : 0.0f) + (i % 2 == 0 ? 1.0f : -0.5f);
        rim.push_back({25 + (21 + wobble) * std::cos(a), 25 + (19 + wobble) * std::sin(a)});
        hole.push_back({25 + (15 + wobble * 0.6f) * std::cos(a), 26 + (13 + wobble * 0.6f) * std::sin(a)});
    }
    p.Polygon(rim, EarthTone);
    p.Polygon(hole, Tone{Umber, Night, Ink});
    Image& canvas = p.Canvas();
    // The far wall of the hole catches a little light.
    for (int x = 14; x < 37; ++x) {
        for (int y = 13; y < 18; ++y) {
            if (canvas.Get(x, y) == Night && canvas.Get(x, y - 2) != Night) {
                canvas.Set(x, y, Umber);
            }
        }
    }
    // Cracks running out from the rim.
    canvas.Line(4, 20, 9, 22, Timber);
    canvas.Line(42, 32, 47, 35, Timber);
    canvas.Line(24, 3, 26, 7, Timber);
    p.Polygon({{9, 30}, {11, 28}, {31, 35}, {30, 37}}, TimberTone);
    p.Polygon({{20, 12}, {22, 10}, {41, 22}, {39, 24}}, TimberTone);
    p.Polygon({{14, 39}, {15, 37}, {24, 40}, {23, 42}}, TimberTone);
    // Dry scrub on the edge.
    for (const auto& [x, y] : {std::pair{7, 14}, {40, 9}, {44, 40}, {10, 42}}) {
        canvas.Line(x, y, x - 2, y - 3, Scrub);
        canvas.Line(x, y, x + 2, y - 3, Sage);
        canvas.Line(x, y, x, y - 4, Scrub);
    }
    return p.Finish();
}

// A first-aid box: a bleached case with a red cross, a handle and latches.
Image PaintMedkit() {
    PartPainter p(50, 50);
    p.Rect(17, 6, 16, 4, DarkSteel);
    p.Cut(20, 8, 10, 2);
    p.Rect(4, 10, 42, 32, BoxTone);
    p.Rect(4, 10, 42, 6, Tone{White, White, Bleached});
    p.Rect(4, 38, 42, 4, Tone{Sand, Sand, Dune});
    p.Rect(9, 14, 4, 4, DarkSteel);
    p.Rect(37, 14, 4, 4, DarkSteel);
    p.Rect(21, 18, 8, 20, CrossTone);
    p.Rect(15, 24, 20, 8, CrossTone);
    p.Fill(22, 19, 1, 1, White);
    return p.Finish();
}
