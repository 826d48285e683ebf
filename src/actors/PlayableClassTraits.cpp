/*
 * Holds the constant data of the five classes and answers lookups on it. Each row is written as
 * its own constant and then copied into kAll; the accessors, the searches and IndexOf work on that
 * array alone, so a row's address there identifies its class. The order of kAll is therefore tied
 * to the accessors' fixed indexes. The text functions turn a level into a skill tier or a set of
 * unlocked passives and pick the strings from the row.
 */
#include "actors/PlayableClassTraits.h"

#include <iterator>

#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/WeaponKind.h"

namespace {

constexpr int kMeleeWeapon = WeaponKind::Melee;
constexpr int kPistol = WeaponKind::Pistol;
constexpr int kSniperRifle = WeaponKind::SniperRifle;
constexpr int kShotgun = WeaponKind::Shotgun;

// Values are matched to the struct's fields by position, so a field added or moved there must be
// followed in all five rows. After the animations comes the starting weapon: melee, model 1, with
// the difficulty as its quality. The later passives carry their own leading paragraph break
// because PassiveDescription joins them without a separator.
constexpr PlayableClassTraits kBrawler = {
    "Brawler",
    ENT_BRAWLER,
    CharacterKind::Brawler,
    8.0f,
    KRN::Colors::Red,
    "resources/graphics/brawlerDialogueIcon.png",
    "resources/graphics/Brawler.png",
    "resources/graphics/Brawler Active Icon.png",
    "BrawlerWalk",
    "BrawlerIdle",
    "BrawlerAttack",
    kMeleeWeapon,
    1,
    true,
    {" Chainsaw Slash: Swings his chainsaw arm in front of him\n damaging and shooting 3 buzzsaws,\n causing "
     "bleeding damage.",
     " Chainsaw Dismemberment:\n Swings a chainsaw throwing 3 buzzsaws in a cone\n damaging foes, "
     "causingbleeding damage and\n stunning enemies,healing with each hit!",
     " Chainsaw of Bloody Dismemberment:\n Slashes his chainsaw arm, damaging and shooting\n 3 buzzsaws. "
     "Causes bleeding and stun,healing\n and reducing the cooldown for each foe hit!!"},
    {"Stubborn: Takes reduce damage from all sources.",
     "\n\nAdrenaline High: Slowly regenerate health over time.",
     "\n\nWeapon Arm: Does increase damage with melee damage.",
     "\n\nChainsaw Arm: Knockback bash applies Bleeding.",
     "\n\nSavage Excitement: Heals a small amount every time you\nkill a enemy."},
};

// The player's own cyborg starts with shotgun model 2; a computer-driven one also gets a shotgun,
// but with a model drawn at random.
constexpr PlayableClassTraits kCyborg = {
    "Cyborg",
    ENT_CYBORG,
    CharacterKind::Cyborg,
    26.0f,
    KRN::Colors::Blue,
    "resources/graphics/cyborgDialogueIcon.png",
    "resources/graphics/Cyborg.png",
    "resources/graphics/cyborg active.png",
    "CyborgWalk",
    "CyborgIdle",
    "CyborgAttack",
    kShotgun,
    2,
    true,
    {" Nuke Launcher: Fires a mini nuke that explodes, stunning and\n doing massive damage to the first foe "
     "hit "
     "while\n damaging and radiate those in the blast radius.",
     " Friendly Mutation Launcher:\n Shoots a nuke that does massive damage and stuns\nthe first foe hit, it "
     "damages and radiates foes in the\n blast radius but heals allies!",
     " Implosion Explosion Launcher:\n Shoots a nuke doing massive damage and stuns the first foe hit, "
     "pulling "
     "in nearby foes into the blast\n radius to damage and radiate them while healing allies!!"},
    {"Energy Shield: Has a shield that blocks damage. Shield resets after\n10 seconds of not taking damage.",
     "\n\nRadiation Pulse: Knockback applies Radiation.", "\n\nSpray'n Pray: Increase damage with shotguns.",
     "\n\nChain Lightning: Killing a enemy damage 3 nearby enemies.",
     "\n\nStatic Storm: Chain Lightning stuns and applies Radiation."},
};

// The only row with playerWeaponTakesDifficulty false: CreateDefaultWeapon still passes the
// difficulty to CreateWeapon, but skips the SetQuality call for the player's pistol.
constexpr PlayableClassTraits kGunslinger = {
    "Gunslinger",
    ENT_GUNSLINGER,
    CharacterKind::Gunslinger,
    18.0f,
    KRN::Colors::Green,
    "resources/graphics/gunslingerDialogueIcon.png",
    "resources/graphics/Gunslinger.png",
    "resources/graphics/Gunslinger Active Icon.png",
    "GunWalk",
    "GunIdle",
    "GunAttack",
    kPistol,
    1,
    false,
    {"Bulletstorm: Spins firing in all directions at intense speed\n with increase damage.",
     "Bullet Hurricane: Spins at incredible speed, pulling in foes\n and firing in all directions at "
     "increase "
     "speed\n and power!",
     "Bullet Catastrophe: Spins and pull nearby foes at intense\n speed, firing in all directions with "
     "increase "
     "fire\n rate and power, apply bleed to all foes hit!!"},
    {"Quick Draw: After 3 seconds of not firing, you'll have a massive \nincrease in fire rate.",
     "\n\nCritical Chance: Each shot has a chance to do double damage.",
     "\n\nFavorite Gun: Has increase damage and fire rate with pistols.",
     "\n\nReload: Immediately gains Quick Draw after using Active.",
     "\n\nTrick Shot: Bullets have a chance to ricochet to other nearby\nenemies after hitting."},
};

// Shares the sniper's weapon kind but starts the player with model 2 instead of 1. Its skill
// cooldown of 30 seconds is the longest of the five rows.
constexpr PlayableClassTraits kMedic = {
    "Medic",
    ENT_MEDIC,
    CharacterKind::Medic,
    30.0f,
    KRN::Colors::Yellow,
    "resources/graphics/medicDialogueIcon.png",
    "resources/graphics/Medic.png",
    "resources/graphics/Medic Active Icon.png",
    "MedicWalk",
    "MedicIdle",
    "MedicAttack",
    kSniperRifle,
    2,
    true,
    {"Emergency: Summons a ambulance at cursor location\n that drives by do massive damage to the\n first "
     "foe it, "
     "healing allies if it kills. Does\n moderate damage to following foes.",
     "Medical Driveby: Summons a ambulance at cursor location that\n drives by do massive damage to the "
     "first foe "
     "it,\n healing allies if is killing blow. Does moderate\n damage, stuns and applies Transfusion to "
     "following "
     "foes!",
     "Phoenix Down: Summons a burning ambulance at cursor location\n that drives by do massive damage to the "
     "first "
     "foe\n it, healing allies if is killing blow. Does moderate\n damage, stuns, burns and applies "
     "Transfusion "
     "to\n following foes!!"},
    {"Transfusion Shot: Each shot has a chance to apply Transfusion.",
     "\n\nDrugs: Regenerates health over time.", "\n\nThe Good Drugs: Increase the heal gained from medkits.",
     "\n\nMedical Treatment: Knockback heals allies of status ailments.",
     "\n\nBlood Transfusion: Killing a enemies heals nearby allies."},
};

// Line breaks are part of the texts: SkillDescription returns them as they stand and
// PassiveDescription only joins them.
constexpr PlayableClassTraits kSniper = {
    "Sniper",
    ENT_SNIPER,
    CharacterKind::Sniper,
    22.0f,
    KRN::Colors::Orange,
    "resources/graphics/sniperDialogueIcon.png",
    "resources/graphics/Sniper.png",
    "resources/graphics/Sniper Active Icon.png",
    "SniperWalk",
    "SniperIdle",
    "SniperAttack",
    kSniperRifle,
    1,
    true,
    {"Laser: Channels a beam damaging and slowing all that it hits.",
     "RAD Laser: Channels a beam that damages, slows and radiates enemies hit.",
     "Mutation Disintegration Ray:\n Channels a powerful blast that damages, slows and radiates enemies, "
     "heals "
     "Sniper with each hit!"},
    {"Critical Hit: Each shot has a chance to do double damage.",
     "\n\nPiercing Critical: Critical shots applies Bleeding.",
     "\n\nBest Gun: Does increase damage with rifles.",
     "\n\nCrippling Critical: Critical shots applies a mini stun.",
     "\n\nBlood'splosion: Killing enemies cause a explosion of blood, slowing nearby enemies."},
};

// The array holds copies, so &kBrawler and &kAll[0] differ; only references to the array's
// elements should be handed out. The order must match the indexes in the accessors below, or
// Brawler() would return another class's row.
constexpr PlayableClassTraits kAll[] = {kBrawler, kCyborg, kGunslinger, kMedic, kSniper};
// Stops the build when a row is added without raising kCount, or the reverse; it does not check
// the order.
static_assert(std::size(kAll) == PlayableClasses::kCount);

}  // namespace

