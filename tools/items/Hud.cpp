// Pieces of the heads-up display and the in-game screens.
#include <cmath>

#include "PartPainter.h"
#include "Pickups.h"

using namespace Palette;

namespace {

constexpr float kPi = 3.14159265f;

void FillRing(Image& image, float cx, float cy, float inner, float outer, Rgba colour) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float r = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            if (r >= inner && r < outer) {
                image.Set(x, y, colour);
            }
        }
    }
}

// Horizontal bands, top to bottom, the same all along: the game shows the left part of the
// bar in proportion to what is left.
Image Bar(std::initializer_list<Rgba> rows) {
    Image bar(128, int(rows.size()));
    int y = 0;
    for (Rgba colour : rows) {
        bar.FillRect(0, y++, 128, 1, colour);
    }
    return bar;
}

// A thick arrow with six pixels of ink round it: the game shows it at about a sixth of its
// size.
Image BigArrow(const Tone& tone, bool up) {
    PartPainter::Points arrow = {{64, 10}, {118, 66}, {88, 66}, {88, 118}, {40, 118}, {40, 66}, {10, 66}};
    if (!up) {
        for (auto& point : arrow) {
            point.second = 128.0f - point.second;
        }
    }
    PartPainter p(128, 128);
    p.Polygon(arrow, tone);
    Image& canvas = p.Canvas();
    // Widen the lit and shaded edges so they still show at a sixth of the size.
    const Image flat = canvas;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (flat.Get(x, y).a == 0) {
                continue;
            }
            const bool nearLeft = flat.Get(x - 8, y).a == 0 || flat.Get(x - 6, y - 6).a == 0;
            const bool nearRight = flat.Get(x + 8, y).a == 0 || flat.Get(x, y + 8).a == 0;
            canvas.Set(x, y, nearLeft ? tone.light : (nearRight ? tone.shade : tone.base));
        }
    }
    for (int i = 0; i < 6; ++i) {
        canvas.Outline(Ink);
    }
    return canvas;
}

}  // namespace

// A brass-cased dial with a bleached face, ticks at the eight points and a red N.
Image PaintCompassDial() {
    Image dial(44, 44);
    const float c = 22.0f;
    FillRing(dial, c, c, 0.0f, 21.5f, Ink);
    FillRing(dial, c, c, 0.0f, 20.5f, Saddle);
    FillRing(dial, c, c, 0.0f, 18.5f, Timber);
    FillRing(dial, c, c, 0.0f, 17.0f, Bleached);
    // The face is lit from the top-left: shade its lower right.
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 44; ++x) {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            const float r = std::hypot(dx, dy);
            if (r < 17.0f && r > 12.0f && dx + dy > 8.0f) {
                dial.Set(x, y, Sand);
            }
            if (r >= 18.5f && r < 20.5f && dx + dy < -10.0f) {
                dial.Set(x, y, Dune);
            }
        }
    }
    // The north tick gives way to the letter.
    for (int i = 1; i < 8; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const float from = i % 2 == 0 ? 12.5f : 14.5f;
        for (float r = from; r < 16.5f; r += 0.5f) {
            dial.Set(int(c + r * std::sin(a)), int(c - r * std::cos(a)), i % 2 == 0 ? Umber : DuneShadow);
        }
    }
    // N at the top, in red.
    const char* const letter[] = {"X...X", "XX..X", "X.X.X", "X..XX", "X...X"};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (letter[row][col] == 'X') {
                dial.Set(20 + col, 6 + row, Blood);
            }
        }
    }
    FillRing(dial, c, c, 0.0f, 2.5f, Timber);
    return dial;
}

// The needle, pointing up: a red tip above the pivot row 13, a steel tail below.
Image PaintCompassNeedle() {
    Image needle(6, 26);
    for (int y = 1; y < 25; ++y) {
        // Widest at the pivot, narrowing to a point at each end.
        const float t = y < 13 ? float(y - 1) / 12.0f : float(24 - y) / 11.0f;
        const int half = t > 0.6f ? 2 : 1;
        const Rgba lit = y < 13 ? Clay : Haze;
        const Rgba dark = y < 13 ? Blood : Steel;
        for (int x = 3 - half; x < 3 + half; ++x) {
            needle.Set(x, y, x < 3 ? lit : dark);
        }
    }
    needle.Set(2, 12, Ink);
    needle.Set(3, 12, Ink);
    needle.Set(2, 13, Ink);
    needle.Set(3, 13, Ink);
    needle.Outline(Ink);
    return needle;
}

Image PaintHealthBar() {
    return Bar({Clay, Clay, Blood, Blood, Blood, Blood, BloodDark, BloodDark});
}

Image PaintExperienceBar() {
    return Bar({Bleached, Sand, Ember, Ember, Ember, Ember, Clay, Rust});
}

// The save screen's page arrow: a bleached arrow with a drop shadow inside the window
// (20, 10)-(100, 115) that the screen shows, pointing right for next, left for previous.
Image PaintPageArrow(bool pointingRight) {
    Image shadow(128, 128);
    PartPainter::Points arrow = {{26, 44}, {60, 44}, {60, 18}, {96, 62}, {60, 106}, {60, 80}, {26, 80}};
    if (!pointingRight) {
        for (auto& point : arrow) {
            point.first = 122.0f - point.first;
        }
    }
    PartPainter p(128, 128);
    p.Polygon(arrow, Tone{White, Bleached, Dune});
    Image& canvas = p.Canvas();
    const Image flat = canvas;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (flat.Get(x, y).a == 0) {
                continue;
            }
            if (flat.Get(x + 3, y).a == 0 || flat.Get(x, y + 3).a == 0) {
                canvas.Set(x, y, Dune);
            } else if (flat.Get(x - 3, y).a == 0 || flat.Get(x, y - 3).a == 0) {
                canvas.Set(x, y, White);
            }
        }
    }
    canvas.Outline(Ink);
    canvas.Outline(Ink);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (canvas.Get(x - 3, y - 4).a > 0) {
                shadow.Set(x, y, Rgba{Night.r, Night.g, Night.b, 160});
            }
        }
    }
    shadow.Blit(canvas, 0, 0);
    return shadow;
}

Image PaintBetterArrow() {
    return BigArrow(Tone{Bleached, Scrub, Sage}, true);
}

Image PaintWorseArrow() {
    return BigArrow(Tone{Clay, Blood, BloodDark}, false);
}

// One walkable cell of the minimap: light sand with a rim of darker dune, so the walkable
// ground reads as a small map of the same world. The game draws it at 0.14 scale, where one
// screen pixel covers about seven of these: the rim is eight wide so every cell shows it.
Image PaintMinimapTile() {
    constexpr int kRim = 8;
    Image tile(64, 64, Sand);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (x < kRim || y < kRim || x >= 64 - kRim || y >= 64 - kRim) {
                tile.Set(x, y, Dune);
            }
        }
    }
    return tile;
}
