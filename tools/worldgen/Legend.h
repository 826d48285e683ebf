#pragma once

#include <cstdint>
#include <optional>

namespace worldgen {

// The vocabulary of the map's text layouts: what each symbol of a region or template grid
// stands for. Lower-case letters and digits are left free for each file's own markers.

// Ground, drawn on layer 0. Kinds later in the list are drawn over earlier ones where they meet.
enum class Ground : uint8_t {
    Sand,
    Hardpan,
    Riverbed,
    Scrub,
    Farmland,
    Irradiated,
    RockFloor,
    Road,
    Water,
    Sludge,
    Boardwalk,
    Concrete,
    Paving,
};
inline constexpr int kGroundKinds = 13;

struct GroundInfo {
    const char* name;
    // How many of the four cells around a tile corner must be of this kind for the corner to
    // take it: 1 lets the kind spill half a tile past its cells, 2 follows straight edges exactly.
    int spread;
    // Man-made surfaces fill their cells exactly instead of blending at the corners, and so
    // do water and sludge, which are walls: a shore drawn at the corners would spill half a
    // cell onto the land beside them and let characters seem to wade in before they stop.
    bool exact;
    // Water and sludge are walls to characters (bullets fly over them).
    bool blocks;
};
const GroundInfo& Info(Ground ground);

// Things on layer 1: everything characters bump into, plus the save point and the bridge.
enum class Feature : uint8_t {
    None,
    Cliff,
    Fence,
    AdobeWall,
    MetalWall,
    ChainLink,
    Sandbags,
    CompoundGate,
    TimberHouse,
    TinShack,
    AdobeHouse,
    SteelHangar,
    Cactus,
    Boulder,
    DeadTree,
    Sagebrush,
    Barrel,
    ToxicBarrel,
    Crates,
    HayBale,
    Well,
    Campfire,
    Grave,
    TankTrap,
    Signpost,
    Wagon,
    WreckedCar,
    WaterTower,
    Tent,
    SavePoint,
    Bridge,
    // An invisible wall over water and sludge.
    WaterBlock,
};

enum class Shape : uint8_t {
    None,
    Blob,       // masses that merge with their eight neighbours (cliffs)
    Connected,  // lines that join their four neighbours (fences, walls)
    Building,   // rectangles of any size, drawn as one roof
    Multi,      // props of a fixed size in cells (wagons, cars, towers, tents)
    Single,     // one-cell props
};

struct FeatureInfo {
    const char* name;
    Shape shape;
    bool passable;
    // Low things bullets fly over: the "bp" tiles.
    bool bulletsPass;
    // Cells a Multi prop covers when lying east-west (it may also stand north-south).
    int width;
    int height;
};
const FeatureInfo& Info(Feature feature);

// Whether a Connected or Blob feature joins up with a neighbouring one.
bool Joins(Feature self, Feature neighbour);
bool IsBuilding(Feature feature);

struct LegendEntry {
    char symbol;
    // The ground under the symbol; none means it is taken from the surrounding cells.
    std::optional<Ground> ground;
    Feature feature;
    // The tile event the symbol carries ("" for none).
    const char* event;
};
// The entry for a symbol, or null when the legend does not know it.
const LegendEntry* FindLegend(char symbol);

}  // namespace worldgen
