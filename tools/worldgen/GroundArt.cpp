/*
 * Paints one 64 x 64 ground tile from a key holding the kinds at its four corners, the sides that
 * lie open, a variant and an edge variant. DrawGround picks one of three routes by the first
 * corner: water and sludge get banks on open sides, exact kinds get kerbs, and the rest are
 * blended between corners. The blended route maps a kind to each pixel first, then colours it,
 * draws rims where kinds meet, and decorates the tile if its corners agree. Material supplies the
 * base colour on all three routes. No state is kept between calls.
 */
#include "GroundArt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ArtKit.h"

namespace worldgen {

using namespace Art;
using namespace Palette;

namespace {

constexpr int kSize = 64;

// Both distances start far beyond anything the tile can hold, so the first point tested replaces
// them.
struct Voronoi {
    float nearest = 1e9f;
    float second = 1e9f;
    int index = 0;
};

// Distances to the closest two of `count` points scattered over the 64-pixel torus.
Voronoi WrapVoronoi(float x, float y, int count, uint32_t seed) {
    Voronoi v;
    for (int i = 0; i < count; ++i) {
        const float px = Hash01(seed, uint32_t(i), 1) * kSize, py = Hash01(seed, uint32_t(i), 2) * kSize;
        // Each point is also tested as eight copies shifted by a whole tile, which is what makes
        // the pattern wrap. For a pixel at x = 1 and a point at x = 62, the direct gap is 61, but
        // the copy at x = -2 is only 3 away.
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                const float dx = x - (px + ox * kSize), dy = y - (py + oy * kSize);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < v.nearest) {
                    v.second = v.nearest;
                    v.nearest = d;
                    v.index = i;
                } else if (d < v.second) {
                    v.second = d;
                }
            }
        }
    }
    return v;
}

