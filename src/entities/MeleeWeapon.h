#pragma once

#include "entities/Weapon.h"

// A stick, a knife or a sledgehammer. A swing fires one short, slow, invisible bullet that is
// the swing's hit box. Strength, not accuracy, adds to its damage, and quality does not.
class MeleeWeapon : public Weapon {
public:
    // 0 "Sharp Pointy Stick", 1 "Knife", 2 "Sledgehammer"; any other model has no name, stats
    // or images.
    explicit MeleeWeapon(int model);

    void Fire() override;
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    // With an owner: base + 1 % per point of strength, × 1.15 for a brawler of level 15 or
    // more (remembered); without one, the last damage computed.
    float GetDamage() override;
    int GetModel() const override { return model; }

private:
    int model;
    GameSound swingSound = GameSound::StickSwing;
    bool hasSwingSound = false;
};
