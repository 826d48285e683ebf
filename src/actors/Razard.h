#pragma once

#include <typeinfo>

#include "actors/Mutant.h"

// The radioactive lizard: tough, slashing, healing 0.5 % of its maximum health every second
// while hurt, and shrugging off status effects: every effect it is given lasts a quarter of
// its time, and from level 12 bleeding, burning and transfusion do not reach it at all
// (Character::CanBeAfflicted).
class Razard : public Mutant {
public:
    static constexpr float kRegenerationSeconds = 1.0f;
    static constexpr float kRegenerationFraction = 0.005f;
    static constexpr float kEffectTimeFactor = 0.25f;

    explicit Razard(int level);

    // The regeneration, while alive and hurt.
    void ClassUpdate() override;
    // The effect's time is cut to a quarter before it is attached.
    void AddStatusEffect(StatusEffect* effect) override;
    bool ExtendStatusEffect(const std::type_info& kind, float seconds) override;
    int GetMutantKind() const override;
    // 85·L + 260 health, 8·L + 14 strength, no accuracy, 0.5·L + 35 dexterity, 12.5·L + 37
    // defence, speed 350.
    void SetStatsForLevel(int newLevel) override;

protected:
    // For Radzilla, which makes its own statistics.
    Razard(const char* walkAnimation, const char* idleAnimation);
    ~Razard() override = default;
};