// The surface texture of each kind, continuous from one tile to the next.
Rgba Material(Ground ground, int x, int y) {
    // The kind's number goes into the seed, so two kinds side by side do not show the same pattern
    // of light and dark.
    const float n = Fractal(float(x), float(y), 100 + uint32_t(ground));
    switch (ground) {
        case Ground::Sand: {
            // The sine repeats about every 11 rows, and the 0.93 cut keeps only its crest, a line
            // one or two pixels thick. The x term slants the lines and the noise bends them.
            const float ripple = std::sin((y + n * 14 + x * 0.18f) * 0.55f);
            if (ripple > 0.93f) {
                return Dune;
            }
            return Pick({Dune, Sand, Sand, Bleached}, 0.2f + n * 0.75f, x, y);
        }
        case Ground::Hardpan:
            return Pick({DuneShadow, Dune, Dune, Sand}, 0.25f + n * 0.7f, x, y);
        case Ground::Riverbed: {
            const Voronoi v = WrapVoronoi(float(x), float(y), 22, 57);
            if (v.nearest < 3.2f) {
                // Hashing the index of the nearest point, not the pixel, gives a whole stone one
                // ramp, even where the tile's edge cuts through it. Two of the four results share
                // the last ramp. The shade falls from 0.9 at the stone's centre to 0.2 at its rim,
                // 3.2 pixels out.
                const uint32_t kind = Hash(uint32_t(v.index), 57) % 4;
                const Ramp stone = kind == 0   ? Ramp{Steel, Sky, Haze}
                                   : kind == 1 ? Ramp{DuneShadow, Dune, Bleached}
                                               : Ramp{Saddle, DuneShadow, Dune};
                return Pick(stone, 0.9f - v.nearest / 3.2f * 0.7f, x, y);
            }
            return Pick({DuneShadow, Dune, Sand}, 0.25f + n * 0.6f, x, y);
        }
        case Ground::Scrub: {
            // Shrinking y stretches the noise upward: a 4-pixel lattice square covers about 11
            // rows, so the patches read as upright blades.
            const float blade = WrapNoise(float(x), float(y) * 0.35f, 4, 71, 64);
            if (blade > 0.74f) {
                return blade > 0.84f ? SageDark : Sage;
            }
            return Pick({Sage, Scrub, Scrub, Dune, Sand}, 0.1f + n * 0.8f, x, y);
        }
        case Ground::Farmland: {
            const int furrow = y % 8;
            if (furrow == 0) {
                return Umber;
            }
            // Plants sit on the middle row of a furrow in runs of three pixels, since x / 3 feeds
            // the hash, and about three runs in ten are filled.
            if (furrow == 4 && Hash01(uint32_t(x / 3), uint32_t(y / 8), 5) > 0.7f) {
                return Scrub;
            }
            return Pick({Timber, Saddle, DuneShadow}, (furrow < 3 ? 0.2f : 0.55f) + (n - 0.5f) * 0.5f, x, y);
        }
        case Ground::Irradiated: {
            // Scorched, blistered earth with flecks of glowing grit.
            if (Hash01(uint32_t(x), uint32_t(y), 87) > 0.985f) {
                return n > 0.5f ? Rad : RadDark;
            }
            return Pick({Night, Umber, Umber, Timber, Saddle}, 0.1f + n * 0.85f, x, y);
        }
        case Ground::RockFloor:
            return Pick({Timber, Saddle, Saddle, DuneShadow}, 0.25f + n * 0.65f, x, y);
        case Ground::Road: {
            const Voronoi v = WrapVoronoi(float(x), float(y), 14, 141);
            if (v.nearest < 1.1f) {
                return Hash(uint32_t(v.index), 141) % 2 ? Dune : Timber;
            }
            return Pick({Saddle, DuneShadow, DuneShadow, Dune}, 0.2f + n * 0.7f, x, y);
        }
        case Ground::Water: {
            const float wave = std::sin((x * 0.2f + y * 0.55f) + n * 9);
            if (wave > 0.95f) {
                return Haze;
            }
            return Pick({Slate, Steel, Steel, Sky}, 0.15f + n * 0.6f + (wave > 0.7f ? 0.25f : 0), x, y);
        }
        // The two factors fit the swell to the tile: 64 * 0.098 is about one full turn of the sine
        // across, and 64 * 0.196 about two turns down. Changing either one freely would show a
        // seam between neighbouring tiles.
        case Ground::Sludge: {
            // A thick green soup: long slow swells with a sheen along their crests.
            const float swell = std::sin(x * 0.098f + y * 0.196f + n * 10);
            if (swell > 0.97f) {
                return Rad;
            }
            return Pick({Night, RadDark, RadDark, SageDark}, 0.2f + n * 0.45f + (swell > 0.7f ? 0.2f : 0), x,
                        y);
        }
        case Ground::Boardwalk: {
            const int plank = y / 8;
            if (y % 8 == 7) {
                return Umber;
            }
            // The first joint falls between x = 4 and x = 59 and the second half a tile further
            // on, wrapped round: a joint at 40 puts the other at 8. Hashing the plank number
            // staggers the joints from plank to plank.
            const int joint = int(Hash(uint32_t(plank), 17) % 56) + 4;
            if (x == joint || x == (joint + 32) % 64) {
                return Umber;
            }
            // The x scale and the period belong together: 64 pixels * 0.25 is 16, the period
            // given, so the grain closes at the tile's edge. It also draws the grain out
            // lengthwise, one lattice square spanning 16 pixels. The plank number in the seed
            // keeps planks from sharing a grain.
            const float grain = WrapNoise(float(x) * 0.25f, float(y), 4, 19 + uint32_t(plank), 16);
            return Pick(plank % 2 ? Ramp{Timber, Saddle} : Ramp{Timber, Saddle, Saddle, DuneShadow},
                        0.3f + grain * 0.5f, x, y);
        }
        case Ground::Paving: {
            // Flagstones in courses of sixteen, each stone a shade of its own.
            const int course = y / 16;
            const int offset = (course % 2) * 8;
            // The remainder joins the stone that an offset course splits over the tile's edge.
            // With an offset of 8, x = 60 gives 68 / 16 = 4, which wraps to 0, the same stone and
            // so the same tone as at x = 0.
            const int stone = ((x + offset) / 16) % 4;
            if (y % 16 == 15 || (x + offset) % 16 == 15) {
                return Saddle;
            }
            const float tone = Hash01(uint32_t(stone), uint32_t(course % 4), 151);
            return Pick({DuneShadow, Dune, Sand, Bleached}, 0.3f + tone * 0.4f + (n - 0.5f) * 0.3f, x, y);
        }
        case Ground::Concrete: {
            // Poured slabs, bleached by the sun, with dark seams and the odd oil stain.
            if (x % 32 == 0 || y % 32 == 0) {
                return DuneShadow;
            }
            if (x % 32 == 1 || y % 32 == 1) {
                return Bleached;
            }
            const float stain = WrapNoise(float(x), float(y), 16, 133);
            // Only every other pixel of a stain is darkened, in a checker, so the slab shows
            // through.
            if (stain > 0.78f && ((x + y) & 1) == 0) {
                return Dune;
            }
            return Pick({Dune, Sand, Sand, Bleached}, 0.3f + n * 0.5f, x, y);
        }
    }
    // Reached only by a value that no case names.
    return Sand;
}

