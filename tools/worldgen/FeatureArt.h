#pragma once

#include <cstdint>
#include <tuple>

#include "Legend.h"
#include "common/Image.h"

namespace worldgen {

// Layer-1 pictures of everything but buildings: cliffs that merge with their neighbours,
// fences and walls that join up, one-cell props, and the cells of multi-cell props.
// Each is a 64 x 64 picture on a transparent background, drawn over the ground.

// Neighbour bits: which neighbours continue the same thing.
enum NeighbourBits : uint8_t {
    kNorth = 1,
    kEast = 2,
    kSouth = 4,
    kWest = 8,
    kNorthEast = 16,
    kSouthEast = 32,
    kSouthWest = 64,
    kNorthWest = 128,
};

struct FeatureKey {
    Feature feature = Feature::None;
    uint8_t neighbours = 0;
    int variant = 0;
    // Multi-cell props: the cell's place in the prop and whether it stands north-south.
    int partColumn = 0;
    int partRow = 0;
    bool upright = false;

    bool operator<(const FeatureKey& other) const {
        return std::tie(feature, neighbours, variant, partColumn, partRow, upright) <
               std::tie(other.feature, other.neighbours, other.variant, other.partColumn, other.partRow,
                        other.upright);
    }
};

// How many looks a one-cell prop (or a cliff's inner cell) has.
int FeatureVariants(Feature feature);
// Keeps only the neighbour bits that change the picture (a corner only counts beside two sides).
uint8_t SignificantNeighbours(Feature feature, uint8_t neighbours);

Image DrawFeature(const FeatureKey& key);

}  // namespace worldgen
