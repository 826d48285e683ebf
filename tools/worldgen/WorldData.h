#pragma once

#include <string>

#include "TileSet.h"
#include "WorldModel.h"
#include "gameplay/WorldFile.h"

namespace worldgen {

// The generated world as the game's own world data: the tileset, the tile records, both layers
// (ground, then objects), the spawns (the player, the characters, the traps, the ground
// weapons) and the objective chain.
WorldFileData ToWorldFileData(const WorldModel& world, const TileSet& tiles);

// Writes world.xml with the game's own writer, so the generator and a save can never disagree on
// the format. False when the game's reader would refuse the text, or when it cannot be written.
[[nodiscard]] bool WriteWorld(const WorldModel& world, const TileSet& tiles, const std::string& path);

}  // namespace worldgen
