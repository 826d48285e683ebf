/*
 * Paints a desert town under a low sun at half resolution and doubles the result at the end.
 * PaintBackdrop runs the painters from far to near on one shared canvas, each covering part of
 * what is there, so their order is the depth of the scene. Scene positions are given relative to
 * the visible corner and shifted by X and Y just before drawing. Mesas, town, poles and foreground
 * are built on transparent layers first, so that edge light and recolouring touch only their own
 * shapes. The stars and the scrub each reseed the shared random source before drawing from it.
 */
#include "Backdrop.h"

#include <algorithm>
#include <cmath>

#include "PixelArt.h"

namespace {

using namespace Palette;
using PixelArt::Dither;
using PixelArt::Noise;

// Painting happens at half resolution; (vx, vy) are art pixels relative to the top-left of the
// visible corner (0 … 400, 0 … 300), which may run negative for the parts the menus never show.
constexpr int ArtWidth = BackdropWidth / 2;
constexpr int ArtHeight = BackdropHeight / 2;
constexpr int OriginX = VisibleLeft / 2;
constexpr int OriginY = VisibleTop / 2;
constexpr int Horizon = 200;  // visible art row of the horizon
// The sky's glow and the clouds' colours are worked out from this position too. The disc reaches
// down to row 205, and PaintGround later covers everything from row 200, so the sun looks partly
// set.
constexpr float SunX = 226, SunY = 181, SunRadius = 24;

int X(int vx) {
    return vx + OriginX;
}
int Y(int vy) {
    return vy + OriginY;
}

void Rect(Image& image, int vx, int vy, int w, int h, Rgba colour) {
    image.FillRect(X(vx), Y(vy), w, h, colour);
}

// The points are taken by value because they are shifted in place before filling.
void Polygon(Image& image, std::vector<std::pair<float, float>> points, Rgba colour) {
    for (auto& [x, y] : points) {
        x += OriginX;
        y += OriginY;
    }
    image.FillPolygon(points, colour);
}

void Line(Image& image, int x0, int y0, int x1, int y1, Rgba colour) {
    image.Line(X(x0), Y(y0), X(x1), Y(y1), colour);
}

void PaintSky(Image& art) {
    const PixelArt::Ramp ramp = {
        {-240, Ink},       {-110, Night}, {10, Slate},  {75, Steel},
        {140, DuneShadow}, {165, Clay},   {184, Ember}, {198, Sand},
    };
    for (int y = 0; y < ArtHeight; ++y) {
        const int vy = y - OriginY;
        for (int x = 0; x < ArtWidth; ++x) {
            const int vx = x - OriginX;
            // The glow of the sun warms the sky around it.
            const float d = std::hypot(float(vx) - SunX, (float(vy) - SunY) * 1.6f);
            // The glow moves the ramp lookup down by up to 34 rows, towards the warmer stops.
            // Straight above the sun at row 141, d is 40 × 1.6 = 64, so warm is about 19 and the
            // pixel is coloured as if it were at row 160. The factor 1.6 makes the glow wider than
            // it is tall.
            const float warm = std::max(0.0f, 1.0f - d / 150.0f) * 34.0f;
            art.Set(x, y, PixelArt::Sample(ramp, float(vy) + warm, x, y));
        }
    }
    // Stars in the dark part of the sky.
    PixelArt::Seed(1720);
    // These are 420 attempts, not 420 stars: a spot outside the three dark sky colours is dropped
    // without a retry. The star's colour is drawn before that test, so dropped spots do not shift
    // the random sequence.
    for (int i = 0; i < 420; ++i) {
        const int x = PixelArt::Below(ArtWidth);
        const int y = PixelArt::Below(OriginY + 70);
        const Rgba star = PixelArt::Below(4) == 0 ? Bleached : Sky;
        if (art.Get(x, y) == Night || art.Get(x, y) == Ink || art.Get(x, y) == Slate) {
            art.Set(x, y, star);
        }
    }
    // Long thin clouds, lit from below by the low sun.
    struct Streak {
        float vx, vy, length;
    };
    const Streak streaks[] = {{-60, 112, 150}, {110, 98, 120}, {280, 122, 170},  {40, 138, 90},
                              {330, 88, 80},   {190, 146, 70}, {-200, 120, 200}, {-380, 100, 160}};
    for (const Streak& s : streaks) {
        // Measured from the middle of the streak. The second one has its middle at 170, 56 from
        // the sun, which gives 0.78 and the warm pair; the first, at 15, gives 0.19 and the dull
        // pair. Between 0.3 and 0.5 a dull body gets a bright underside.
        const float nearSun = std::max(0.0f, 1.0f - std::abs(s.vx + s.length / 2 - SunX) / 260.0f);
        const Rgba body = nearSun > 0.5f ? Clay : Rust;
        const Rgba lit = nearSun > 0.3f ? Ember : Clay;
        for (int i = 0; i < int(s.length); ++i) {
            const float t = float(i) / s.length;
            // The sine tapers the streak to a single pixel at both ends, while the noise makes the
            // middle uneven.
            const int thickness = int(1 + 5.5f * std::sin(t * 3.14159f) * Noise(float(i), 11, 7));
            const int x = X(int(s.vx) + i);
            const int top = Y(int(s.vy)) - thickness / 2;
            for (int j = 0; j < thickness; ++j) {
                art.Set(x, top + j, j == thickness - 1 ? lit : body);
            }
            // A half-strength dark row softens the top edge. Thin stretches go without it, as it
            // would outweigh the one or two rows of cloud.
            if (thickness > 2) {
                art.Set(x, top - 1, Dither(art.Get(x, top - 1), RustDark, 0.5f, x, top - 1));
            }
        }
    }
}

// The haze bands repeat every six rows below the centre and thicken on the way down: one row at
// offset 6, two at 12 and 13, three at 18 to 20. Distances are taken from pixel centres, hence the
// added halves.
void PaintSun(Image& art) {
    for (int y = int(SunY - SunRadius) - 1; y <= int(SunY + SunRadius) + 1; ++y) {
        for (int x = int(SunX - SunRadius) - 1; x <= int(SunX + SunRadius) + 1; ++x) {
            const float d = std::hypot(float(x) - SunX + 0.5f, float(y) - SunY + 0.5f);
            if (d > SunRadius) {
                continue;
            }
            // Bands of haze cross the lower half of the disc.
            const bool band = y > SunY + 4 && (y - int(SunY)) % 6 < 1 + (y - int(SunY)) / 9;
            Rgba colour = d > SunRadius - 2.5f ? Sand : Bleached;
            if (band) {
                colour = Ember;
            }
            art.Set(X(x), Y(y), colour);
        }
    }
}

// A range of flat-topped mesas: each is a trapezoid with ragged shoulders.
struct Mesa {
    float centre, topHalfWidth, baseHalfWidth, height;
};

// Treats the range as one height per column: the tallest of a low noisy ridge and the mesas
// reaching that column, so overlapping mesas merge instead of adding up. Columns are filled in
// plain white for Tint to colour later, down to just below the horizon, where PaintGround hides
// their feet. The seed and the two numbers after it are used, so layers need seeds at least three
// apart to get separate noise.
Image MesaLayer(const std::vector<Mesa>& mesas, float base, unsigned seed, float roughness) {
    Image layer(ArtWidth, ArtHeight);
    for (int x = 0; x < ArtWidth; ++x) {
        const float vx = float(x - OriginX);
        float height = 4 + 6 * Noise(vx, 40, seed);
        for (const Mesa& m : mesas) {
            const float d = std::abs(vx - m.centre);
            if (d <= m.topHalfWidth) {
                height = std::max(height, m.height + roughness * (Noise(vx, 6, seed + 1) - 0.5f));
            } else if (d < m.baseHalfWidth) {
                // t runs from 0 at the edge of the top to 1 at the foot. The cliff has dropped to
                // 0.51 of the height at t = 0.35, just where the slope starts, so changing one
                // piece means changing the other. The branch condition keeps the divisor above
                // zero.
                const float t = (d - m.topHalfWidth) / (m.baseHalfWidth - m.topHalfWidth);
                // Steep cliff at the top, a talus slope at the bottom.
                const float profile = t < 0.35f ? 1 - t * 1.4f : 0.51f * (1 - (t - 0.35f) / 0.65f);
                height = std::max(height, m.height * profile + roughness * (Noise(vx, 4, seed + 2) - 0.5f));
            }
        }
        const int top = int(std::round(base - height));
        for (int y = Y(top); y < Y(Horizon + 6); ++y) {
            layer.Set(x, y, White);
        }
    }
    return layer;
}

// Recolours every filled pixel, so it has to run before strata or rim light are added, or it would
// wipe them out.
void Tint(Image& layer, Rgba colour) {
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            if (layer.Get(x, y).a > 0) {
                layer.Set(x, y, colour);
            }
        }
    }
}