// How far a kind's edge wanders from the straight line between its corners.
float EdgeRoughness(Ground ground) {
    // KindAt turns this into a wobble between minus and plus the value returned, so 0.15 keeps
    // field edges nearly straight while 0.65 lets scrub fray widely.
    switch (ground) {
        case Ground::Scrub:
        case Ground::Irradiated:
            return 0.65f;
        case Ground::Hardpan:
        case Ground::RockFloor:
            return 0.5f;
        case Ground::Farmland:
            return 0.15f;
        case Ground::Road:
            return 0.3f;
        default:
            return 0.35f;
    }
}

// The line drawn just inside a kind where it meets a lower one, and the one just outside.
struct Rims {
    std::optional<Rgba> inner;
    std::optional<Rgba> outer;
};
// A kind with no outer rim leaves the ground beside it unmarked. Either rim may be absent, so test
// it before reading it.
Rims RimsOf(Ground ground) {
    switch (ground) {
        case Ground::Riverbed:
            return {DuneShadow, std::nullopt};
        case Ground::Scrub:
            return {SageDark, std::nullopt};
        case Ground::Farmland:
            return {Umber, std::nullopt};
        case Ground::Irradiated:
            return {RadDark, Umber};
        case Ground::RockFloor:
            return {Timber, std::nullopt};
        case Ground::Road:
            return {Saddle, std::nullopt};
        case Ground::Water:
            return {Haze, DuneShadow};
        case Ground::Sludge:
            return {RadGlow, Night};
        default:
            return {};
    }
}

