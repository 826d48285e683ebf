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

// The part of a line structure's band that a cell covers: the centre square plus an arm
// toward each joined side.
struct Band {
    int low, high;  // the band across the line, in pixels
    bool north, east, south, west;
    bool Inside(int x, int y) const {
        const bool inX = x >= low && x < high, inY = y >= low && y < high;
        return (inX && inY) || (inY && ((east && x >= high) || (west && x < low))) ||
               (inX && ((south && y >= high) || (north && y < low)));
    }
};

Band MakeBand(uint8_t n, int low, int high) {
    return {low, high, Has(n, kNorth), Has(n, kEast), Has(n, kSouth), Has(n, kWest)};
}

void DrawFence(Image& tile, uint8_t n) {
    const bool horizontal = Has(n, kEast) || Has(n, kWest);
    const bool vertical = Has(n, kNorth) || Has(n, kSouth);
    // Rails first, then the post over them.
    if (horizontal) {
        const int from = Has(n, kWest) ? 0 : 30, to = Has(n, kEast) ? kSize : 34;
        for (int x = from; x < to; ++x) {
            for (int rail : {26, 34}) {
                tile.Set(x, rail, Saddle);
                tile.Set(x, rail + 1, DuneShadow);
                tile.Set(x, rail + 2, Timber);
            }
            if ((x & 1) == 0) {
                tile.Set(x, 40, Umber);
            }
        }
    }
    if (vertical) {
        const int from = Has(n, kNorth) ? 0 : 28, to = Has(n, kSouth) ? kSize : 36;
        for (int y = from; y < to; ++y) {
            tile.Set(30, y, Saddle);
            tile.Set(31, y, DuneShadow);
            tile.Set(32, y, DuneShadow);
            tile.Set(33, y, Timber);
            if ((y & 1) == 0) {
                tile.Set(35, y, Umber);
            }
        }
    }
    tile.FillRect(28, 20, 8, 18, Timber);
    tile.FillRect(28, 20, 3, 18, Saddle);
    tile.FillRect(28, 20, 8, 3, DuneShadow);
    tile.FillRect(34, 23, 2, 15, Umber);
    InkOutline(tile);
}

void DrawAdobeWall(Image& tile, uint8_t n) {
    const Band top = MakeBand(n, 22, 40);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!top.Inside(x, y)) {
                continue;
            }
            const float grain = Fractal(float(x), float(y), 401);
            tile.Set(x, y, Pick({Rust, Clay, Clay, Ember}, 0.3f + grain * 0.6f, x, y));
        }
    }
    // The wall's sunlit crest and its south face wherever the band ends below.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (top.Inside(x, y) && !top.Inside(x, y - 1)) {
                tile.Set(x, y, Ember);
            }
            if (top.Inside(x, y) && !top.Inside(x, y + 1)) {
                for (int f = 1; f <= 7 && y + f < kSize; ++f) {
                    tile.Set(x, y + f, f < 3 ? Rust : RustDark);
                }
            }
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 1; x < kSize; ++x) {
            if (top.Inside(x - 1, y) && !top.Inside(x, y) && tile.Get(x, y).a == 0) {
                tile.Set(x, y, RustDark);
            }
        }
    }
    InkOutline(tile);
}

void DrawMetalWall(Image& tile, uint8_t n) {
    const Band band = MakeBand(n, 8, 44);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!band.Inside(x, y)) {
                continue;
            }
            // Corrugated sheets of scrap, a different rust on each sheet.
            const int sheet = (x / 16) * 7 + (y / 16) * 3;
            const uint32_t tone = Hash(uint32_t(sheet), 409) % 7;
            const Ramp ramp = tone < 4   ? Ramp{RustDark, Rust, Clay}
                              : tone < 6 ? Ramp{Umber, RustDark, Rust}
                                         : Ramp{Slate, Steel, Sky};
            const float ridge =
                0.5f + 0.5f * std::sin(float(Has(n, kNorth) || Has(n, kSouth) ? y : x) * 1.3f);
            tile.Set(x, y, Pick(ramp, 0.2f + ridge * 0.6f, x, y));
            if ((x % 16 == 2 || x % 16 == 13) && (y % 16 == 2 || y % 16 == 13)) {
                tile.Set(x, y, Haze);
            }
        }
    }
    // Spikes along the top edge and a dark face below the band.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 1; y < kSize; ++y) {
            if (band.Inside(x, y) && !band.Inside(x, y - 1) && x % 6 == 2) {
                tile.Line(x, y, x + 1, y - 5, Steel);
                tile.Set(x + 1, y - 5, Haze);
            }
            if (band.Inside(x, y - 1) && !band.Inside(x, y)) {
                for (int f = 0; f < 12 && y + f < kSize; ++f) {
                    tile.Set(x, y + f, (x % 4 == 0) ? Night : (f < 5 ? RustDark : Umber));
                }
            }
        }
    }
    InkOutline(tile);
}