void PaintMesas(Image& art) {
    Image far = MesaLayer({{-330, 40, 70, 38}, {-150, 25, 55, 30}, {470, 30, 60, 44}, {560, 50, 80, 30}},
                          Horizon + 2, 11, 2);
    Tint(far, Rust);
    PixelArt::RimLight(far, Clay, 0, -1);
    art.Blit(far, 0, 0);

    Image mid = MesaLayer({{-260, 60, 95, 52}, {95, 70, 105, 50}, {395, 26, 48, 28}}, Horizon + 3, 21, 3);
    Tint(mid, RustDark);
    // Strata: faint bands across the cliff faces.
    for (int y = 0; y < mid.Height(); ++y) {
        for (int x = 0; x < mid.Width(); ++x) {
            // One row in seven is darkened, and the slow noise shifts that row from column to
            // column, so the strata wander instead of running dead level.
            if (mid.Get(x, y).a > 0 && (y + int(3 * Noise(float(x), 30, 5))) % 7 == 0) {
                mid.Set(x, y, Umber);
            }
        }
    }
    // Rim light follows the strata, which would otherwise paint over it.
    PixelArt::RimLight(mid, Rust, 0, -1);
    PixelArt::RimLight(mid, Rust, 1, 0);
    art.Blit(mid, 0, 0);
}

