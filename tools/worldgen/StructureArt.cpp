#include "StructureArt.h"

#include <algorithm>
#include <cmath>

#include "ArtKit.h"
#include "FeatureArt.h"

namespace worldgen {

using namespace Art;
using namespace Palette;

namespace {

constexpr int kSize = 64;

bool Has(uint8_t bits, uint8_t bit) {
    return (bits & bit) != 0;
}

// The barriers below fill their cells across the line they run along, so a character stops
// where the barrier's picture begins: a line lying east-west shows its south face down to the
// cell's foot, one running north-south is as wide as the cell. Their shadows fall to the east
// and south, away from the light in the north-west.

// A run's footprint: the cell's middle square plus the arms toward the joined sides.
struct Run {
    bool north, east, south, west;
    bool Horizontal() const { return east || west || !(north || south); }
    bool Vertical() const { return north || south; }
};

Run MakeRun(uint8_t n) {
    return {Has(n, kNorth), Has(n, kEast), Has(n, kSouth), Has(n, kWest)};
}

// A thick line of `half` pixels either side of a to b, shaded across its width.
void Beam(Image& tile, float ax, float ay, float bx, float by, float half, const Ramp& ramp) {
    const float dx = bx - ax, dy = by - ay;
    const float length = std::max(std::hypot(dx, dy), 0.001f);
    const float nx = -dy / length, ny = dx / length;
    const int x0 = int(std::floor(std::min(ax, bx) - half - 1)),
              x1 = int(std::ceil(std::max(ax, bx) + half + 1));
    const int y0 = int(std::floor(std::min(ay, by) - half - 1)),
              y1 = int(std::ceil(std::max(ay, by) + half + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f - ax, py = y + 0.5f - ay;
            const float along = (px * dx + py * dy) / length;
            const float across = px * nx + py * ny;
            if (along < -0.5f || along > length + 0.5f || std::fabs(across) > half) {
                continue;
            }
            // Lit on the side that faces the north-west.
            const float facing = (nx * -0.7f + ny * -0.7f) * across / std::max(half, 0.5f);
            tile.Set(x, y, Pick(ramp, 0.5f + facing * 0.4f, x, y));
        }
    }
}

// A checkered shadow on the empty pixels up to `reach` pixels east and south of the art.
void CastShadow(Image& tile, int reach) {
    const Image art = tile;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (art.Get(x, y).a != 0 || ((x + y) & 1) != 0) {
                continue;
            }
            for (int k = 1; k <= reach; ++k) {
                if (art.Get(x - k, y).a != 0 || art.Get(x, y - k).a != 0) {
                    tile.Set(x, y, Umber);
                    break;
                }
            }
        }
    }
}

// A buck-and-rail fence: crossed bucks every half cell carry three rails. Seen from slightly
// south of above, an east-west run's bucks splay toward and away from the viewer and fill the
// cell from its top to its foot; a north-south run's bucks splay across the cell's width.
void DrawFence(Image& tile, uint8_t n) {
    const Run run = MakeRun(n);
    const Ramp wood = {Umber, Timber, Saddle, DuneShadow};
    const Ramp rail = {Timber, Saddle, DuneShadow, Dune};
    if (run.Horizontal()) {
        const int from = run.west ? 0 : 6, to = run.east ? kSize : kSize - 6;
        for (int x = from == 0 ? 16 : 8; x <= to - 6; x += 32) {
            // Each buck: two legs crossing at the rails, feet far behind and near the viewer.
            Beam(tile, float(x) - 6, 58, float(x) + 6, 2, 2.2f, wood);
            Beam(tile, float(x) + 6, 58, float(x) - 6, 2, 2.2f, wood);
        }
        for (const int y : {14, 24, 34}) {
            Beam(tile, float(from), float(y), float(to), float(y), 2.0f, rail);
            for (int x = from; x < to; ++x) {
                if (tile.Get(x, y + 3).a == 0 && ((x + y) & 1) == 0) {
                    tile.Set(x, y + 3, Umber);
                }
            }
        }
    }
    if (run.Vertical()) {
        const int from = run.north ? 0 : 6, to = run.south ? kSize : kSize - 6;
        for (int y = from == 0 ? 16 : 8; y <= to - 6; y += 32) {
            Beam(tile, 4, float(y) - 5, 58, float(y) + 5, 2.2f, wood);
            Beam(tile, 4, float(y) + 5, 58, float(y) - 5, 2.2f, wood);
        }
        for (const int x : {24, 32, 40}) {
            Beam(tile, float(x), float(from), float(x), float(to), 2.0f, rail);
        }
    }
    InkOutline(tile);
    CastShadow(tile, 4);
}

