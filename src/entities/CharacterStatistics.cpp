#include "entities/CharacterStatistics.h"

namespace {

// The factors are single-precision constants applied to the file's values in double
// precision, so the scaled values are exactly what the balance was tuned with.
constexpr float kAllyFactor = 1.25f;
constexpr float kAllyHardFactor = 1.15f;
constexpr float kEnemyFactors[] = {0.55f, 0.7f, 0.9f};
// Enemies up to this level are weakened again in everything but health, so the first fights
// of a new game are gentle.
constexpr int kWeakEnemyLevel = 5;
constexpr float kWeakEnemyFactor = 0.7f;

constexpr int kEasy = 0;
constexpr int kHard = 2;

double SideFactor(bool isEnemy, int difficulty) {
    if (!isEnemy) {
        return difficulty == kHard ? kAllyHardFactor : kAllyFactor;
    }
    if (difficulty <= kEasy) {
        return kEnemyFactors[0];
    }
    return difficulty >= kHard ? kEnemyFactors[2] : kEnemyFactors[1];
}

}  // namespace

float CharacterStatistics::Get(int index, int level) const {
    const StatEntry* entry = Find(index);
    if (entry == nullptr) {
        return 0.0f;
    }
    const float value = static_cast<float>(level) * entry->increase + entry->base;
    return value - value * entry->modifier;
}

const StatEntry* CharacterStatistics::Find(int index) const {
    const auto found = entries.find(index);
    return found == entries.end() ? nullptr : &found->second;
}

void CharacterStatistics::Set(int index, float increase, float base) {
    StatEntry& entry = entries[index];
    entry.increase = increase;
    entry.base = base;
}

void CharacterStatistics::SetModifier(int index, float fraction) {
    entries[index].modifier = fraction;
}

void CharacterStatistics::ClearModifiers() {
    for (int index = 0; index < StatIndex::Count; ++index) {
        entries[index].modifier = 0.0f;
    }
}

StatEntry ScaleForDifficulty(const StatRow& row, bool isEnemy, int level, int difficulty) {
    double increase = row.increase;
    double base = row.base;
    if (row.type != StatIndex::Speed) {
        const double factor = SideFactor(isEnemy, difficulty);
        increase *= factor;
        base *= factor;
        if (isEnemy && level <= kWeakEnemyLevel && row.type != StatIndex::Health) {
            increase *= static_cast<double>(kWeakEnemyFactor);
            base *= static_cast<double>(kWeakEnemyFactor);
        }
    }
    StatEntry entry;
    entry.increase = static_cast<float>(increase);
    entry.base = static_cast<float>(base);
    return entry;
}