void PaintGround(Image& art) {
    // Dusty plain: bright haze at the horizon, darker towards the viewer (the sun is ahead).
    const PixelArt::Ramp ramp = {{Horizon, Ember},       {Horizon + 4, Dune},    {Horizon + 14, DuneShadow},
                                 {Horizon + 34, Saddle}, {Horizon + 62, Timber}, {Horizon + 95, Umber}};
    // Covers the full width from the horizon down, hiding the bottom of the sun and the feet of
    // the mesas; both must therefore be painted earlier.
    for (int y = Y(Horizon); y < ArtHeight; ++y) {
        for (int x = 0; x < ArtWidth; ++x) {
            const float vx = float(x - OriginX);
            // Low dune ridges wander across the plain.
            const float ridge = 6 * Noise(vx, 70, 31) + 3 * Noise(vx, 23, 32);
            const float vy = float(y - OriginY);
            // A ridge is a two-row band in every 19 rows, coloured as if it lay six rows nearer
            // the horizon and so brighter. At row 220 with a ridge value of 8, the sum 228 is a
            // multiple of 19, so the colour for row 214 is used.
            const float depth = vy + (std::fmod(vy + ridge, 19.0f) < 2 ? -6 : 0);
            art.Set(x, y, PixelArt::Sample(ramp, depth, x, y));
        }
    }
    // The road towards the town, widening towards the viewer.
    const float vanishX = 262, vanishY = Horizon + 3;
    for (int vy = int(vanishY); vy < ArtHeight - OriginY; ++vy) {
        // t is 0 at the vanishing point and reaches 1 a hundred rows below it. At row 253 it is
        // 0.5, which puts the centre at 206 and the half width at 31, so the road spans columns
        // 175 to 237.
        const float t = (float(vy) - vanishY) / 100.0f;
        const float centre = vanishX + (150 - vanishX) * t;
        const float half = 1 + 60 * t;
        for (int vx = int(centre - half); vx <= int(centre + half); ++vx) {
            const float u = (float(vx) - centre) / half;
            Rgba colour = PixelArt::Sample({{0, Dune}, {0.4f, DuneShadow}, {1.0f, Saddle}}, t, X(vx), Y(vy));
            // u runs from -1 to 1 across the road, so taking its absolute value twice gives one
            // rut on either side. With a half width of 31 they lie about 14 pixels from the
            // centre. Far ruts use a paler colour to keep the narrow end from turning dark.
            if (std::abs(std::abs(u) - 0.45f) < 0.06f) {
                colour = t < 0.15f ? DuneShadow : Timber;  // wheel ruts
            }
            if (std::abs(u) > 0.92f) {
                colour = Dither(colour, Saddle, 0.5f, X(vx), Y(vy));
            }
            art.Set(X(vx), Y(vy), colour);
        }
    }
}