// Which kind covers a pixel (coordinates may lie up to two pixels outside the tile).
Ground KindAt(const GroundKey& key, int x, int y) {
    // The lowest kind among the corners is the base coat. Higher kinds are then tried in rising
    // order and each may cover what came before, so the numeric order of Ground decides which kind
    // lies on top.
    Ground result = *std::min_element(key.corners.begin(), key.corners.end());
    const float fx = std::clamp((x + 0.5f) / kSize, -0.1f, 1.1f),
                fy = std::clamp((y + 0.5f) / kSize, -0.1f, 1.1f);
    for (int kind = int(result) + 1; kind < kGroundKinds; ++kind) {
        const Ground g = Ground(kind);
        if (std::find(key.corners.begin(), key.corners.end(), g) == key.corners.end()) {
            continue;
        }
        float weights[4];
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            // A corner of a higher kind counts as covered by this one too. This leaves no gap of
            // the base kind between the two, since the higher kind is laid over it later in the
            // loop.
            weights[i] = int(key.corners[i]) >= kind ? 1.0f : 0.0f;
            any = any || weights[i] > 0;
        }
        if (!any) {
            break;
        }
        // Corners run top-left, top-right, bottom-left, bottom-right, and coverage is blended
        // evenly between them. If both right corners carry the kind, coverage equals fx and the
        // edge runs down the middle. If only the bottom-right one does, coverage is fx * fy, just
        // 0.25 at the centre, so the kind keeps to its corner.
        const float top = weights[0] + (weights[1] - weights[0]) * fx;
        const float bottom = weights[2] + (weights[3] - weights[2]) * fx;
        const float coverage = top + (bottom - top) * fy;
        // Roads and shores wander in long curves; natural ground frays finely as well.
        const bool smooth = g == Ground::Road || g == Ground::Water || g == Ground::Sludge;
        const float noise = smooth ? WrapNoise(float(x), float(y), 16, 200 + uint32_t(kind)) * 0.7f +
                                         WrapNoise(float(x), float(y), 8, 300 + uint32_t(kind)) * 0.3f
                                   : Fractal(float(x), float(y), 200 + uint32_t(kind));
        float wobble = (noise - 0.5f) * 2 * EdgeRoughness(g);
        if (key.edgeVariant != 0) {
            // The window is 1 at the tile's centre and falls to nearly 0 at its border. An edge
            // variant can therefore move the boundary inside the tile while hardly touching where
            // it meets the neighbours. The clamp holds it at about 0 in the padding as well.
            const float window = std::sin(3.14159f * std::clamp(fx, 0.0f, 1.0f)) *
                                 std::sin(3.14159f * std::clamp(fy, 0.0f, 1.0f));
            wobble +=
                (WrapNoise(float(x), float(y), 16, 900 + uint32_t(key.edgeVariant)) - 0.5f) * 1.6f * window;
        }
        // The wobble is scaled by the distance to full or empty coverage, so it vanishes at 0 and
        // 1 and acts most at 0.5. For a road with coverage 0.4 and noise 0.7, the wobble is 0.2 *
        // 2 * 0.3 = 0.12, and 0.4 + 0.12 * 0.4 * 2.2 is about 0.506, so the road just takes the
        // pixel.
        if (coverage + wobble * std::min(coverage, 1 - coverage) * 2.2f > 0.5f) {
            result = g;
        }
    }
    return result;
}

// A wandering crack from the middle of the tile outward, kept off the tile's border.
void DrawCrack(Image& tile, uint32_t seed, Rgba dark, Rgba light, int branches) {
    for (int b = 0; b < branches; ++b) {
        // Each branch starts in the middle 16 pixels and takes 10 to 23 steps of one pixel,
        // turning by at most 0.45 radians a step.
        float x = 24 + Hash01(seed, uint32_t(b), 1) * 16, y = 24 + Hash01(seed, uint32_t(b), 2) * 16;
        float angle = Hash01(seed, uint32_t(b), 3) * 6.2832f;
        const int length = 10 + int(Hash01(seed, uint32_t(b), 4) * 14);
        for (int i = 0; i < length; ++i) {
            angle += (Hash01(seed, uint32_t(b), uint32_t(i) + 10) - 0.5f) * 0.9f;
            x += std::cos(angle);
            y += std::sin(angle);
            // Tested before drawing, so dark pixels stay within 5 to 58 and the light ones, one
            // further down and right, within 6 to 59. The break ends this branch, not the whole
            // crack.
            if (x < 5 || y < 5 || x > 58 || y > 58) {
                break;
            }
            tile.Set(int(x), int(y), dark);
            tile.Set(int(x) + 1, int(y) + 1, light);
        }
    }
}

