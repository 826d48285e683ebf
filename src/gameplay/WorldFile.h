#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/Spawn.h"
#include "gameplay/Tile.h"

// The world file and the save files: one XML format. Sections are found by position (the
// root's first child is the tileset, then Tiles, Layers, Spawns and Objectives); they are
// written with the names and in the attribute order below.

struct TilesetInfo {
    int numColumns = 0;
    int numRows = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    // Under "resources/graphics/".
    std::string filename;
    // Pixels of each picture's own edge repeated round it in the image (absent: 0, pictures
    // side by side), so that a sample just past a tile's cut still finds the tile.
    int gutter = 0;

    // The top-left pixel of picture (column, row) in the tileset image.
    int PictureLeft(int column) const { return TilePictureOrigin(column, tileWidth, gutter); }
    int PictureTop(int row) const { return TilePictureOrigin(row, tileHeight, gutter); }
};

struct WorldFileData {
    int rows = 0;
    int columns = 0;
    // Absent in a new world: the first objective is current.
    std::optional<std::string> currentObjective;
    TilesetInfo tileset;
    // The file's tile records, in order (without the blank record a load adds).
    std::vector<Tile> tiles;
    // Each layer's numbers in cell order: read, a negative number is the blank tile and any
    // other the index of a record; written, each cell's record number.
    std::vector<std::vector<int>> layers;
    std::vector<SpawnRow> spawns;
    std::vector<ObjectiveRow> objectives;
};

// Reads and checks a whole world file. A file that breaks any rule (a missing section, fewer
// than two layers, a layer of the wrong size, a cell past the tile records, a tile without
// `event`, a tile picture outside the tileset's numColumns x numRows (X = −1, a blank tile,
// excepted), a tile size of 0 or less, a gutter below 0 or wider than a tile, a spawn without
// `SpawnType`, an NPC of unknown class, a weapon model outside 0 … 2, a quality outside 0 … 4,
// an index or value out of range, an objective without an event, with an event nothing in the
// world sends (no tile of layer 1, no NPC's name), with "Tutorial" or an event an earlier
// objective has, a currentObjective naming the last objective, ...) is rejected whole: the
// result is empty and one debug line names the file and the element. A tile event that names
// one of the game's own events is dropped (the tile then sends nothing).
std::optional<WorldFileData> ParseWorldFile(const char* text, size_t size, const std::string& fileName);

// ParseWorldFile of a file's contents; a file that cannot be read is rejected the same way.
std::optional<WorldFileData> ReadWorldFile(const std::string& path);

// The tileset image a world file names, read without checking the rest of the file and
// without a debug line (nothing when the file cannot be read or names none): for loading the
// picture ahead of the world.
std::optional<std::string> ReadTilesetFileName(const std::string& path);

// The file's text: declaration, then World with its five sections.
std::string WriteWorldFile(const WorldFileData& data);

// The layer-text rule: pieces cut at commas (the first also at line breaks), each read as
// atoi does (leading blanks skipped, a piece without digits is 0, out-of-range saturates).
std::vector<int> ParseLayerNumbers(const char* text);