// Silhouettes of the town, a layer of its own so it can get a rim of sunlight.
void PaintTown(Image& art) {
    Image town(ArtWidth, ArtHeight);
    // All the buildings stand on this row, slightly below the horizon, so their feet overlap the
    // plain painted before them.
    const int ground = Horizon + 4;
    auto window = [&](int vx, int vy, Rgba colour) { Rect(town, vx, vy, 2, 3, colour); };
    // The saloon: a tall false front with a cornice and a balcony on posts.
    Rect(town, 262, ground - 24, 30, 24, Night);
    Rect(town, 264, ground - 33, 26, 9, Night);
    Rect(town, 263, ground - 34, 28, 1, Night);
    Rect(town, 258, ground - 13, 38, 1, Night);
    for (int post : {258, 270, 283, 295}) {
        Rect(town, post, ground - 13, 1, 13, Night);
    }
    for (int wx : {266, 273, 280, 286}) {
        window(wx, ground - 21, Ink);
    }
    // Lights the second of the four windows just drawn dark, so it must follow the loop.
    window(273, ground - 21, Ember);
    // The general store with a gable roof.
    Rect(town, 296, ground - 18, 18, 18, Night);
    Polygon(town, {{295, float(ground - 18)}, {305, float(ground - 27)}, {315, float(ground - 18)}}, Night);
    window(299, ground - 12, Ink);
    window(308, ground - 12, Ink);
    // A gutted building: broken walls and bare beams against the sky.
    Polygon(town,
            {{317, float(ground)},
             {317, float(ground - 19)},
             {320, float(ground - 22)},
             {323, float(ground - 16)},
             {326, float(ground - 18)},
             {329, float(ground - 12)},
             {333, float(ground - 14)},
             {333, float(ground)}},
            Night);
    Line(town, 318, ground - 19, 333, ground - 24, Night);
    Line(town, 325, ground - 21, 325, ground - 16, Night);
    // The church with its broken steeple.
    Rect(town, 336, ground - 22, 13, 22, Night);
    Polygon(town, {{335, float(ground - 22)}, {342, float(ground - 30)}, {350, float(ground - 22)}}, Night);
    Rect(town, 340, ground - 42, 5, 13, Night);
    Polygon(town, {{339, float(ground - 42)}, {343, float(ground - 50)}, {346, float(ground - 44)}}, Night);
    Rect(town, 342, ground - 56, 1, 7, Night);
    Rect(town, 341, ground - 53, 3, 1, Night);
    Rect(town, 341, ground - 13, 3, 13, Ink);
    // The bank: flat front, stepped top.
    Rect(town, 352, ground - 20, 20, 20, Night);
    Rect(town, 354, ground - 25, 16, 5, Night);
    Rect(town, 359, ground - 28, 6, 3, Night);
    window(356, ground - 15, Ink);
    window(366, ground - 15, Ember);
    // Water tower on leaning stilts.
    const int towerX = 376, tankTop = ground - 46;
    Rect(town, towerX, tankTop, 16, 11, Night);
    Polygon(town,
            {{float(towerX - 1), float(tankTop)},
             {float(towerX + 8), float(tankTop - 6)},
             {float(towerX + 17), float(tankTop)}},
            Night);
    Line(town, towerX + 1, tankTop + 11, towerX - 2, ground, Night);
    Line(town, towerX + 14, tankTop + 11, towerX + 16, ground, Night);
    Line(town, towerX + 1, tankTop + 11, towerX + 15, ground - 8, Night);
    Line(town, towerX + 14, tankTop + 11, towerX, ground - 8, Night);
    Line(town, towerX - 1, ground - 20, towerX + 15, ground - 20, Night);
    // A low shack with a sagging roof.
    Polygon(town,
            {{394, float(ground)},
             {394, float(ground - 12)},
             {408, float(ground - 15)},
             {422, float(ground - 11)},
             {422, float(ground)}},
            Night);
    window(400, ground - 9, Clay);
    // A windmill with two of its vanes gone, west of the town.
    const int millX = 248, hubY = ground - 42;
    Line(town, millX - 4, ground, millX, hubY, Night);
    Line(town, millX + 4, ground, millX, hubY, Night);
    Line(town, millX - 3, ground - 12, millX + 3, ground - 12, Night);
    Line(town, millX - 2, ground - 26, millX + 2, ground - 26, Night);
    for (int k = 0; k < 8; ++k) {
        // The eight positions are about 45 degrees apart, and leaving out two makes the gaps. The
        // added 0.2 tilts the wheel: vane 0 ends 10 right of the hub and 2 below it.
        if (k == 2 || k == 5) {
            continue;
        }
        const float a = float(k) * 0.785f + 0.2f;
        Line(town, millX, hubY, millX + int(std::round(10 * std::cos(a))),
             hubY + int(std::round(10 * std::sin(a))), Night);
    }
    Rect(town, millX + 1, hubY - 1, 6, 2, Night);
    Polygon(town,
            {{float(millX + 6), float(hubY - 4)},
             {float(millX + 11), float(hubY - 4)},
             {float(millX + 11), float(hubY + 3)}},
            Night);
    // The rim goes on once all silhouettes are down, since a wall drawn later would cover it.
    PixelArt::RimLight(town, Rust, 0, -1);
    PixelArt::RimLight(town, Rust, -1, 0);
    art.Blit(town, 0, 0);
}

