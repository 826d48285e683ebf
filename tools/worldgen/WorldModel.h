#pragma once

#include <string>
#include <vector>

#include "Legend.h"
#include "MapSource.h"
#include "SourceText.h"
#include "gameplay/Spawn.h"

namespace worldgen {

// The interpreted map: what lies on every cell, everyone and everything that starts in the
// world, and the objective chain with the places the compass points at.

inline constexpr int kTileSize = 64;

struct Cell {
    Ground ground = Ground::Sand;
    Feature feature = Feature::None;
    std::string event;
    int component = -1;  // the building or multi-cell prop the cell belongs to
};

// Whether a character may walk onto the cell (both layers considered).
bool IsPassable(const Cell& cell);

struct Component {
    Feature feature = Feature::None;
    int left = 0, top = 0, width = 0, height = 0;
};

// A character of the map: its row of the game's world file (positions in tiles) and where it
// came from, to resolve followers within one file or stamp.
struct PlacedNpc {
    NpcSpawn spawn;
    int scope = -1;
    char symbol = 0;
    char follows = 0;
    std::string where;
};

struct WorldModel {
    int columns = 0;
    int rows = 0;
    std::string tileset;
    std::vector<Cell> cells;
    std::vector<Component> components;
    int playerColumn = -1, playerRow = -1;
    // The game's own rows: positions in tiles, the player's in cells above.
    std::vector<PlacedNpc> npcs;
    std::vector<TrapSpawn> traps;
    std::vector<WeaponSpawn> weapons;
    std::vector<ObjectiveRow> objectives;

    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }
    Cell& At(int column, int row) { return cells[size_t(row) * columns + column]; }
    const Cell& At(int column, int row) const { return cells[size_t(row) * columns + column]; }
};

// The five classes and the bosses built on them: the characters that hold a chosen weapon and
// may lead followers.
bool IsClassCharacter(NpcClass npcClass);
bool IsMutant(NpcClass npcClass);
// The names a map must never use for a tile, a character or an objective: the game's own
// events and the tutorial's objective.
bool IsReservedEventName(const std::string& name);

[[nodiscard]] bool BuildWorld(const SourceGrid& source, WorldModel& world, Diagnostics& diagnostics);

}  // namespace worldgen
