#pragma once

#include <cstdint>

#include "Legend.h"
#include "common/Image.h"

namespace worldgen {

// A whole building seen from above and a little south: its roof, and its south wall with
// door and windows along the bottom. The picture is cut into the building's cells afterwards.
Image DrawBuilding(Feature feature, int widthCells, int heightCells, uint32_t seed);

}  // namespace worldgen