// Telegraph poles along the road with sagging wires.
void PaintPoles(Image& art) {
    struct Pole {
        float vx, vy, height;
    };
    const Pole poles[] = {{254, 205, 9}, {240, 208, 13}, {218, 214, 21}, {180, 226, 36}, {104, 252, 74}};
    Image layer(ArtWidth, ArtHeight);
    // The list runs from the farthest pole to the nearest, and each pole strings its wires to the
    // next one, so the last has none to draw. The nearest, 74 high, gets a mast 4 wide and a
    // crossarm 32 wide; small poles are held at 1 and at least 7.
    for (size_t i = 0; i < std::size(poles); ++i) {
        const Pole& p = poles[i];
        const int w = std::max(1, int(p.height / 18));
        const int top = int(p.vy - p.height);
        Rect(layer, int(p.vx), top, w, int(p.height), Night);
        const int arm = std::max(3, int(p.height / 5));
        Rect(layer, int(p.vx) - arm, top + w + 1, 2 * arm + w, std::max(1, w / 2 + (w > 2 ? 1 : 0)), Night);
        if (i + 1 < std::size(poles)) {
            const Pole& q = poles[i + 1];
            for (int side : {-1, 1}) {
                const float x0 = p.vx + float(side * arm), y0 = float(top + w + 1);
                // Repeats the arm and mast formulas for the next pole without rounding, so a
                // change to either size must be made here as well for the wires to meet the arm.
                const float qArm = std::max(3.0f, q.height / 5);
                const float x1 = q.vx + side * qArm, y1 = q.vy - q.height + q.height / 18 + 1;
                // The extra step rules out a division by zero and keeps each step under one pixel
                // across, so the wire has no missing columns.
                const int steps = int(std::abs(x1 - x0)) + 1;
                for (int s = 0; s <= steps; ++s) {
                    const float t = float(s) / float(steps);
                    // A parabola that is zero at both poles and deepest halfway: 9.4 pixels on the
                    // way to the nearest pole, 3.3 on the way to the one 13 high.
                    const float sag = 4 * t * (1 - t) * (2 + q.height / 10);
                    layer.Set(X(int(x0 + (x1 - x0) * t)), Y(int(y0 + (y1 - y0) * t + sag)), Night);
                }
            }
        }
    }
    PixelArt::RimLight(layer, Rust, 1, 0);
    art.Blit(layer, 0, 0);
}

