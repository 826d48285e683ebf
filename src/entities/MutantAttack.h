#pragma once

#include "entities/Weapon.h"

// A mutant's bite or claws: like a melee swing, a short invisible bullet from the mouth or
// the claws, stronger with the mutant's strength. Never drawn.
class MutantAttack : public Weapon {
public:
    static constexpr int kBite = 0;
    static constexpr int kSlash = 1;

    explicit MutantAttack(int model);

    void Fire() override;
    bool Use() override;
    int GetWeaponKind() const override;
    // Base + 1 % per point of the owner's strength.
    float GetDamage() override;
    int GetModel() const override { return model; }

private:
    int model;
};
