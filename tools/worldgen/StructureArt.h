#pragma once

#include <cstdint>

#include "Legend.h"
#include "common/Image.h"

namespace worldgen {

// Cliffs, fences, walls, the compound gate and bridges: pictures that depend on which
// neighbours continue them (NeighbourBits of FeatureArt.h).
Image DrawCliff(uint8_t neighbours, int variant);
Image DrawLineStructure(Feature feature, uint8_t neighbours);
Image DrawBridge(uint8_t neighbours);

}  // namespace worldgen
