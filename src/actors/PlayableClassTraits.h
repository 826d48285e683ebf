#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "framework/Color.h"

// What makes each of the five playable classes itself, one row per class: its identity, its
// skill's cooldown, its looks, its starting weapon and the texts the stats screen and the
// skill tooltips show. The classes (Brawler.h and its siblings) read their row; the world
// loader finds a class by the name Game and the world file use.
struct PlayableClassTraits {
    // "Brawler", "Cyborg", "Gunslinger", "Medic" or "Sniper".
    const char* name;
    // An EntityType value.
    int entityType;
    // A CharacterKind value.
    int characterKind;
    // Seconds the skill needs before it can be used again.
    float skillCooldown;
    // The tint of the class drawn without an animation.
    KRN::Color color;
    const char* dialogueIcon;
    // The HUD's, the stats screen's and the save cards' picture of the class, and its skill's
    // icon beside it.
    const char* portrait;
    const char* skillIcon;
    const char* walkAnimation;
    const char* idleAnimation;
    // The melee swing.
    const char* attackAnimation;
    // The starting weapon: its weapon kind, and the model the player's own character gets.
    int startingWeaponKind;
    int playerWeaponModel;
    // Whether the player's starting weapon takes the difficulty as its quality tier.
    bool playerWeaponTakesDifficulty;
    // The skill's text for tiers 1, 2 and 3.
    std::array<const char*, 3> skillTexts;
    // The passives in order of unlocking (kPassiveLevels); every text after the first begins
    // with a paragraph break.
    std::array<const char*, 5> passiveTexts;
};

namespace PlayableClasses {

// The level at which each passive unlocks.
inline constexpr std::array<int, 5> kPassiveLevels = {1, 6, 15, 18, 24};
// The skill's tier goes up after these levels.
inline constexpr int kSecondTierAfterLevel = 10;
inline constexpr int kThirdTierAfterLevel = 20;

const PlayableClassTraits& Brawler();
const PlayableClassTraits& Cyborg();
const PlayableClassTraits& Gunslinger();
const PlayableClassTraits& Medic();
const PlayableClassTraits& Sniper();

inline constexpr size_t kCount = 5;
// The five rows, in the order above.
std::span<const PlayableClassTraits> All();
// The row's place in All().
size_t IndexOf(const PlayableClassTraits& traits);
// The class of that name (compared exactly), or null.
const PlayableClassTraits* FindByName(std::string_view name);
// The class of that EntityType value, or null.
const PlayableClassTraits* FindByEntityType(int entityType);

// The skill's tier at a level: 1 up to level 10, 2 up to 20, 3 after.
int SkillTierForLevel(int level);
// The text of the skill's tier 1 … 3; any other tier has none.
std::string SkillDescription(const PlayableClassTraits& traits, int tier);
// The first passive's text followed by every further one the level has unlocked.
std::string PassiveDescription(const PlayableClassTraits& traits, int level);

}  // namespace PlayableClasses