void DrawChainLink(Image& tile, uint8_t n) {
    const bool horizontal = Has(n, kEast) || Has(n, kWest) || !(Has(n, kNorth) || Has(n, kSouth));
    if (horizontal) {
        const int from = Has(n, kWest) ? 0 : 30, to = Has(n, kEast) ? kSize : 34;
        for (int x = from; x < to; ++x) {
            tile.Set(x, 14, Haze);
            tile.Set(x, 15, Steel);
            for (int y = 16; y < 40; ++y) {
                if ((x + y) % 5 == 0 || (x - y + 100) % 5 == 0) {
                    tile.Set(x, y, (y < 20) ? Sky : Steel);
                }
            }
            if (x % 4 == 0) {
                tile.Set(x, 11, Slate);  // barbed wire
                tile.Set(x + 1, 12, Slate);
            }
        }
    }
    if (Has(n, kNorth) || Has(n, kSouth)) {
        const int from = Has(n, kNorth) ? 0 : 28, to = Has(n, kSouth) ? kSize : 36;
        for (int y = from; y < to; ++y) {
            tile.Set(31, y, Steel);
            tile.Set(32, y, Sky);
            if (y % 3 == 0) {
                tile.Set(30, y, Slate);
                tile.Set(33, y, Slate);
            }
        }
    }
    tile.FillRect(29, 10, 5, 32, Steel);
    tile.FillRect(29, 10, 2, 32, Sky);
    tile.FillRect(29, 10, 5, 2, Haze);
    InkOutline(tile);
}

void DrawSandbags(Image& tile, uint8_t n) {
    auto sack = [&](float cx, float cy, float rx, float ry) {
        ShadedEllipse(tile, cx, cy, rx, ry, {DuneShadow, Dune, Sand, Bleached});
    };
    const bool horizontal = Has(n, kEast) || Has(n, kWest) || !(Has(n, kNorth) || Has(n, kSouth));
    if (horizontal) {
        const int from = Has(n, kWest) ? -8 : 16, to = Has(n, kEast) ? 72 : 48;
        for (int x = from; x < to; x += 16) {
            sack(float(x + 8), 38, 9, 6);
        }
        for (int x = from + 8; x < to - 8; x += 16) {
            sack(float(x + 8), 29, 9, 6);
        }
    }
    if (Has(n, kNorth) || Has(n, kSouth)) {
        const int from = Has(n, kNorth) ? -8 : 16, to = Has(n, kSouth) ? 72 : 48;
        for (int y = from; y < to; y += 14) {
            sack(26, float(y + 7), 7, 8);
            sack(39, float(y + 14), 7, 8);
        }
    }
    InkOutline(tile);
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
    constexpr int kMargin = 7, kFace = 24, kFoot = 2;
    const bool north = Has(n, kNorth), east = Has(n, kEast), south = Has(n, kSouth), west = Has(n, kWest);
    const int left = west ? 0 : kMargin, right = east ? kSize : kSize - kMargin;
    const int top = north ? 0 : kMargin, topBottom = south ? kSize : kSize - kFace - kFoot;
    const int faceBottom = south ? kSize : kSize - kFoot;
    auto rounded = [&](int x, int y, bool cornerOpen, int cx, int cy) {
        if (!cornerOpen) {
            return false;
        }
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        return dx * dx + dy * dy > 10.0f * 10.0f;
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
            const int rx0 = left + 10, rx1 = right - 10, ry0 = top + 10;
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
