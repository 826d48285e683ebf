#pragma once

#include "entities/Weapon.h"

// A shotgun fires a fan of pellets, each a bullet of its own, slower and shorter-ranged than
// other rounds.
class Shotgun : public Weapon {
public:
    // 0 "Double Barrel Shotgun", 1 "Spas 12", 2 "Sawed Off Shotgun"; any other model has no
    // name, stats or images and fires one pellet.
    explicit Shotgun(int model);

    // Queues one bullet per pellet; a gunslinger that held its fire draws quickly for 3 s.
    void Fire() override;
    void ApplyQualityBonus() override;
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    float GetSpreadAngle() const override;
    int GetModel() const override { return model; }
    int GetPellets() const { return pellets; }

private:
    int model;
    int pellets = 1;
};
