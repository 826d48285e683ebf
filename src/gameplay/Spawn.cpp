/*
 * Translates between the texts of spawn rows and the enumerators or kind numbers used in their
 * place. A table pairs each value with its text once and is searched in both directions, so what
 * is read and what is written back cannot differ. The searches compare text exactly, case and
 * spaces included, and report a miss by a value of their own: nullopt, None, 0 or an empty text.
 * The tables are constant, so the functions can be called in any order.
 */
#include "gameplay/Spawn.h"

#include <array>
#include <utility>

namespace {

// The array size has to equal the number of entries: a larger one leaves pairs with a null text,
// which the string comparisons below cannot take.
constexpr std::array<std::pair<NpcClass, const char*>, 12> kNpcClassNames{{
    {NpcClass::Brawler, "Brawler"},
    {NpcClass::Cyborg, "Cyborg"},
    {NpcClass::Gunslinger, "Gunslinger"},
    {NpcClass::Medic, "Medic"},
    {NpcClass::Sniper, "Sniper"},
    {NpcClass::MUTt, "MUTt"},
    {NpcClass::RadiAnt, "RadiAnt"},
    {NpcClass::Razard, "Razard"},
    {NpcClass::GatlingGunGuy, "Gatling Gun Guy"},
    {NpcClass::BuzzsawBerserker, "Buzzsaw Berserker"},
    {NpcClass::Radzilla, "Radzilla"},
    {NpcClass::Jane, "Jane"},
}};

// None has no entry, so it is written as an empty text.
constexpr std::array<std::pair<SpawnWeapon, const char*>, 7> kSpawnWeaponAttributes{{
    {SpawnWeapon::ChainsawLauncher, "ChainsawLauncher"},
    {SpawnWeapon::Flamethrower, "Flamethrower"},
    {SpawnWeapon::GatlingGun, "GatlingGun"},
    {SpawnWeapon::Melee, "Melee"},
    {SpawnWeapon::Pistol, "Pistol"},
    {SpawnWeapon::Shotgun, "Shotgun"},
    {SpawnWeapon::SniperRifle, "SniperRifle"},
}};

// The third text is "Sniper" here but "SniperRifle" among the attributes above, so the two tables
// cannot stand in for each other.
constexpr std::array<std::pair<int, const char*>, 4> kWeaponTypes{{
    {1, "Melee"},
    {2, "Pistol"},
    {3, "Sniper"},
    {4, "Shotgun"},
}};

constexpr std::array<std::pair<int, const char*>, 3> kHazardTypes{{
    {1, "Bear Trap"},
    {2, "Radiation Pool"},
    {3, "Pitfall"},
}};

// A miss can be told from a hit only because the tables passed in number their kinds from 1.
template <typename Table>
int KindFromName(const Table& table, const std::string& name) {
    for (const auto& [kind, text] : table) {
        if (name == text) {
            return kind;
        }
    }
    return 0;
}

template <typename Table>
const char* NameOfKind(const Table& table, int kind) {
    for (const auto& [entry, text] : table) {
        if (entry == kind) {
            return text;
        }
    }
    return "";
}

}  // namespace

std::optional<NpcClass> NpcClassFromName(const std::string& name) {
    for (const auto& [npcClass, text] : kNpcClassNames) {
        if (name == text) {
            return npcClass;
        }
    }
    return std::nullopt;
}

const char* NpcClassName(NpcClass npcClass) {
    for (const auto& [entry, text] : kNpcClassNames) {
        if (entry == npcClass) {
            return text;
        }
    }
    return "";
}

// A class added to the enum counts as not playable until it is listed here.
bool IsPlayableNpcClass(NpcClass npcClass) {
    switch (npcClass) {
        case NpcClass::Brawler:
        case NpcClass::Cyborg:
        case NpcClass::Gunslinger:
        case NpcClass::Medic:
        case NpcClass::Sniper:
            return true;
        default:
            return false;
    }
}

const char* SpawnWeaponAttribute(SpawnWeapon weapon) {
    for (const auto& [entry, text] : kSpawnWeaponAttributes) {
        if (entry == weapon) {
            return text;
        }
    }
    return "";
}

SpawnWeapon SpawnWeaponFromAttribute(const std::string& attribute) {
    for (const auto& [weapon, text] : kSpawnWeaponAttributes) {
        if (attribute == text) {
            return weapon;
        }
    }
    return SpawnWeapon::None;
}

// Has to agree with hasModels in the table of SpawnWeapons.cpp.
bool SpawnWeaponHasModels(SpawnWeapon weapon) {
    switch (weapon) {
        case SpawnWeapon::Melee:
        case SpawnWeapon::Pistol:
        case SpawnWeapon::Shotgun:
        case SpawnWeapon::SniperRifle:
            return true;
        default:
            return false;
    }
}

int WeaponKindFromType(const std::string& type) {
    return KindFromName(kWeaponTypes, type);
}

const char* WeaponTypeName(int kind) {
    return NameOfKind(kWeaponTypes, kind);
}

int HazardKindFromType(const std::string& type) {
    return KindFromName(kHazardTypes, type);
}

const char* HazardTypeName(int hazardKind) {
    return NameOfKind(kHazardTypes, hazardKind);
}
