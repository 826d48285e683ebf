#pragma once

#include "entities/Weapon.h"

// A long gun: slow, accurate and far-reaching.
class SniperRifle : public Weapon {
public:
    // 0 "Barret .50 cal", 1 "Dragunov", 2 "Intervention"; any other model has no name, stats
    // or images.
    explicit SniperRifle(int model);

    void ApplyQualityBonus() override;
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    int GetModel() const override { return model; }

private:
    int model;
};