namespace PlayableClasses {

const PlayableClassTraits& Brawler() {
    return kAll[0];
}

const PlayableClassTraits& Cyborg() {
    return kAll[1];
}

const PlayableClassTraits& Gunslinger() {
    return kAll[2];
}

const PlayableClassTraits& Medic() {
    return kAll[3];
}

const PlayableClassTraits& Sniper() {
    return kAll[4];
}

std::span<const PlayableClassTraits> All() {
    return kAll;
}

size_t IndexOf(const PlayableClassTraits& traits) {
    // The distance from the first row, 3 for Medic(). It holds only for a reference into kAll,
    // such as the accessors and finders return; a copied row lies outside the array, where the
    // subtraction is undefined.
    return static_cast<size_t>(&traits - kAll);
}

const PlayableClassTraits* FindByName(std::string_view name) {
    for (const PlayableClassTraits& traits : kAll) {
        // With a string_view on the left this compares characters, not pointers.
        if (name == traits.name) {
            return &traits;
        }
    }
    return nullptr;
}

const PlayableClassTraits* FindByEntityType(int entityType) {
    for (const PlayableClassTraits& traits : kAll) {
        if (entityType == traits.entityType) {
            return &traits;
        }
    }
    return nullptr;
}

int SkillTierForLevel(int level) {
    // The higher limit is tested first because level 21 passes the lower one too. Both tests are
    // strict, so 20 still gives tier 2 and 21 gives 3.
    if (level > kThirdTierAfterLevel) {
        return 3;
    }
    return level > kSecondTierAfterLevel ? 2 : 1;
}

std::string SkillDescription(const PlayableClassTraits& traits, int tier) {
    // Tiers count from 1 and the array from 0, so tier 3 reads index 2; without the check, tier 0
    // would wrap to a huge index.
    if (tier < 1 || tier > static_cast<int>(traits.skillTexts.size())) {
        return {};
    }
    return traits.skillTexts[static_cast<size_t>(tier - 1)];
}

std::string PassiveDescription(const PlayableClassTraits& traits, int level) {
    std::string text;
    for (size_t i = 0; i < kPassiveLevels.size(); ++i) {
        // The first passive is listed even below level 1. At level 16 the limits 1, 6 and 15 are
        // met, so three of the five texts are joined.
        if (i == 0 || level >= kPassiveLevels[i]) {
            text += traits.passiveTexts[i];
        }
    }
    return text;
}

}  // namespace PlayableClasses
