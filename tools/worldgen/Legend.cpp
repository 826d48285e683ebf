/*
 * Holds the lookup tables behind the map's text layouts and the small queries over them.
 * FindLegend turns a layout character into an entry naming a ground, a feature and an event; the
 * two Info overloads then give the properties of that ground or feature by using the enum value as
 * an array index. Joins and IsBuilding answer shape questions from the same feature data. The
 * tables are constexpr and the functions keep no state, so calls may come in any order and the
 * returned references and pointers stay valid for the whole run.
 */
#include "Legend.h"

#include <array>

#include "entities/GameEventNames.h"

namespace worldgen {

namespace {

// Rows must stand in the order of the Ground enum, because Info indexes by enum value and nothing
// compares the names. A surplus row fails to compile, but a missing one leaves a zeroed entry with
// a null name at the end.
constexpr std::array<GroundInfo, kGroundKinds> kGrounds = {{
    {"sand", 1, false, false},
    {"hardpan", 1, false, false},
    {"riverbed", 2, false, false},
    {"scrub", 1, false, false},
    {"farmland", 1, true, false},
    {"irradiated ground", 1, false, false},
    {"rock floor", 1, false, false},
    {"road", 2, false, false},
    {"water", 2, true, true},
    {"toxic sludge", 2, true, true},
    {"boardwalk", 1, true, false},
    {"concrete", 1, true, false},
    {"paving", 1, true, false},
}};

// Rows follow the Feature enum one for one; inserting an enumerator in the middle without its row
// here shifts the properties of those after it. Width and height matter for Multi props, so the
// other shapes, buildings included, carry 1 by 1.
constexpr FeatureInfo kFeatures[] = {
    {"nothing", Shape::None, true, true, 1, 1},
    {"cliff", Shape::Blob, false, false, 1, 1},
    {"fence", Shape::Connected, false, true, 1, 1},
    {"adobe wall", Shape::Connected, false, true, 1, 1},
    {"metal wall", Shape::Connected, false, false, 1, 1},
    {"chain-link fence", Shape::Connected, false, true, 1, 1},
    {"sandbags", Shape::Connected, false, true, 1, 1},
    {"compound gate", Shape::Connected, false, false, 1, 1},
    {"timber house", Shape::Building, false, false, 1, 1},
    {"tin shack", Shape::Building, false, false, 1, 1},
    {"adobe house", Shape::Building, false, false, 1, 1},
    {"steel hangar", Shape::Building, false, false, 1, 1},
    {"cactus", Shape::Single, false, true, 1, 1},
    {"boulder", Shape::Single, false, false, 1, 1},
    {"dead tree", Shape::Single, false, false, 1, 1},
    {"sagebrush", Shape::Single, true, true, 1, 1},
    {"barrel", Shape::Single, false, false, 1, 1},
    {"toxic barrel", Shape::Single, false, false, 1, 1},
    {"crates", Shape::Single, false, false, 1, 1},
    {"hay bale", Shape::Single, false, true, 1, 1},
    {"well", Shape::Single, false, true, 1, 1},
    {"campfire", Shape::Single, false, true, 1, 1},
    {"grave", Shape::Single, false, true, 1, 1},
    {"tank trap", Shape::Single, false, true, 1, 1},
    {"signpost", Shape::Single, false, true, 1, 1},
    {"wagon", Shape::Multi, false, false, 2, 1},
    {"wrecked car", Shape::Multi, false, false, 2, 1},
    {"water tower", Shape::Multi, false, false, 2, 2},
    {"tent", Shape::Multi, false, false, 2, 2},
    {"save point", Shape::Single, true, true, 1, 1},
    {"bridge", Shape::Single, true, true, 1, 1},
    {"water", Shape::None, false, true, 1, 1},
};

// An entry without a ground leaves the caller to take it from the surrounding cells; the bridge
// names water because it has to lie over it. No symbol yields Feature::WaterBlock: '~' and '&'
// give their ground with Feature::None. Symbols must be unique, since the search stops at the
// first match.
constexpr LegendEntry kLegend[] = {
    {'.', Ground::Sand, Feature::None, ""},
    {',', Ground::Hardpan, Feature::None, ""},
    {':', Ground::Riverbed, Feature::None, ""},
    {'"', Ground::Scrub, Feature::None, ""},
    {';', Ground::Farmland, Feature::None, ""},
    {'%', Ground::Irradiated, Feature::None, ""},
    {'_', Ground::RockFloor, Feature::None, ""},
    {'=', Ground::Road, Feature::None, ""},
    {'~', Ground::Water, Feature::None, ""},
    {'&', Ground::Sludge, Feature::None, ""},
    {'-', Ground::Boardwalk, Feature::None, ""},
    {'+', Ground::Concrete, Feature::None, ""},
    {'/', Ground::Paving, Feature::None, ""},
    {'|', Ground::Water, Feature::Bridge, ""},
    {'^', std::nullopt, Feature::Cliff, ""},
    {'#', std::nullopt, Feature::Fence, ""},
    {'H', std::nullopt, Feature::AdobeWall, ""},
    {'M', std::nullopt, Feature::MetalWall, ""},
    {'N', std::nullopt, Feature::ChainLink, ""},
    {'Z', std::nullopt, Feature::Sandbags, ""},
    {'W', std::nullopt, Feature::CompoundGate, GameEvents::JanesCompoundWall},
    {'B', std::nullopt, Feature::TimberHouse, ""},
    {'R', std::nullopt, Feature::TinShack, ""},
    {'A', std::nullopt, Feature::AdobeHouse, ""},
    {'L', std::nullopt, Feature::SteelHangar, ""},
    {'C', std::nullopt, Feature::Cactus, ""},
    {'O', std::nullopt, Feature::Boulder, ""},
    {'T', std::nullopt, Feature::DeadTree, ""},
    {'*', std::nullopt, Feature::Sagebrush, ""},
    {'@', std::nullopt, Feature::Barrel, ""},
    {'?', std::nullopt, Feature::ToxicBarrel, ""},
    {'$', std::nullopt, Feature::Crates, ""},
    {'K', std::nullopt, Feature::HayBale, ""},
    {'P', std::nullopt, Feature::Well, ""},
    {'F', std::nullopt, Feature::Campfire, ""},
    {'\'', std::nullopt, Feature::Grave, ""},
    {'J', std::nullopt, Feature::TankTrap, ""},
    {'I', std::nullopt, Feature::Signpost, ""},
    {'D', std::nullopt, Feature::Wagon, ""},
    {'U', std::nullopt, Feature::WreckedCar, ""},
    {'E', std::nullopt, Feature::WaterTower, ""},
    {'G', std::nullopt, Feature::Tent, ""},
    {'S', std::nullopt, Feature::SavePoint, GameEvents::Save},
    {'!', std::nullopt, Feature::None, GameEvents::Leaving},
};

}  // namespace

const GroundInfo& Info(Ground ground) {
    return kGrounds[static_cast<size_t>(ground)];
}

const FeatureInfo& Info(Feature feature) {
    return kFeatures[static_cast<size_t>(feature)];
}

bool IsBuilding(Feature feature) {
    return Info(feature).shape == Shape::Building;
}

// The relation is directed, so ask from the side of the piece being drawn: a fence joins a tin
// shack, but Joins(TinShack, Fence) is false. Metal wall and compound gate list each other and so
// join both ways, while a metal wall meets a cliff one way. Equal values join, two Feature::None
// included; kinds in the default branch, such as sandbags, join nothing but themselves.
bool Joins(Feature self, Feature neighbour) {
    if (self == neighbour) {
        return true;
    }
    switch (self) {
        case Feature::Fence:
        case Feature::AdobeWall:
        case Feature::ChainLink:
            return IsBuilding(neighbour);
        case Feature::MetalWall:
            return neighbour == Feature::CompoundGate || neighbour == Feature::Cliff || IsBuilding(neighbour);
        case Feature::CompoundGate:
            return neighbour == Feature::MetalWall;
        default:
            return false;
    }
}

const LegendEntry* FindLegend(char symbol) {
    for (const LegendEntry& entry : kLegend) {
        if (entry.symbol == symbol) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace worldgen
