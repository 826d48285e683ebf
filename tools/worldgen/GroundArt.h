#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "Legend.h"
#include "common/Image.h"

namespace worldgen {

// Layer-0 pictures. Natural ground is drawn from the kinds at the tile's four corners
// (north-west, north-east, south-west, south-east): where they differ, the higher kind is
// laid over the lower one along a ragged edge that runs on into the neighbouring tiles.
// Man-made surfaces (boardwalk, concrete) fill their cell, with a kerb on their open sides.
struct GroundKey {
    std::array<Ground, 4> corners{};
    int variant = 0;        // decoration of a tile whose corners all agree
    uint8_t openSides = 0;  // exact surfaces: 1 north, 2 east, 4 south, 8 west
    // A second course for an edge through the tile's middle (its ends stay put, so it still
    // meets the neighbours): long straight road edges do not repeat every tile.
    int edgeVariant = 0;

    bool operator<(const GroundKey& other) const {
        return std::tie(corners, variant, openSides, edgeVariant) <
               std::tie(other.corners, other.variant, other.openSides, other.edgeVariant);
    }
};

// How many decorated variants a uniform tile of this kind has (variant 0 is plain).
int GroundVariants(Ground ground);

Image DrawGround(const GroundKey& key);

}  // namespace worldgen
