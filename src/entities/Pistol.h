#pragma once

#include "entities/Weapon.h"

// A handgun; model 3 is no gun but a mutant's spitting attack, with no name and no images,
// whose damage grows with the player character's level. A pistol in the hands of a character
// above level 14 fires 10 % faster, once per weapon.
class Pistol : public Weapon {
public:
    static constexpr int kSpitModel = 3;

    // 0 "9mm Pistol", 1 ".357 Magnum", 2 "Desert Eagle", 3 the spit; any other model has no
    // name, stats or images.
    explicit Pistol(int model);

    void ApplyQualityBonus() override;
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    int GetModel() const override { return model; }

private:
    int model;
};
