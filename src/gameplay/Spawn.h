#pragma once

#include <optional>
#include <string>
#include <variant>

// The rows of a world file's Spawns and Objectives sections, read and checked but not yet
// turned into game objects: the code that owns each kind of object builds it from its row,
// and a save is written from rows made of the live objects.

// The weapon a player or NPC row names, by the first attribute present.
enum class SpawnWeapon {
    None,
    ChainsawLauncher,
    Flamethrower,
    GatlingGun,
    Melee,
    Pistol,
    Shotgun,
    SniperRifle
};

struct SpawnWeaponChoice {
    SpawnWeapon weapon = SpawnWeapon::None;
    // The model number of Melee, Pistol, Shotgun and SniperRifle (atoi of the value).
    int model = 0;

    bool operator==(const SpawnWeaponChoice&) const = default;
};

// The attribute that names a weapon in a Player or NPC row ("GatlingGun", "Pistol", ...), and
// back (SpawnWeapon::None for any other name). A row's weapon is its first such attribute, in
// the order of SpawnWeapon.
const char* SpawnWeaponAttribute(SpawnWeapon weapon);
SpawnWeapon SpawnWeaponFromAttribute(const std::string& attribute);
// Melee weapons, pistols, shotguns and sniper rifles come in models, whose number is the
// attribute's value; the chainsaw launcher, the flamethrower and the gatling gun are one each.
bool SpawnWeaponHasModels(SpawnWeapon weapon);

// Every class an NPC row may name.
enum class NpcClass {
    Brawler,
    Cyborg,
    Gunslinger,
    Medic,
    Sniper,
    MUTt,
    RadiAnt,
    Razard,
    GatlingGunGuy,
    BuzzsawBerserker,
    Radzilla,
    Jane,
};

std::optional<NpcClass> NpcClassFromName(const std::string& name);
// The `Class` text of a row: "Gatling Gun Guy", "MUTt" and so on.
const char* NpcClassName(NpcClass npcClass);
// One of the five classes a player can pick.
bool IsPlayableNpcClass(NpcClass npcClass);

inline constexpr int kMinimumLevel = 1;
inline constexpr int kMaximumLevel = 25;
inline constexpr int kMaximumQuality = 4;
// Melee weapons, pistols, shotguns and sniper rifles come in models 0 … 2.
inline constexpr int kMaximumWeaponModel = 2;
inline constexpr int kMaximumDifficulty = 2;
inline constexpr int kMaximumPartyMates = 3;

// Position in pixels.
struct PlayerSpawn {
    int x = 0;
    int y = 0;
    // Not used to build the character (the chosen class is); the load screen shows it.
    std::string className;
    std::optional<int> difficulty;
    std::optional<int> level;
    std::optional<int> experience;
    std::optional<int> health;
    std::optional<int> reputation;
    SpawnWeaponChoice weapon;
    std::optional<int> quality;

    bool operator==(const PlayerSpawn&) const = default;
};

// Positions in tiles.
struct NpcSpawn {
    NpcClass npcClass = NpcClass::Gunslinger;
    bool isEnemy = false;
    int x = 0;
    int y = 0;
    int level = kMinimumLevel;
    // The character's name; empty for none.
    std::string event;
    bool partyMate = false;
    // A fixed guard post to wander around, in tiles.
    bool hasAnchorPoint = false;
    int anchorPointX = 0;
    int anchorPointY = 0;
    // The NPC row (counting NPC rows only, from 0) whose character this one follows; −1 none.
    int anchorIndex = -1;
    SpawnWeaponChoice weapon;
    std::optional<int> quality;

    bool operator==(const NpcSpawn&) const = default;
};

// A weapon lying on the ground; position in tiles.
struct WeaponSpawn {
    int x = 0;
    int y = 0;
    // Weapon kind: 1 melee, 2 pistol, 3 sniper rifle, 4 shotgun.
    int kind = 0;
    // The weapon factory's level band.
    int level = 0;
    // Saves write the weapon as it lay, model 0 … 2 and quality 0 … 4, so it loads back the
    // same; a row without both (a world file's) rolls them from the band.
    std::optional<int> model;
    std::optional<int> quality;

    bool operator==(const WeaponSpawn&) const = default;
};

// Position in tiles.
struct TrapSpawn {
    int x = 0;
    int y = 0;
    // 1 bear trap, 2 radiation pool, 3 pitfall.
    int hazardKind = 0;
    // Read and not used.
    int level = 0;

    bool operator==(const TrapSpawn&) const = default;
};

using SpawnRow = std::variant<PlayerSpawn, NpcSpawn, WeaponSpawn, TrapSpawn>;

// Ground-weapon `Type` texts; 0 for any other.
int WeaponKindFromType(const std::string& type);
const char* WeaponTypeName(int kind);
// Trap `Type` texts; 0 for any other.
int HazardKindFromType(const std::string& type);
const char* HazardTypeName(int hazardKind);

// What a save written before the first objective names as its current one: the tutorial. No
// objective of a world may complete on this name.
inline constexpr const char* kTutorialObjective = "Tutorial";

struct ObjectiveRow {
    // The event name that completes the objective.
    std::string stringToCompare;
    std::string stringToDisplay;
    // In tiles.
    int locationX = 0;
    int locationY = 0;

    bool operator==(const ObjectiveRow&) const = default;
};
