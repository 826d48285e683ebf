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
