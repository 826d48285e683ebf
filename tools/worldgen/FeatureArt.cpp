/*
 * Routes each feature key to the painter for its shape, and answers two questions about keys: how
 * many looks a feature has and which neighbour bits alter its picture. Cliffs use the neighbours
 * and the variant, connected structures and bridges use the neighbours alone, and plain props use
 * the variant alone. Multi-cell props are drawn whole and one cell is cut out.
 */
#include "FeatureArt.h"

#include "PropArt.h"
#include "StructureArt.h"

namespace worldgen {

int FeatureVariants(Feature feature) {
    switch (feature) {
        case Feature::Cactus:
            return 3;
        case Feature::Boulder:
        case Feature::Sagebrush:
        case Feature::Grave:
            return 2;
        case Feature::Cliff:
            return 3;
        default:
            return 1;
    }
}

// North with north-east (17) comes back as north alone (1), because the east side is missing,
// while north, east and north-east (19) come back unchanged.
uint8_t SignificantNeighbours(Feature feature, uint8_t n) {
    switch (Info(feature).shape) {
        case Shape::Blob: {
            uint8_t result = n & (kNorth | kEast | kSouth | kWest);
            const auto keep = [&](uint8_t corner, uint8_t a, uint8_t b) {
                if ((n & corner) && (n & a) && (n & b)) {
                    result |= corner;
                }
            };
            keep(kNorthEast, kNorth, kEast);
            keep(kSouthEast, kSouth, kEast);
            keep(kSouthWest, kSouth, kWest);
            keep(kNorthWest, kNorth, kWest);
            return result;
        }
        case Shape::Connected:
            return n & (kNorth | kEast | kSouth | kWest);
        default:
            return feature == Feature::Bridge ? (n & (kNorth | kEast | kSouth | kWest)) : 0;
    }
}

Image DrawFeature(const FeatureKey& key) {
    switch (Info(key.feature).shape) {
        case Shape::Blob:
            return DrawCliff(key.neighbours, key.variant);
        case Shape::Connected:
            return DrawLineStructure(key.feature, key.neighbours);
        default:
            break;
    }
    if (key.feature == Feature::Bridge) {
        return DrawBridge(key.neighbours);
    }
    if (Info(key.feature).shape == Shape::Multi) {
        Image whole = DrawMultiProp(key.feature);
        // The turn comes before the cut, so partColumn and partRow count cells in the turned
        // picture.
        if (key.upright) {
            whole = whole.Rotated90(1);
        }
        Image part(64, 64);
        part.BlitRegion(whole, key.partColumn * 64, key.partRow * 64, 64, 64, 0, 0);
        return part;
    }
    return DrawProp(key.feature, key.variant);
}

}  // namespace worldgen