// Paints a wall: the crest from `crest`, a south face of `faceHeight` under every crest pixel
// that has no crest below it, an east face beside north-south runs, and the shadow.
template <typename CrestColour, typename FaceColour>
void DrawThickWall(Image& tile, const Run& run, int crestBottom, int faceHeight, int sideFace,
                   CrestColour crest, FaceColour face) {
    auto inCrest = [&](int x, int y) {
        if (x < 0 || x >= kSize || y < 0 || y >= kSize) {
            return false;
        }
        const bool horizontalPart = run.Horizontal() && y < crestBottom && (x >= (run.west ? 0 : 2)) &&
                                    (x < (run.east ? kSize : kSize - 2));
        const bool verticalPart = run.Vertical() && x >= 2 && x < kSize - sideFace &&
                                  (y >= (run.north ? 0 : 2)) && (y < (run.south ? kSize : crestBottom));
        return horizontalPart || verticalPart;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (inCrest(x, y)) {
                tile.Set(x, y, crest(x, y));
            }
        }
    }
    // South faces hang under the crest's southern edges, east faces beside its eastern ones.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (inCrest(x, y) && !inCrest(x, y + 1)) {
                for (int f = 1; f <= faceHeight && y + f < kSize; ++f) {
                    if (tile.Get(x, y + f).a == 0) {
                        tile.Set(x, y + f, face(x, y + f, f));
                    }
                }
            }
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (inCrest(x, y) && !inCrest(x + 1, y)) {
                for (int f = 1; f <= sideFace && x + f < kSize; ++f) {
                    if (tile.Get(x + f, y).a == 0) {
                        tile.Set(x + f, y, face(x + f, y, f + faceHeight / 2));
                    }
                }
            }
        }
    }
}

void DrawAdobeWall(Image& tile, uint8_t n) {
    const Run run = MakeRun(n);
    const auto crest = [](int x, int y) {
        const float grain = Fractal(float(x), float(y), 401);
        Rgba c = Pick({Rust, Clay, Clay, Ember}, 0.3f + grain * 0.6f, x, y);
        // Mud bricks: a course every 8 pixels, the joints offset from course to course.
        if (y % 8 == 0 || (x + (y / 8 % 2) * 6) % 12 == 0) {
            c = (grain > 0.5f) ? Rust : RustDark;
        }
        return c;
    };
    const auto face = [](int x, int y, int depth) {
        return depth < 3 ? Rust
                         : Pick({RustDark, RustDark, Rust}, Fractal(float(x), float(y), 409) * 0.6f, x, y);
    };
    DrawThickWall(tile, run, 38, 22, 8, crest, face);
    InkOutline(tile);
    CastShadow(tile, 4);
}

void DrawMetalWall(Image& tile, uint8_t n) {
    const Run run = MakeRun(n);
    const auto crest = [&](int x, int y) {
        // Corrugated sheets of scrap, a different rust on each sheet, riveted at the corners.
        const int sheet = (x / 16) * 7 + (y / 16) * 3;
        const uint32_t tone = Hash(uint32_t(sheet), 409) % 7;
        const Ramp ramp = tone < 4   ? Ramp{RustDark, Rust, Clay}
                          : tone < 6 ? Ramp{Umber, RustDark, Rust}
                                     : Ramp{Slate, Steel, Sky};
        const float ridge = 0.5f + 0.5f * std::sin(float(run.Vertical() && !run.Horizontal() ? y : x) * 1.3f);
        if ((x % 16 == 2 || x % 16 == 13) && (y % 16 == 2 || y % 16 == 13)) {
            return Haze;
        }
        return Pick(ramp, 0.2f + ridge * 0.6f, x, y);
    };
    const auto face = [](int x, int y, int depth) {
        return (x % 4 == 0)
                   ? Night
                   : (depth < 6 ? RustDark : Pick({Night, Umber}, Fractal(float(x), float(y), 419), x, y));
    };
    DrawThickWall(tile, run, 40, 22, 8, crest, face);
    // Spikes along the crest's northern edge.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 1; y < kSize; ++y) {
            if (tile.Get(x, y).a != 0 && tile.Get(x, y - 1).a == 0 && y <= 3 && x % 6 == 2) {
                tile.Set(x, y - 1, Steel);
            }
        }
    }
    InkOutline(tile);
    CastShadow(tile, 4);
}

