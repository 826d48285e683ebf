#pragma once

#include <string>
#include <vector>

#include "SourceText.h"
#include "WorldModel.h"
#include "common/Image.h"

namespace worldgen {

// Turns the interpreted map into what the world file stores: one picture per distinct tile
// look packed into the tileset image, the tile records (picture, event, passability), and
// for both layers the record of every cell.

struct TileRecord {
    std::string event;
    bool passable = true;
    int pictureColumn = -1;  // -1: draws nothing
    int pictureRow = -1;
};

// Pixels of its own edge repeated round every picture in the tileset: a renderer may sample
// one pixel past a tile's cut at a fractional camera position, and one more is margin.
inline constexpr int kTileGutter = 2;

struct TileSet {
    // The tileset image: atlasColumns x atlasRows pictures, each ringed by kTileGutter pixels.
    int atlasColumns = 0;
    int atlasRows = 0;
    Image atlas;
    std::vector<Image> pictures;
    std::vector<TileRecord> records;
    std::vector<int> ground;   // layer 0: a record per cell
    std::vector<int> objects;  // layer 1: a record per cell, -1 for blank

    // The top-left pixel of picture (column, row) in the atlas.
    static int PictureLeft(int column) { return kTileGutter + column * (kTileSize + 2 * kTileGutter); }
    static int PictureTop(int row) { return PictureLeft(row); }
};

// Records the minimap draws dimmer: the plain road keeps this number on layer 0.
inline constexpr int kRoadRecord = 6;

[[nodiscard]] bool BuildTileSet(const WorldModel& world, TileSet& tiles, Diagnostics& diagnostics);

}  // namespace worldgen
