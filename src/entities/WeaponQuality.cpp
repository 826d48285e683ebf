/*
 * Answers questions about a weapon's quality tier from one constant table and turns a roll into a
 * tier. The lookups test the number with IsTier before indexing, and fall back to neutral values
 * outside 0 … 4.
 */
#include "entities/WeaponQuality.h"

#include <array>
#include <cstddef>

namespace WeaponQuality {

namespace {

struct Tier {
    const char* name;
    float damageFactor;
    KRN::Color factoryTint;
    KRN::Color dropTint;
};

// The tier number is the row index, so the rows must stay in the order of the constants Rusty …
// Futuristic.
constexpr std::array<Tier, 5> kTiers{{
    {"Rusty", 0.7f, KRN::Color(139, 69, 19), KRN::Color(149, 69, 29)},
    {"Antique", 0.8f, KRN::Colors::Green, KRN::Colors::Green},
    {"Standard", 1.0f, KRN::Colors::Blue, KRN::Colors::Blue},
    {"High Quality", 1.15f, KRN::Colors::Purple, KRN::Colors::Purple},
    {"Futuristic", 1.3f, KRN::Colors::Red, KRN::Colors::Red},
}};

// The lowest roll of tiers 1 … 4, by difficulty: harder games hand out better weapons.
constexpr int kRollBoundaries[3][4] = {
    {30, 65, 85, 95},
    {20, 40, 60, 85},
    {5, 20, 45, 70},
};

}  // namespace

const char* Name(int tier) {
    return IsTier(tier) ? kTiers[static_cast<size_t>(tier)].name : "";
}

float DamageFactor(int tier) {
    return IsTier(tier) ? kTiers[static_cast<size_t>(tier)].damageFactor : 1.0f;
}

KRN::Color FactoryTint(int tier) {
    return IsTier(tier) ? kTiers[static_cast<size_t>(tier)].factoryTint : KRN::Colors::White;
}

KRN::Color DropTint(int tier) {
    return IsTier(tier) ? kTiers[static_cast<size_t>(tier)].dropTint : KRN::Colors::White;
}

int Roll(int roll, int difficulty) {
    if (difficulty < 0 || difficulty > 2) {
        return Rusty;
    }
    // Counts the boundaries the roll has reached, which needs each row to ascend: at difficulty 1,
    // a roll of 60 reaches 20, 40 and 60 and gives 3, HighQuality.
    int tier = Rusty;
    for (int boundary : kRollBoundaries[difficulty]) {
        if (roll >= boundary) {
            ++tier;
        }
    }
    return tier;
}

}  // namespace WeaponQuality