// Chain-link on steel posts, barbed wire along the top. An east-west run shows its mesh face
// from the wire down to the cell's foot; a north-south run carries coils of razor wire along
// both sides of its line, across the cell's width.
void DrawChainLink(Image& tile, uint8_t n) {
    const Run run = MakeRun(n);
    if (run.Horizontal()) {
        const int from = run.west ? 0 : 4, to = run.east ? kSize : kSize - 4;
        for (int x = from; x < to; ++x) {
            for (int y = 8; y < 58; ++y) {
                if ((x + y) % 5 == 0 || (x - y + 100) % 5 == 0) {
                    tile.Set(x, y, y < 14 ? Haze : (y < 40 ? Sky : Steel));
                }
            }
            tile.Set(x, 7, Haze);
            tile.Set(x, 8, Steel);
            tile.Set(x, 57, Slate);
            if (x % 4 == 0) {
                tile.Set(x, 3, Slate);  // barbed wire
                tile.Set(x + 1, 4, Slate);
                tile.Set(x, 2, Steel);
            }
            tile.Set(x, 4, Steel);
        }
        for (int x = from == 0 ? 0 : 4; x < to; x += 32) {
            tile.FillRect(x, 2, 4, 56, Steel);
            tile.FillRect(x, 2, 2, 56, Sky);
            tile.FillRect(x, 2, 4, 2, Haze);
        }
    }
    if (run.Vertical()) {
        const int from = run.north ? 0 : 4, to = run.south ? kSize : kSize - 4;
        for (int y = from; y < to; ++y) {
            tile.Set(31, y, Steel);
            tile.Set(32, y, Sky);
            tile.Set(33, y, Slate);
        }
        // Razor-wire coils: rings seen from above, one run each side of the fence line.
        for (int side : {0, 1}) {
            const float cx = side == 0 ? 15.5f : 48.5f;
            for (int y = from + (side ? 6 : 0); y < to + 8; y += 12) {
                for (float a = 0; a < 6.283f; a += 0.08f) {
                    const int px = int(std::floor(cx + std::cos(a) * 14)),
                              py = int(std::floor(y + std::sin(a) * 9));
                    if (py >= from && py < to && tile.Contains(px, py)) {
                        tile.Set(px, py, std::sin(a) < 0 ? Haze : Steel);
                    }
                }
            }
        }
        for (int y = from == 0 ? 12 : 8; y < to; y += 32) {
            tile.FillRect(29, y - 2, 7, 7, Steel);
            tile.FillRect(29, y - 2, 3, 3, Haze);
        }
    }
    InkOutline(tile, Slate);
    CastShadow(tile, 4);
}

// Stacked sacks: an east-west run shows three courses from the cell's top to its foot; a
// north-south one is four sacks wide.
void DrawSandbags(Image& tile, uint8_t n) {
    const Run run = MakeRun(n);
    const Ramp sackRamp = {DuneShadow, Dune, Sand, Bleached};
    auto sack = [&](float cx, float cy, float rx, float ry) {
        ShadedEllipse(tile, cx, cy, rx, ry, sackRamp);
        tile.Line(int(cx - rx * 0.5f), int(cy + ry * 0.6f), int(cx + rx * 0.5f), int(cy + ry * 0.6f),
                  DuneShadow);
    };
    if (run.Horizontal()) {
        const int from = run.west ? -8 : 10, to = run.east ? 72 : 54;
        for (int course = 0; course < 4; ++course) {
            const float y = 10.0f + course * 14;
            const int offset = (course % 2) * 8;
            for (int x = from + offset; x < to; x += 16) {
                sack(float(x), y, 9.5f, 8.0f);
            }
        }
    }
    if (run.Vertical()) {
        const int from = run.north ? -8 : 8, to = run.south ? 72 : 50;
        for (int y = from; y < to; y += 12) {
            for (int column = 0; column < 4; ++column) {
                const float x = 9.0f + column * 15 + ((y / 12) % 2) * 2;
                sack(x, float(y) + 6, 8.0f, 7.0f);
            }
        }
    }
    InkOutline(tile);
    CastShadow(tile, 4);
}

