#include "BuildingArt.h"

#include <algorithm>
#include <cmath>

#include "ArtKit.h"

namespace worldgen {

using namespace Art;
using namespace Palette;

// Every pattern here repeats every 64 pixels, so that the inner cells of a long roof or wall
// come out identical and share one tileset picture; only edges, the ridge, the door, the
// chimney and the sign make cells of their own.

namespace {

constexpr int kCell = 64;
constexpr int kFacade = 52;

struct Slope {
    bool lit;        // faces the light (north or west)
    float position;  // 0 at the eave, 1 at the ridge
    int along;       // coordinate along the ridge
    int across;      // coordinate across the ridge, from the eave
};

// Where a roof pixel lies on its slopes: ridges run along the longer side.
Slope SlopeAt(int x, int y, int width, int roofHeight) {
    if (width >= roofHeight) {
        const float ridge = roofHeight / 2.0f;
        const bool north = y < ridge;
        return {north, north ? y / ridge : (roofHeight - y) / ridge, x, north ? y : roofHeight - y};
    }
    const float ridge = width / 2.0f;
    const bool west = x < ridge;
    return {west, west ? x / ridge : (width - x) / ridge, y, west ? x : width - x};
}

Rgba TimberRoof(const Slope& s, int x, int y) {
    const int row = s.across / 8;
    const int offset = (row % 2) * 4;
    const int shingle = ((s.along + offset) / 8) % 8;
    const float jitter = Hash01(uint32_t(row % 8), uint32_t(shingle), 1201) * 0.3f;
    if (s.across % 8 == 7) {
        return s.lit ? Timber : Umber;
    }
    if ((s.along + offset) % 8 == 0) {
        return s.lit ? Timber : Night;
    }
    return s.lit ? Pick({Timber, Saddle, DuneShadow}, 0.35f + jitter + s.position * 0.2f, x, y)
                 : Pick({Umber, Timber, Saddle}, 0.3f + jitter, x, y);
}

Rgba TinRoof(const Slope& s, int x, int y) {
    // Every third cell of a roof carries a patch of grey sheet nailed over the rust.
    const int cellX = x / kCell, cellY = y / kCell, px = x % kCell, py = y % kCell;
    if ((cellX * 2 + cellY) % 3 == 1 && px >= 14 && px < 44 && py >= 10 && py < 34) {
        if (px == 14 || px == 43 || py == 10 || py == 33) {
            return Night;
        }
        return Pick(s.lit ? Ramp{Steel, Sky} : Ramp{Slate, Steel}, 0.3f + (px % 4 < 2 ? 0.4f : 0), x, y);
    }
    const bool darkSheet = (s.along / 32) % 2 == 1;
    const Ramp ramp = darkSheet ? Ramp{Umber, RustDark, Rust} : Ramp{RustDark, Rust, Clay};
    const float ridge = s.along % 4 < 2 ? 0.35f : 0;
    if (s.along % 32 == 0) {
        return Night;
    }
    if (s.along % 32 == 16 && s.across % 16 == 8) {
        return Steel;  // a nail head
    }
    return Pick(ramp, (s.lit ? 0.45f : 0.15f) + ridge + Fractal(float(x), float(y), 1303) * 0.2f, x, y);
}

Rgba HangarRoof(const Slope& s, int x, int y) {
    // A curved steel roof: bright along the top, dark toward both eaves.
    const bool groove = s.along % 8 < 2;
    const float light = (s.lit ? 0.55f : 0.25f) + s.position * 0.35f - (groove ? 0.2f : 0);
    return Pick({Slate, Steel, Sky, Haze}, light, x, y);
}

Rgba AdobeRoof(int x, int y, int edge) {
    // Packed mud, patched and cracked, with a darker weathered skirt inside the parapet.
    const float mud = Fractal(float(x), float(y), 1401);
    Rgba c = Pick({RustDark, Rust, Clay, Clay, Ember}, 0.2f + mud * 0.7f - (edge < 9 ? 0.15f : 0), x, y);
    if (Hash01(uint32_t(x % kCell / 3), uint32_t(y % kCell / 3), 1403) > 0.985f) {
        c = Dune;
    }
    if (std::fabs(std::sin(float(x % kCell) * 0.11f + float(y % kCell) * 0.05f + mud * 9)) < 0.02f) {
        c = RustDark;
    }
    return c;
}

Rgba WallPixel(Feature feature, int x, int y) {
    switch (feature) {
        case Feature::TimberHouse:
            return (x % 8 == 0) ? Umber
                                : Pick({Timber, Saddle, Saddle},
                                       0.4f + Hash01(uint32_t(x % kCell / 8), 7) * 0.4f, x, y);
        case Feature::TinShack:
            return (y % 6 == 0)
                       ? Night
                       : Pick({Umber, Timber, Saddle}, 0.3f + Fractal(float(x), float(y), 1501) * 0.5f, x, y);
        case Feature::AdobeHouse:
            return Pick({Rust, Clay, Clay, Ember}, 0.3f + Fractal(float(x), float(y), 1503) * 0.5f, x, y);
        default:
            return (x % 8 == 0) ? Slate : Pick({Slate, Steel, Sky}, 0.4f + (x % 8) * 0.06f, x, y);
    }
}

void DrawWindow(Image& image, Feature feature, int x, int top) {
    const bool hangar = feature == Feature::SteelHangar;
    const Rgba frame = feature == Feature::AdobeHouse ? RustDark : hangar ? Slate : Saddle;
    image.FillRect(x - 2, top + 10, 20, 20, frame);
    image.FillRect(x, top + 12, 16, 16, Slate);
    image.FillRect(x, top + 12, 16, 3, Night);
    image.FillRect(x + 2, top + 16, 4, 3, Sky);
    image.Set(x + 3, top + 20, Haze);
    if (feature == Feature::TimberHouse || feature == Feature::TinShack) {
        image.FillRect(x + 7, top + 12, 2, 16, frame);
        image.FillRect(x, top + 19, 16, 2, frame);
    }
    if (feature == Feature::AdobeHouse) {
        image.FillRect(x - 2, top + 30, 20, 2, Ember);
    }
}

// A plank nailed across a doorway from one point to another, three pixels thick, with a nail
// at each end.
void Board(Image& image, int x0, int y0, int x1, int y1) {
    for (int t = -1; t <= 1; ++t) {
        image.Line(x0, y0 + t, x1, y1 + t, t < 0 ? Dune : t == 0 ? DuneShadow : Saddle);
    }
    image.Line(x0, y0 + 2, x1, y1 + 2, Night);
    image.Set(x0 + (x1 > x0 ? 1 : -1), y0, Haze);
    image.Set(x1 + (x1 > x0 ? -1 : 1), y1, Haze);
}

// The buildings cannot be entered, so every door reads as shut: house doors are boarded up
// with planks nailed across them, the hangar's shutter is down and chained.
void DrawDoor(Image& image, Feature feature, int doorX, int bottom) {
    const bool hangar = feature == Feature::SteelHangar;
    const int doorWidth = hangar ? 44 : 20, doorHeight = hangar ? 40 : 34;
    const int top = bottom - doorHeight;
    image.FillRect(doorX - 3, top - 3, doorWidth + 6, doorHeight + 3, hangar ? Slate : Timber);
    image.FillRect(doorX - 3, top - 3, doorWidth + 6, 1, hangar ? Sky : Saddle);
    image.FillRect(doorX, top, doorWidth, doorHeight, hangar ? Steel : Umber);
    if (hangar) {
        for (int y = top; y < bottom; y += 4) {
            image.FillRect(doorX, y, doorWidth, 1, Slate);
        }
        // A chain across the shutter, held by a padlock in the middle.
        for (int x = doorX - 2; x < doorX + doorWidth + 2; ++x) {
            const int sag = int(3.0f * std::sin(float(x - doorX + 2) / float(doorWidth + 4) * 3.14159f));
            image.Set(x, top + 16 + sag, (x & 1) ? Haze : Sky);
            image.Set(x, top + 17 + sag, Night);
        }
        const int lockX = doorX + doorWidth / 2 - 3;
        image.FillRect(lockX + 1, top + 15, 4, 3, Grey);
        image.FillRect(lockX, top + 18, 6, 6, Ember);
        image.FillRect(lockX, top + 18, 6, 1, Bleached);
        image.Set(lockX + 3, top + 21, Night);
        return;
    }
    // The closed leaves behind the boards.
    image.FillRect(doorX + doorWidth / 2, top, 1, doorHeight, Night);
    image.FillRect(doorX + 2, top + 4, doorWidth / 2 - 4, 10, Timber);
    image.FillRect(doorX + doorWidth / 2 + 2, top + 4, doorWidth / 2 - 4, 10, Timber);
    // Two planks crossed over the doorway and one straight across, wider than the door.
    Board(image, doorX - 3, top + 3, doorX + doorWidth + 2, bottom - 6);
    Board(image, doorX + doorWidth + 2, top + 3, doorX - 3, bottom - 6);
    Board(image, doorX - 4, top + doorHeight / 2 - 1, doorX + doorWidth + 3, top + doorHeight / 2 - 1);
}

void DrawFacade(Image& image, Feature feature, int width, int height, int doorCell) {
    const int top = height - kFacade, bottom = height - 2;
    for (int y = top; y < bottom; ++y) {
        for (int x = 4; x < width - 4; ++x) {
            image.Set(x, y, WallPixel(feature, x, y));
        }
    }
    for (int x = 4; x < width - 4; ++x) {
        image.Set(x, top, Night);
        image.Set(x, top + 1, (x & 1) ? Night : Umber);
    }
    const int cells = width / kCell;
    const bool hangar = feature == Feature::SteelHangar;
    const int doorWidth = hangar ? 44 : 20;
    // Two-cell buildings keep their door in the middle; wider ones put it in one cell.
    const int doorX = cells == 2 ? width / 2 - doorWidth / 2 : doorCell * kCell + kCell / 2 - doorWidth / 2;
    DrawDoor(image, feature, doorX, bottom);
    for (int c = 0; c < cells; ++c) {
        if (c == doorCell || (cells == 2)) {
            continue;
        }
        DrawWindow(image, feature, c * kCell + 24, top);
    }
    if (cells == 2) {
        DrawWindow(image, feature, 10, top);
        DrawWindow(image, feature, width - 26, top);
    }
}

}  // namespace

Image DrawBuilding(Feature feature, int widthCells, int heightCells, uint32_t seed) {
    const int width = widthCells * kCell, height = heightCells * kCell;
    const int roofBottom = height - kFacade + 5;
    const int doorCell = widthCells <= 2 ? 0 : 1 + int(Hash(seed, 31) % uint32_t(widthCells - 2));
    Image image(width, height);
    DrawFacade(image, feature, width, height, doorCell);
    for (int y = 1; y < roofBottom; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            Rgba c;
            if (feature == Feature::AdobeHouse) {
                // A flat roof behind a parapet: sunlit on the north and west rims.
                const int edge = std::min({x - 1, y - 1, width - 2 - x, roofBottom - 1 - y});
                if (edge < 5) {
                    const bool lit = (y - 1 < 5 && y - 1 <= x - 1) || (x - 1 < 5 && x - 1 <= y - 1);
                    c = edge == 4 ? (lit ? Rust : Ember) : (lit ? Ember : Clay);
                } else {
                    c = AdobeRoof(x, y, edge);
                }
            } else {
                const Slope s = SlopeAt(x, y, width, roofBottom);
                c = feature == Feature::TimberHouse ? TimberRoof(s, x, y)
                    : feature == Feature::TinShack  ? TinRoof(s, x, y)
                                                    : HangarRoof(s, x, y);
                const bool ridgeLine =
                    width >= roofBottom ? std::abs(y - roofBottom / 2) <= 1 : std::abs(x - width / 2) <= 1;
                if (ridgeLine && feature != Feature::SteelHangar) {
                    c = feature == Feature::TimberHouse ? Umber : Night;
                }
                // Dust drifted onto the roof, thickest at the eaves.
                const float dust = Fractal(float(x), float(y), 1601);
                if (feature != Feature::SteelHangar && dust > 0.7f + s.position * 0.2f &&
                    ((x + y) & 1) == 0) {
                    c = s.lit ? Dune : DuneShadow;
                }
                if (y >= roofBottom - 3 || x <= 2 || x >= width - 3) {
                    c = y >= roofBottom - 2 ? Night : (s.lit ? Timber : Umber);
                }
            }
            image.Set(x, y, c);
        }
    }
    if (feature == Feature::AdobeHouse) {
        // Roof beams poke out above the wall, and a chimney stands on the first cell.
        for (int x = 16; x < width - 10; x += 32) {
            image.FillRect(x, roofBottom - 1, 4, 4, Timber);
            image.FillRect(x, roofBottom - 1, 4, 1, Saddle);
        }
        image.FillRect(24, 14, 12, 10, Clay);
        image.FillRect(24, 14, 12, 3, Ember);
        image.FillRect(27, 17, 6, 4, Night);
    } else if (feature == Feature::TimberHouse) {
        image.FillRect(kCell + 26, 12, 10, 12, RustDark);
        image.FillRect(kCell + 26, 12, 10, 3, Clay);
        image.FillRect(kCell + 28, 13, 6, 2, Night);
    } else if (feature == Feature::TinShack) {
        image.FillCircle(kCell - 20.0f, 18, 4, Steel);
        image.FillCircle(kCell - 20.0f, 18, 2, Night);
    }
    if (feature == Feature::TimberHouse && widthCells >= 3) {
        // A painted sign board on the eaves over the door.
        const int sx = doorCell * kCell + 4, sy = roofBottom - 22;
        image.FillRect(sx, sy, 56, 20, Umber);
        image.FillRect(sx + 2, sy + 2, 52, 16, Bleached);
        image.FillRect(sx + 2, sy + 15, 52, 3, Sand);
        for (int i = 0; i < 6; ++i) {
            const int hgt = 6 + int(Hash(seed, uint32_t(i), 51) % 4);
            image.FillRect(sx + 6 + i * 8, sy + 5 + (9 - hgt) / 2, 5, hgt, i % 4 == 1 ? Blood : Night);
        }
    }
    InkOutline(image);
    return image;
}

}  // namespace worldgen