// Saguaro cactus silhouette with arms, rooted at (vx, vy).
void Cactus(Image& layer, int vx, int vy, int height, bool leftArm, bool rightArm) {
    const int w = std::max(3, height / 7);
    Rect(layer, vx - w / 2, vy - height, w, height, Ink);
    // The rounded top must sit over the middle of the trunk. A trunk of even width has its middle
    // between two pixels, hence the half-pixel shift that odd widths cancel.
    layer.FillCircle(float(X(vx)) - 0.5f + (w % 2 ? 0.5f : 0), float(Y(vy - height)), float(w) / 2, Ink);
    // An arm is a level stub with an upright at its outer end. For the cactus 74 high, the left
    // stub covers columns 13 to 23 and its upright columns 13 to 18, rising 18 rows above the
    // stub.
    auto arm = [&](int dir, int armY, int reach, int rise) {
        const int aw = std::max(2, w * 2 / 3);
        const int x0 = dir < 0 ? vx - w / 2 - reach : vx + w / 2;
        Rect(layer, x0, armY, reach + 1, aw, Ink);
        const int ax = dir < 0 ? vx - w / 2 - reach : vx + w / 2 + reach - aw + 1;
        Rect(layer, ax, armY - rise, aw, rise + aw, Ink);
        layer.FillCircle(float(X(ax)) + float(aw) / 2, float(Y(armY - rise)), float(aw) / 2, Ink);
    };
    if (leftArm) {
        // Multiplying before dividing matters in whole numbers, as 55 / 100 alone would be 0.
        arm(-1, vy - height * 55 / 100, w, height / 4);
    }
    if (rightArm) {
        arm(1, vy - height * 70 / 100, w + 1, height / 5);
    }
}