void DrawGate(Image& tile, uint8_t n) {
    // Heavy timber leaves bound in iron, daubed with Jane's red skull, spiked along the top.
    const bool leftEnd = !Has(n, kWest), rightEnd = !Has(n, kEast);
    for (int y = 6; y < 60; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int plank = x / 8;
            Rgba c = Pick(plank % 2 ? Ramp{Umber, Timber, Saddle} : Ramp{Umber, Timber, Timber},
                          0.3f + Fractal(float(x), float(y), 503) * 0.5f, x, y);
            if (x % 8 == 0) {
                c = Night;
            }
            if ((y >= 14 && y < 18) || (y >= 46 && y < 50)) {
                c = (x % 10 == 4) ? Haze : (y == 14 || y == 46 ? Steel : Slate);
            }
            tile.Set(x, y, c);
        }
    }
    for (int x = 2; x < kSize; x += 8) {
        tile.FillPolygon({{float(x), 6}, {float(x + 4), 6}, {float(x + 2), -1}}, Steel);
        tile.Set(x + 2, 0, Haze);
    }
    // The skull, in blood red, centred on every cell of the gate.
    ShadedEllipse(tile, 32, 29, 12, 10, {BloodDark, Blood, Blood});
    tile.FillRect(25, 35, 14, 6, Blood);
    tile.FillRect(26, 38, 12, 2, BloodDark);
    ShadedEllipse(tile, 27, 29, 3.2f, 3.5f, {Night, Ink});
    ShadedEllipse(tile, 37, 29, 3.2f, 3.5f, {Night, Ink});
    tile.FillRect(31, 33, 2, 3, Ink);
    for (int x = 27; x < 38; x += 3) {
        tile.FillRect(x, 39, 1, 2, Ink);
    }
    if (leftEnd) {
        tile.FillRect(0, 2, 7, 60, Slate);
        tile.FillRect(0, 2, 2, 60, Steel);
    }
    if (rightEnd) {
        tile.FillRect(57, 2, 7, 60, Slate);
        tile.FillRect(62, 2, 2, 60, Night);
    }
    InkOutline(tile);
}

}  // namespace

Image DrawCliff(uint8_t n, int variant) {
    // The plateau and its drop reach close to every open side of the cell, so a character
    // walking up to a cliff stops at its foot, not in front of a strip of open ground.
    constexpr int kMargin = 3, kFace = 24, kFoot = 2, kCornerRadius = 5;
    const bool north = Has(n, kNorth), east = Has(n, kEast), south = Has(n, kSouth), west = Has(n, kWest);
    const int left = west ? 0 : kMargin, right = east ? kSize : kSize - kMargin;
    const int top = north ? 0 : kMargin, topBottom = south ? kSize : kSize - kFace - kFoot;
    const int faceBottom = south ? kSize : kSize - kFoot;
    auto rounded = [&](int x, int y, bool cornerOpen, int cx, int cy) {
        if (!cornerOpen) {
            return false;
        }
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        return dx * dx + dy * dy > float(kCornerRadius * kCornerRadius);
    };
    Image tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inX = x >= left && x < right;
            if (!inX) {
                continue;
            }
            // Inner corners: the neighbour's margin carries on through this cell's corner.
            const bool cutNE = north && east && !Has(n, kNorthEast) && x >= kSize - kMargin && y < kMargin;
            const bool cutNW = north && west && !Has(n, kNorthWest) && x < kMargin && y < kMargin;
            const bool faceSE = south && east && !Has(n, kSouthEast) && x >= kSize - kMargin;
            const bool faceSW = south && west && !Has(n, kSouthWest) && x < kMargin;
            if (cutNE || cutNW) {
                continue;
            }
            // Round the outer corners of the top.
            const int rx0 = left + kCornerRadius, rx1 = right - kCornerRadius, ry0 = top + kCornerRadius;
            if ((x < rx0 && y < ry0 && rounded(x, y, !north && !west, rx0, ry0)) ||
                (x >= rx1 && y < ry0 && rounded(x, y, !north && !east, rx1, ry0))) {
                continue;
            }
            const bool inTop =
                y >= top && y < topBottom && !((faceSE || faceSW) && y >= kSize - kFace - kFoot);
            const bool inFace = (!south && y >= topBottom && y < faceBottom) ||
                                ((faceSE || faceSW) && y >= kSize - kFace - kFoot && y < kSize - kFoot);
            if (inTop) {
                const float grain = Fractal(float(x), float(y), 601);
                Rgba c = Pick({Timber, Saddle, Saddle, DuneShadow, Dune}, 0.25f + grain * 0.65f, x, y);
                const float wx = x + (WrapNoise(float(x), float(y), 8, 607) - 0.5f) * 5;
                if (std::fmod(std::fabs(wx * 0.7f + y * 0.3f + grain * 20), 23.0f) < 1.0f) {
                    c = Timber;
                }
                if ((!north && y < top + 2) || (!west && x < left + 2)) {
                    c = y < top + 1 || x < left + 1 ? Bleached : Dune;
                }
                if (!east && x >= right - 2) {
                    c = Timber;
                }
                tile.Set(x, y, c);
            } else if (inFace) {
                const float strata = Fractal(float(x) * 0.35f, float(y) * 1.6f, 613);
                const int depth = y - (kSize - kFace - kFoot);
                Rgba c = Pick({Night, Umber, Umber, Timber, Saddle},
                              0.75f - depth * 0.03f + (strata - 0.5f) * 0.5f, x, y);
                if (depth == 0) {
                    c = Umber;
                }
                tile.Set(x, y, c);
            }
        }
    }
    // Light comes from the north-west: the cliff throws its shadow east and south.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (tile.Get(x, y).a != 0 || ((x + y) & 1) != 0) {
                continue;
            }
            const bool eastShadow =
                !east && x >= right && x < right + 5 && y >= top + 3 && y < kSize - kFoot + 2;
            const bool footShadow = !south && y >= faceBottom && x >= left + 3 && x < right + 4;
            if (eastShadow || footShadow) {
                tile.Set(x, y, Umber);
            }
        }
    }
    if (n == 0xFF && variant == 1) {  // a scrub bush clinging to the plateau
        ShadedEllipse(tile, 30, 34, 8, 6, {SageDark, Sage, Scrub});
    } else if (n == 0xFF && variant == 2) {  // a loose boulder
        ShadedEllipse(tile, 36, 28, 7, 5, {Timber, Saddle, Dune, Bleached});
    }
    InkOutline(tile);
    return tile;
}

