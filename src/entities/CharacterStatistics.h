#pragma once

#include <map>

// The six statistics every character has, by the index the statistics file and the status
// effects use.
namespace StatIndex {
inline constexpr int Health = 0;     // maximum health
inline constexpr int Accuracy = 1;   // weapon damage bonus
inline constexpr int Strength = 2;   // melee damage bonus
inline constexpr int Dexterity = 3;  // weapon cooldown
inline constexpr int Defense = 4;    // damage reduction
inline constexpr int Speed = 5;      // movement in pixels per second
inline constexpr int Count = 6;
}  // namespace StatIndex

struct StatEntry {
    // Gained per level.
    float increase = 0.0f;
    // The value at level 0.
    float base = 0.0f;
    // The fraction (0 … 1, negative for a boost) that status effects take away this frame.
    float modifier = 0.0f;
};

// A character's statistics by index. A statistic that was never set reads as all zeros.
class CharacterStatistics {
public:
    // level × increase + base, less the modifier's fraction of it.
    float Get(int index, int level) const;
    // The entry under `index`, or null.
    const StatEntry* Find(int index) const;
    // Stores the per-level increase and base; the entry's modifier stays.
    void Set(int index, float increase, float base);
    void SetModifier(int index, float fraction);
    // Puts the modifiers of the six statistics back to 0 (status effects set them again).
    void ClearModifiers();

private:
    std::map<int, StatEntry> entries;
};

// One statistic as the statistics file gives it, before scaling.
struct StatRow {
    int type = 0;
    double increase = 0.0;
    double base = 0.0;
};

// How hard the character's side makes a statistic on a difficulty (0 easy, 1 medium, 2 hard):
// the player's side is stronger than the file says, enemies weaker, and low-level enemies
// weaker still except in health. Speed is never scaled.
StatEntry ScaleForDifficulty(const StatRow& row, bool isEnemy, int level, int difficulty);
