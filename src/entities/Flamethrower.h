#pragma once

#include "entities/Weapon.h"

class Emitter;

// Pours a jet of flame from its muzzle while the trigger is held. Its bullets are invisible:
// the jet is the picture, a particle effect the weapon keeps in the world and moves with its
// muzzle. The jet stops 0.1 s after the trigger is let go, and whenever the weapon has no
// living owner.
class Flamethrower : public Weapon {
public:
    static constexpr const char* kJetEffect = "flameThrowerEffect";
    // The jet keeps pouring this long after the last pull of the trigger.
    static constexpr float kFlameSeconds = 0.1f;

    Flamethrower();

    // Keeps the jet on the muzzle, pointing the way the weapon faces.
    void Update(float elapsedSeconds) override;
    // Fires when the cooldown allows; between shots it keeps the jet pouring.
    bool Use() override;
    std::string GetName() const override;
    int GetWeaponKind() const override;
    float GetSpreadAngle() const override;

    // Null when no game runs.
    Emitter* GetFlameEffect() const { return flameEffect; }

protected:
    // Takes the jet out of the world.
    ~Flamethrower() override;

private:
    Emitter* flameEffect = nullptr;
    float flameTimer = 0.0f;
};
