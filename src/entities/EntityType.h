#pragma once

// What each entity class answers from GetType. Mutants, bullets, hit markers and traps all
// answer ENT_BASE, so code that must tell them apart tests the dynamic type instead.
enum EntityType : int {
    ENT_BASE = 0,
    ENT_WEAPON = 1,
    ENT_HEALTH_PICKUP = 2,
    ENT_GUNSLINGER = 3,
    ENT_SNIPER = 4,
    ENT_BRAWLER = 5,
    ENT_MEDIC = 6,
    ENT_CYBORG = 7,
    ENT_EMITTER = 8,
    ENT_ABILITY = 9,
    // 10 is not used by any class.
    ENT_JANE = 11,
};

// What each skill answers from GetAbilityType; every other entity answers 0, as do the plain
// Ability and the bullet storm. A laser bullet answers Laser when the skill that fired it is
// a laser and Chainsaw otherwise. No class answers 2.
namespace AbilityType {
inline constexpr int None = 0;
inline constexpr int BulletStorm = 0;
inline constexpr int Ambulance = 1;
inline constexpr int Chainsaw = 3;
inline constexpr int Laser = 4;
inline constexpr int Nuke = 5;
inline constexpr int Mortar = 6;
inline constexpr int Stampede = 7;
}  // namespace AbilityType

// One of the five classes a player can choose.
constexpr bool IsPlayableClassType(int entityType) {
    return entityType >= ENT_GUNSLINGER && entityType <= ENT_CYBORG;
}
