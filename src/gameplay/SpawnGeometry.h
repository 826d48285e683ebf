#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "framework/Geometry.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

// What building from spawn rows and writing them back share: tile sizes and whole numbers.
namespace SpawnGeometry {

// Positions are written as whole numbers; one past the int range is kept at its edge (not a
// number: the lowest).
inline int TruncateToInt(double value) {
    const double truncated = std::trunc(value);
    if (!(truncated > std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (truncated >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

// Spawn rows place things by tile; every layer has the tileset's tile size.
inline KRN::Size TileSizeOf(const World& world) {
    const std::vector<Layer*> layers = world.GetLayers();
    return layers.empty() ? KRN::Size() : layers.front()->GetTileSize();
}

}  // namespace SpawnGeometry