// Adds the small details that set variants of one kind apart. Variant 0, or a number with no
// branch here, leaves the tile plain. Details are placed clear of the tile's border, so a
// decorated tile still meets its neighbours like a plain one; keep that margin when adding more.
void Decorate(Image& tile, Ground ground, int variant) {
    const uint32_t seed = Hash(uint32_t(ground), uint32_t(variant), 977);
    // The first argument names the draw and the same number gives the same hash, so the callers
    // add offsets such as i + 50 to get separate values for x, y and size. The range must be above
    // zero, as it is a divisor.
    auto rnd = [&](int i, int range) { return int(Hash(seed, uint32_t(i)) % uint32_t(range)); };
    switch (ground) {
        case Ground::Sand:
            if (variant == 1) {  // a scatter of pebbles
                for (int i = 0; i < 5; ++i) {
                    const float x = 10 + rnd(i, 44), y = 10 + rnd(i + 50, 44);
                    ShadedEllipse(tile, x, y, 1.5f + rnd(i + 9, 2), 1.2f + rnd(i + 19, 2),
                                  {Saddle, DuneShadow, Dune});
                }
            } else if (variant == 2) {  // a sun-bleached skull
                ShadedEllipse(tile, 30, 30, 5, 4, {Dune, Sand, Bleached}, 0.2f);
                tile.Set(28, 30, Umber);
                tile.Set(32, 30, Umber);
                tile.FillRect(29, 34, 3, 1, Dune);
                tile.Line(36, 27, 41, 24, Bleached);
                tile.Line(24, 27, 19, 24, Bleached);
            } else if (variant == 3) {  // a dry tuft
                for (int i = 0; i < 7; ++i) {
                    tile.Line(36, 38, 30 + rnd(i, 13), 28 + rnd(i + 7, 6), i % 2 ? Scrub : Sage);
                }
            }
            break;
        case Ground::Hardpan:
            if (variant == 1 || variant == 2) {
                DrawCrack(tile, seed, DuneShadow, Sand, 3 + variant);
            } else if (variant == 3) {
                for (int i = 0; i < 3; ++i) {
                    ShadedEllipse(tile, 14 + rnd(i, 36), 14 + rnd(i + 5, 36), 2, 1.5f,
                                  {Timber, Saddle, DuneShadow});
                }
            }
            break;
        case Ground::Scrub:
            if (variant == 1) {  // desert marigolds
                for (int i = 0; i < 6; ++i) {
                    const int x = 12 + rnd(i, 40), y = 12 + rnd(i + 30, 40);
                    tile.Set(x, y, Ember);
                    tile.Set(x + 1, y, Clay);
                }
            } else if (variant == 2) {
                ShadedEllipse(tile, 32, 33, 7, 5, {SageDark, Sage, Scrub});
            }
            break;
        case Ground::Riverbed:
            if (variant == 1) {
                ShadedEllipse(tile, 24, 30, 6, 4, {Steel, Sky, Haze});
                ShadedEllipse(tile, 40, 38, 4, 3, {DuneShadow, Dune, Bleached});
            }
            break;
        case Ground::Irradiated:
            if (variant == 1 || variant == 5) {  // a glowing puddle
                // Variant 1 is a small puddle up and left of the centre, variant 5 a larger one
                // down and right.
                const float cx = variant == 1 ? 22.0f : 40.0f, cy = variant == 1 ? 26.0f : 38.0f;
                ShadedEllipse(tile, cx, cy, variant == 1 ? 6.0f : 10.0f, variant == 1 ? 4.0f : 6.0f,
                              {RadDark, Rad, RadGlow}, 0.05f);
                tile.Set(int(cx) - 3, int(cy) - 2, RadGlow);
            } else if (variant == 2 || variant == 3) {  // a seam glowing through the crust
                DrawCrack(tile, seed, variant == 2 ? Rad : RadDark, Night, 3);
            } else if (variant == 4) {  // fused glass and scorched pebbles
                for (int i = 0; i < 5; ++i) {
                    ShadedEllipse(tile, 12 + rnd(i, 40), 12 + rnd(i + 5, 40), 2, 1.5f, {Night, RadDark, Rad});
                }
            }
            break;
        case Ground::RockFloor:
            if (variant == 1) {
                for (int i = 0; i < 4; ++i) {
                    ShadedEllipse(tile, 12 + rnd(i, 40), 12 + rnd(i + 5, 40), 2.5f, 2,
                                  {Timber, Saddle, Dune});
                }
            } else if (variant == 2) {
                DrawCrack(tile, seed, Timber, Dune, 4);
            }
            break;
        case Ground::Sludge:
            if (variant == 1) {  // a bubble breaking the surface
                tile.FillCircle(30, 30, 3, Rad);
                tile.FillCircle(29, 29, 1.5f, RadGlow);
                tile.FillCircle(40, 38, 1.5f, Rad);
            }
            break;
        case Ground::Water:
            if (variant == 1) {
                tile.Line(20, 30, 27, 30, Haze);
                tile.Line(36, 42, 41, 42, Haze);
            }
            break;
        default:
            break;
    }
}

