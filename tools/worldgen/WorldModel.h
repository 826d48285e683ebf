#pragma once

#include <string>
#include <vector>

#include "Legend.h"
#include "MapSource.h"
#include "SourceText.h"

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

struct NpcSpawn {
    std::string className;
    int column = 0, row = 0;
    int level = 1;
    bool enemy = false;
    bool hasPost = false;
    int postColumn = 0, postRow = 0;
    int anchorIndex = -1;
    std::string event;
    std::string weaponAttribute;  // "Pistol", "GatlingGun", ... or empty for the class default
    std::string weaponValue;
    int quality = -1;
    // Where it came from, to resolve followers within one file or stamp.
    int scope = -1;
    char symbol = 0;
    char follows = 0;
    std::string where;
};

struct TrapSpawn {
    std::string type;
    int column = 0, row = 0;
};

struct WeaponSpawn {
    std::string type;
    int level = 0;
    int column = 0, row = 0;
};

struct Objective {
    std::string event;
    std::string text;
    int column = 0, row = 0;
};

struct WorldModel {
    int columns = 0;
    int rows = 0;
    std::string tileset;
    std::vector<Cell> cells;
    std::vector<Component> components;
    int playerColumn = -1, playerRow = -1;
    std::vector<NpcSpawn> npcs;
    std::vector<TrapSpawn> traps;
    std::vector<WeaponSpawn> weapons;
    std::vector<Objective> objectives;

    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }
    Cell& At(int column, int row) { return cells[size_t(row) * columns + column]; }
    const Cell& At(int column, int row) const { return cells[size_t(row) * columns + column]; }
};

// Every class name an NPC spawn may use, in the order the world loader tests them.
const std::vector<std::string>& NpcClassNames();
bool IsPlayableClassCharacter(const std::string& className);
bool IsMutant(const std::string& className);
// Event names of the game's own that a tile must never send.
bool IsReservedEventName(const std::string& name);

[[nodiscard]] bool BuildWorld(const SourceGrid& source, WorldModel& world, Diagnostics& diagnostics);

}  // namespace worldgen
