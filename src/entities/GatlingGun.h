#pragma once

#include "entities/Weapon.h"

// The minigun spins up while the trigger is held: it starts at one shot a second, each shot
// comes 25 % sooner than the last down to one every 0.04 s, and it winds down 0.1 s after
// the trigger is let go.
class GatlingGun : public Weapon {
public:
    static constexpr float kFastestInterval = 0.04f;
    static constexpr float kSpinUpFactor = 0.75f;
    // How long the barrels keep spinning after the last pull of the trigger.
    static constexpr float kSpinSeconds = 0.1f;

    GatlingGun();

    // Counts the shot timer down (it is the cooldown); once the barrels stop, the next shot
    // waits a full second again.
    void Update(float elapsedSeconds) override;
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;

    float GetShotInterval() const { return shotInterval; }

private:
    float shotTimer = 0.0f;
    float shotInterval = 0.0f;
    float spinTimer = 0.0f;
};
