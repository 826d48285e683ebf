#pragma once

#include <string>

// One tile record of the world. Layer cells point at records, so changing a record changes
// every cell that uses it.
struct Tile {
    // Sent by the player's character standing on or beside the tile; "Save" marks a save point.
    std::string event;
    bool isPassable = true;
    // The record's number, written into the layers of a saved world.
    int tileNumber = -1;
    // Column and row of the picture in the tileset; −1 draws nothing.
    int X = -1;
    int Y = -1;

    bool operator==(const Tile&) const = default;
};

// Where picture `cell` (a column or a row) begins along one axis of a tileset image whose
// pictures are `size` pixels long, each ringed by `gutter` pixels of its own edge.
constexpr int TilePictureOrigin(int cell, int size, int gutter) {
    return gutter + cell * (size + 2 * gutter);
}
