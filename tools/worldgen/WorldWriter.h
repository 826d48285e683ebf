#pragma once

#include <string>

#include "TileSet.h"
#include "WorldModel.h"

namespace worldgen {

// Writes world.xml: the tileset, the tile records, both layers (one line of comma-terminated
// record numbers each), the spawns (player, characters, traps, ground weapons) and the
// objective chain, attributes in the order the game's own save writer uses.
[[nodiscard]] bool WriteWorldFile(const WorldModel& world, const TileSet& tiles, const std::string& path);

}  // namespace worldgen
