#pragma once

#include "actors/Mutant.h"

// The glowing ant: it spits from afar (a pistol of the spit model) and its shell turns back
// a share of the bullets that hit it, its level + 10 percent (CharacterCollision.cpp).
class Radiant : public Mutant {
public:
    explicit Radiant(int level);

    int GetMutantKind() const override;
    // 55·L + 70 health, 4·L + 4 strength, 7.5·L + 11 accuracy, L + 55 dexterity, 11·L + 65
    // defence, speed 360.
    void SetStatsForLevel(int newLevel) override;

protected:
    ~Radiant() override = default;
};
