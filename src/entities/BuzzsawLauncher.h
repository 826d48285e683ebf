#pragma once

#include "entities/Weapon.h"

// Fires saw blades. The brawler's chainsaw skill lends one that sprays its blades in a wide
// storm instead of straight ahead.
class BuzzsawLauncher : public Weapon {
public:
    BuzzsawLauncher();

    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    // Straight ahead, or the wide storm of the skill's launcher.
    float GetSpreadAngle() const override;

    bool IsFromSkill() const { return fromSkill; }
    void SetFromSkill(bool value) { fromSkill = value; }

private:
    bool fromSkill = false;
};