void PaintForeground(Image& art) {
    Image layer(ArtWidth, ArtHeight);
    // Scrub and rocks scattered over the plain, larger nearer the viewer.
    PixelArt::Seed(99);
    for (int i = 0; i < 140; ++i) {
        // The power below 1 pushes the scatter towards the viewer: a draw of 0.5 lands on row 260,
        // where an even spread would give 253.
        const int vy = Horizon + 6 + int(std::pow(PixelArt::Uniform(0, 1), 0.8f) * 95);
        const int vx = int(PixelArt::Uniform(-460, 400));
        const float scale = 1 + float(vy - Horizon) / 22;
        // Repeats the road's line and width from PaintGround with a margin of 4, so the two must
        // change together. At row 250, clumps within 34 columns of 206 are dropped. A dropped
        // clump draws no more random numbers, so altering this test rearranges all the clumps
        // after it.
        if (std::abs(float(vx) - (262 + (150 - 262) * float(vy - Horizon) / 100)) <
            60 * float(vy - Horizon) / 100 + 4) {
            continue;  // keep the road clear
        }
        if (PixelArt::Below(3) == 0) {
            layer.FillEllipse(float(X(vx)), float(Y(vy)), scale * 1.6f, scale * 0.9f, Umber);
            layer.Set(X(vx) - 1, Y(vy) - int(scale * 0.9f), Saddle);
        } else {
            // Stems fan out from a single root, from 4 in the farthest tufts to about 13 in the
            // nearest, with every third one lighter.
            for (int k = 0; k < int(scale * 2) + 2; ++k) {
                const int sx = vx + int(PixelArt::Uniform(-scale * 1.5f, scale * 1.5f));
                const int sh = 1 + int(PixelArt::Uniform(0, scale));
                Line(layer, vx, vy, sx, vy - sh, k % 3 == 0 ? Sage : SageDark);
            }
        }
    }
    art.Blit(layer, 0, 0);

    // The props get a second layer so that their rim light leaves the scrub alone.
    Image props(ArtWidth, ArtHeight);
    Cactus(props, 28, 300, 74, true, true);
    Cactus(props, 52, 288, 30, false, true);
    Cactus(props, 378, 284, 48, true, false);
    Cactus(props, 236, 214, 11, true, true);
    Cactus(props, -120, 296, 60, true, true);
    // A wrecked car half sunk in the sand, roof caved in.
    Polygon(props,
            {{300, 262}, {306, 254}, {318, 251}, {331, 251}, {338, 256}, {348, 258}, {350, 266}, {300, 268}},
            Ink);
    props.FillCircle(float(X(309)), float(Y(267)), 4, Ink);
    props.FillCircle(float(X(341)), float(Y(267)), 4, Ink);
    // A cow skull by the road.
    Rect(props, 205, 283, 7, 4, Ink);
    Rect(props, 207, 287, 3, 3, Ink);
    Line(props, 204, 283, 201, 280, Ink);
    Line(props, 212, 283, 215, 280, Ink);
    // The rim is added while the props are still bare silhouettes. The coloured details and the
    // drum come afterwards, so they lie over it and get no rim of their own.
    PixelArt::RimLight(props, Clay, 0, -1);
    PixelArt::RimLight(props, Rust, -1, 0);
    // Rust streaks on the wreck and a bleached skull face.
    Rect(props, 314, 257, 14, 2, RustDark);
    Rect(props, 331, 258, 5, 2, Steel);
    Rect(props, 206, 284, 5, 2, Bleached);
    // The eye sockets are set into the pale face, so they have to come after it.
    props.Set(X(207), Y(285), Ink);
    props.Set(X(209), Y(285), Ink);
    // A leaking drum of waste: the one danger colour in the scene.
    Rect(props, 358, 276, 6, 8, RustDark);
    Rect(props, 358, 278, 6, 1, Rust);
    Rect(props, 358, 281, 6, 1, Rust);
    // Three nested shapes, darkest and widest first, make the puddle glow at its centre. The
    // widest starts under the drum's right side, which ties the leak to it.
    props.FillEllipse(float(X(366)), float(Y(285)), 5, 1.5f, RadDark);
    props.FillEllipse(float(X(366)), float(Y(285)), 3, 1, Rad);
    props.Set(X(365), Y(285), RadGlow);
    art.Blit(props, 0, 0);
}

}  // namespace

Image PaintBackdrop() {
    Image art(ArtWidth, ArtHeight, Night);
    // Sets every pixel of the canvas, so nothing painted before it would survive.
    PaintSky(art);
    PaintSun(art);
    PaintMesas(art);
    PaintGround(art);
    PaintTown(art);
    PaintPoles(art);
    PaintForeground(art);
    // Doubling comes last, so all the painters work on the same coarse grid. The result matches
    // the backdrop's size only if both its dimensions are even, because they were halved in whole
    // numbers.
    return art.Scaled(2);
}