Image DrawLineStructure(Feature feature, uint8_t n) {
    Image tile(kSize, kSize);
    switch (feature) {
        case Feature::Fence:
            DrawFence(tile, n);
            break;
        case Feature::AdobeWall:
            DrawAdobeWall(tile, n);
            break;
        case Feature::MetalWall:
            DrawMetalWall(tile, n);
            break;
        case Feature::ChainLink:
            DrawChainLink(tile, n);
            break;
        case Feature::Sandbags:
            DrawSandbags(tile, n);
            break;
        case Feature::CompoundGate:
            DrawGate(tile, n);
            break;
        default:
            break;
    }
    return tile;
}

Image DrawBridge(uint8_t n) {
    // Planks run across the way over the water; railings stand on the sides that face water.
    const bool acrossNorthSouth = Has(n, kNorth) || Has(n, kSouth);
    Image tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int along = acrossNorthSouth ? y : x;
            const int across = acrossNorthSouth ? x : y;
            const bool openLow = acrossNorthSouth ? !Has(n, kWest) : !Has(n, kNorth);
            const bool openHigh = acrossNorthSouth ? !Has(n, kEast) : !Has(n, kSouth);
            if ((openLow && across < 6) || (openHigh && across >= kSize - 6)) {
                continue;
            }
            const int plank = along / 8;
            Rgba c = Pick(plank % 2 ? Ramp{Timber, Saddle} : Ramp{Timber, Saddle, DuneShadow},
                          0.3f + Fractal(float(x), float(y), 701) * 0.5f, x, y);
            if (along % 8 == 7) {
                c = Umber;
            }
            tile.Set(x, y, c);
        }
    }
    // Sides whose neighbour is water (not land, not more bridge) get a railing.
    const bool railLow = acrossNorthSouth ? !Has(n, kWest) : !Has(n, kNorth);
    const bool railHigh = acrossNorthSouth ? !Has(n, kEast) : !Has(n, kSouth);
    for (int along = 0; along < kSize; ++along) {
        for (int side : {6, kSize - 9}) {
            if ((side == 6 && !railLow) || (side != 6 && !railHigh)) {
                continue;
            }
            for (int t = 0; t < 3; ++t) {
                const int x = acrossNorthSouth ? side + t : along, y = acrossNorthSouth ? along : side + t;
                tile.Set(x, y, t == 1 ? Saddle : Umber);
            }
        }
    }
    InkOutline(tile);
    return tile;
}

}  // namespace worldgen