// Water or sludge filling its cell, with a bank of wet sand along every side that meets land:
// the bank wanders by a few pixels but always stays inside the cell, and rounds the corners
// where two open sides meet.
void DrawShore(Image& tile, Ground ground, uint8_t openSides) {
    // The open sides use one bit each: 1 north, 2 east, 4 south, 8 west.
    const bool north = openSides & 1, east = openSides & 2, south = openSides & 4, west = openSides & 8;
    const Rims rims = RimsOf(ground);
    constexpr float kCorner = 22.0f;
    // The bank's width along a side: it repeats every tile, so banks of neighbouring cells meet.
    const auto bank = [](float along, uint32_t seed) {
        // Width runs from 1 to 6 pixels: a fixed pixel, up to 3.5 from broad noise and up to 1.5
        // from fine noise.
        return 1.0f + WrapNoise(along, 0, 16, seed) * 3.5f + WrapNoise(along, 0, 4, seed + 1) * 1.5f;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // How far inside the liquid this pixel lies, from the nearest bank.
            float depth = 99;
            // Each open side can only lower the depth, so the nearest bank wins. With no side open
            // it stays at 99 and the whole tile is plain liquid. Opposite sides share a seed, so
            // their banks wander alike.
            if (north) {
                depth = std::min(depth, float(y) - bank(float(x), 4101));
            }
            if (south) {
                depth = std::min(depth, float(kSize - 1 - y) - bank(float(x), 4101));
            }
            if (west) {
                depth = std::min(depth, float(x) - bank(float(y), 4105));
            }
            if (east) {
                depth = std::min(depth, float(kSize - 1 - x) - bank(float(y), 4105));
            }
            // Where two open sides meet, the bank curves round the corner.
            const auto corner = [&](bool a, bool b, float cx, float cy) {
                // Within 22 pixels of the corner, depth is measured from an arc centred 22 pixels
                // in from both sides. The corner pixel gets 22 - 30.4 - 3, about -11, and turns to
                // sand. Where the arc ends, a pixel d from the side gets about d - 3, like a
                // straight bank 3 wide, so the curve runs into the sides.
                const float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - cy);
                if (a && b && dx < kCorner && dy < kCorner) {
                    depth = std::min(depth, kCorner - std::hypot(kCorner - dx, kCorner - dy) - 3.0f);
                }
            };
            corner(north, west, 0, 0);
            corner(north, east, kSize, 0);
            corner(south, west, 0, kSize);
            corner(south, east, kSize, kSize);
            Rgba colour = Material(ground, x, y);
            // The bands follow from the shore inward: sand, outer rim, inner rim, liquid. With a
            // north bank 4 wide, rows 0 and 1 are sand, rows 2 and 3 the outer rim, rows 4 and 5
            // the inner rim, and liquid starts at row 6. A bank 1 wide has no sand at all.
            if (depth < -2.0f) {
                colour = Pick({Dune, Sand, Sand}, 0.3f + Fractal(float(x), float(y), 4111) * 0.6f, x, y);
            } else if (depth < 0.0f && rims.outer) {
                colour = *rims.outer;
            } else if (depth < 1.5f && rims.inner) {
                colour = *rims.inner;
            }
            tile.Set(x, y, colour);
        }
    }
}

}  // namespace

