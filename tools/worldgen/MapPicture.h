#pragma once

#include <string>

#include "MapSource.h"
#include "TileSet.h"
#include "WorldModel.h"

namespace worldgen {

// The designer's view of the map for docs/: the whole world drawn small with every spawn,
// event band and objective place marked and a legend beside it, and full-scale crops of
// chosen places with the characters marked where they start.
[[nodiscard]] bool WriteOverview(const WorldModel& world, const TileSet& tiles, const std::string& path);
[[nodiscard]] bool WriteCrop(const WorldModel& world, const TileSet& tiles, const CropSource& crop,
                             const std::string& path);

}  // namespace worldgen
