/*
 * Composes a grid with one row per character and one column per ground, to show how well each
 * figure stands out. Grounds counts the map's ground records and cuts the chosen ones from the
 * tileset as 64 x 64 pictures. GroundSheet then sizes every row in a first loop, allocates the
 * page, and in a second loop tiles each ground into a cell, blends the tinted frame over it and
 * copies the zoomed cell to the page. Both loops share cellSizes and zooms by row index and must
 * advance by the same step.
 */
#include "sprites/GroundSheet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gameplay/WorldFile.h"
#include "sprites/Label.h"

namespace {

constexpr int kZoom = 2;
constexpr int kCommonGrounds = 12;

// The walkable ground pictures of the map, commonest first, then the darkest and the
// lightest of the others.
std::vector<Image> Grounds(const WorldFileData& map, const Image& tileset) {
    // Counts cells per ground record of layer 0, skipping those where layer 1 holds a tile that is
    // impassable or has an X of zero or more. A negative layer 1 entry means no tile there.
    std::map<int, int> uses;
    for (size_t cell = 0; cell < map.layers[0].size(); ++cell) {
        const int over = map.layers[1][cell];
        if (over < 0 || (map.tiles[size_t(over)].isPassable && map.tiles[size_t(over)].X < 0)) {
            ++uses[map.layers[0][cell]];
        }
    }
    std::vector<std::pair<int, int>> ranked;
    for (const auto& [record, count] : uses) {
        ranked.push_back({count, record});
    }
    // Sorting through reverse iterators puts the highest count first; equal counts are ordered by
    // the higher record number.
    std::sort(ranked.rbegin(), ranked.rend());
    const auto picture = [&](int record) {
        const Tile& tile = map.tiles[size_t(record)];
        Image image(64, 64);
        image.BlitRegion(tileset, map.tileset.PictureLeft(tile.X), map.tileset.PictureTop(tile.Y), 64, 64, 0,
                         0);
        return image;
    };
    // A weighted sum with green counting most. It needs no division by the pixel count, since the
    // pictures compared are all 64 x 64.
    const auto lightness = [&](const Image& image) {
        long sum = 0;
        for (const Palette::Rgba& p : image.Pixels()) {
            sum += 2 * p.r + 5 * p.g + p.b;
        }
        return sum;
    };
    std::vector<Image> grounds;
    for (size_t i = 0; i < ranked.size() && int(i) < kCommonGrounds; ++i) {
        grounds.push_back(picture(ranked[i].second));
    }
    if (ranked.size() > size_t(kCommonGrounds)) {
        std::vector<Image> others;
        for (size_t i = kCommonGrounds; i < ranked.size(); ++i) {
            others.push_back(picture(ranked[i].second));
        }
        // If a single ground is left over, it is both darkest and lightest and is added twice.
        const auto [darkest, lightest] =
            std::minmax_element(others.begin(), others.end(),
                                [&](const Image& a, const Image& b) { return lightness(a) < lightness(b); });
        grounds.push_back(*darkest);
        grounds.push_back(*lightest);
    }
    return grounds;
}

}  // namespace

// Each row's walk must be set and hold at least one frame. On failure the caller's sheet is left
// as it was.
bool GroundSheet(const std::vector<GroundSheetRow>& rows, Image& sheet) {
    const auto map = ReadWorldFile("world.xml");
    Image tileset;
    if (!map || !Image::LoadPng("resources/graphics/" + map->tileset.filename, tileset)) {
        return false;
    }
    const std::vector<Image> grounds = Grounds(*map, tileset);
    const LabelWriter title(18), small(13);
    constexpr int kLeft = 150, kTop = 44, kGap = 4;
    // Cells fit the row's frame; the boss's huge frames are shown at their own size.
    std::vector<int> cellSizes, zooms;
    int height = kTop, width = 0;
    for (const GroundSheetRow& row : rows) {
        const Image& frame = row.walk->frames.front().picture;
        // At least 8 pixels of ground are allowed for on each side of the frame. A 64 x 48 frame
        // gets an 80-pixel cell, shown at 160; a frame side above 112 makes the cell exceed 128
        // and drops the zoom to 1.
        cellSizes.push_back(std::max({64, frame.Width() + 16, frame.Height() + 16}));
        zooms.push_back(cellSizes.back() > 128 ? 1 : kZoom);
        height += cellSizes.back() * zooms.back() + kGap;
        width = std::max(width, kLeft + int(grounds.size()) * (cellSizes.back() * zooms.back() + kGap) + 12);
    }
    sheet = Image(width, height + 8, Palette::Night);
    title.Draw(
        sheet, 12, 10,
        "Every character on the map's commonest grounds, then its darkest and lightest (first walk frame, "
        "as the game draws it; enemies tinted (125,0,0))",
        Palette::Bleached);
    int y = kTop;
    for (size_t r = 0; r < rows.size(); ++r) {
        const GroundSheetRow& row = rows[r];
        const FrameArt& frame = row.walk->frames.front();
        const int size = cellSizes[r], zoom = zooms[r];
        small.Draw(sheet, 12, y + size * zoom / 2 - 7, row.name, Palette::Sky);
        for (size_t g = 0; g < grounds.size(); ++g) {
            Image cell(size, size);
            for (int v = 0; v < size; ++v) {
                for (int u = 0; u < size; ++u) {
                    // The modulo repeats the 64-pixel ground picture across cells larger than it.
                    cell.Set(u, v, grounds[g].Get(u % 64, v % 64));
                }
            }
            // The anchor, not the picture's middle, lands on the cell's centre: anchor (32, 24) in
            // an 80-pixel cell puts the frame at (8, 16).
            const int left = size / 2 - frame.anchor.x, top = size / 2 - frame.anchor.y;
            for (int v = 0; v < frame.picture.Height(); ++v) {
                for (int u = 0; u < frame.picture.Width(); ++u) {
                    Palette::Rgba p = frame.picture.Get(u, v);
                    // Multiplies each channel by the tint, so 255 leaves it alone and a tint of
                    // 125 turns 200 into 98. Alpha is untouched, which keeps the shadow's
                    // transparency for the blend.
                    p.r = uint8_t(p.r * row.tint.r / 255);
                    p.g = uint8_t(p.g * row.tint.g / 255);
                    p.b = uint8_t(p.b * row.tint.b / 255);
                    cell.Blend(left + u, top + v, p);
                }
            }
            sheet.Blit(cell.Scaled(zoom), kLeft + int(g) * (size * zoom + kGap), y);
        }
        y += size * zoom + kGap;
    }
    return true;
}