// Counts the plain tile as variant 0, so each number is one more than the highest variant Decorate
// draws for that kind. Raise a count together with a new branch there, or the extra variant is
// just another plain tile.
int GroundVariants(Ground ground) {
    switch (ground) {
        case Ground::Sand:
        case Ground::Hardpan:
            return 4;
        case Ground::Irradiated:
            return 6;
        case Ground::Scrub:
        case Ground::RockFloor:
            return 3;
        case Ground::Riverbed:
        case Ground::Water:
        case Ground::Sludge:
            return 2;
        default:
            return 1;
    }
}

Image DrawGround(const GroundKey& key) {
    Image tile(kSize, kSize);
    const Ground first = key.corners[0];
    const bool exact = Info(first).exact;
    // This test comes before the one for exact kinds, so liquids get a bank and never a kerb. Both
    // routes look at the first corner only and ignore the other three.
    if (first == Ground::Water || first == Ground::Sludge) {
        DrawShore(tile, first, key.openSides);
        // Ripples and bubbles are kept for cells with liquid on all sides, away from any bank.
        if (key.openSides == 0) {
            Decorate(tile, first, key.variant);
        }
        return tile;
    }
    if (exact) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                tile.Set(x, y, Material(first, x, y));
            }
        }
        // Light strips go on the north and west and dark ones on the south and east, to suit light
        // from the top-left.
        const Rgba kerb = first == Ground::Boardwalk  ? Umber
                          : first == Ground::Farmland ? Timber
                          : first == Ground::Paving   ? DuneShadow
                                                      : Steel;
        const Rgba kerbLight = first == Ground::Boardwalk  ? Saddle
                               : first == Ground::Farmland ? DuneShadow
                                                           : Haze;
        // Strips overlap at the corners, so the order shows: west is painted over the south strip,
        // and east, coming last, over both north and south.
        if (key.openSides & 1) {
            tile.FillRect(0, 0, kSize, 2, kerbLight);
        }
        if (key.openSides & 4) {
            tile.FillRect(0, kSize - 4, kSize, 4, kerb);
        }
        if (key.openSides & 8) {
            tile.FillRect(0, 0, 2, kSize, kerbLight);
        }
        if (key.openSides & 2) {
            tile.FillRect(kSize - 3, 0, 3, kSize, kerb);
        }
        return tile;
    }

    // Kinds over the tile with a two-pixel border, so rims continue across tile edges.
    constexpr int kPad = 2, kSpan = kSize + 2 * kPad;
    // The map is 68 x 68. Pixel (-2, -2) lands at index 0 and (65, 65) at 67 * 68 + 67 = 4623, the
    // last entry, so kindAt must not be asked for anything beyond that border.
    std::vector<Ground> kinds(kSpan * kSpan);
    for (int y = -kPad; y < kSize + kPad; ++y) {
        for (int x = -kPad; x < kSize + kPad; ++x) {
            kinds[(y + kPad) * kSpan + (x + kPad)] = KindAt(key, x, y);
        }
    }
    auto kindAt = [&](int x, int y) { return kinds[(y + kPad) * kSpan + (x + kPad)]; };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Ground here = kindAt(x, y);
            Rgba colour = Material(here, x, y);
            Ground lowest = here, highest = here;
            // Looks one pixel up, down, left and right, which makes the rims one pixel thick. At
            // the tile's edge these reads fall into the padding.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                lowest = std::min(lowest, kindAt(x + dx, y + dy));
                highest = std::max(highest, kindAt(x + dx, y + dy));
            }
            // A pixel's own inner rim comes first. Failing that, the highest neighbouring kind may
            // lay its outer rim here. Beside water, for instance, lower ground turns DuneShadow
            // while the water's own edge turns Haze.
            if (lowest < here && RimsOf(here).inner) {
                colour = *RimsOf(here).inner;
            } else if (highest > here && RimsOf(highest).outer) {
                colour = *RimsOf(highest).outer;
            }
            tile.Set(x, y, colour);
        }
    }
    // A tile of mixed corners stays bare, since a detail meant for one kind could land on another.
    if (std::all_of(key.corners.begin(), key.corners.end(), [&](Ground g) { return g == first; })) {
        Decorate(tile, first, key.variant);
    }
    return tile;
}

}  // namespace worldgen
