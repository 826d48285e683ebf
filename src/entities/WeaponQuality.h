#pragma once

#include "framework/Color.h"

// The five quality tiers of a weapon: each scales its damage and tints it, and the top tier
// adds a bonus of its own to some models.
namespace WeaponQuality {

inline constexpr int Rusty = 0;
inline constexpr int Antique = 1;
inline constexpr int Standard = 2;
inline constexpr int HighQuality = 3;
inline constexpr int Futuristic = 4;
inline constexpr int kLowest = Rusty;
inline constexpr int kHighest = Futuristic;

constexpr bool IsTier(int tier) {
    return tier >= kLowest && tier <= kHighest;
}

// "Rusty", "Antique", "Standard", "High Quality", "Futuristic"; empty for no tier.
const char* Name(int tier);
// 0.7, 0.8, 1.0, 1.15, 1.3; 1.0 for no tier.
float DamageFactor(int tier);
// The tint a weapon made with a random quality gets from the weapon factory.
KRN::Color FactoryTint(int tier);
// The tint of a weapon a character drops or a world file hands out: the factory's, but for a
// browner rust. White for no tier.
KRN::Color DropTint(int tier);

// The tier of a computer character's starting weapon for a roll (callers pass
// rand() mod 50 + 2 × level + 1) at a difficulty (0 easy, 1 medium, 2 hard; any other gives
// Rusty). A roll on a boundary of the table goes to the higher tier.
int Roll(int roll, int difficulty);

}  // namespace WeaponQuality
