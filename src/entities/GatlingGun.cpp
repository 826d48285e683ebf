/*
 * Fires faster the longer Use is called without a break: Use renews the spin and shortens the
 * interval with each shot, while Update runs both timers down and restores the full wait once the
 * spin lapses.
 */
#include "entities/GatlingGun.h"

#include <algorithm>

#include "entities/Character.h"
#include "entities/StatusEffectKinds.h"
#include "entities/WeaponKind.h"

GatlingGun::GatlingGun() {
    baseDamage = 8.0f;
    fireRate = 1.0f;
    spread = 45.0f;
    LoadImages("gatlingGun.png", "minigun_top.png", KRN::Size(34.0f, 88.0f));
    shotTimer = 1.0f / fireRate;
    shotInterval = shotTimer;
}

void GatlingGun::Update(float elapsedSeconds) {
    shotTimer -= elapsedSeconds;
    cooldown = shotTimer;
    if (spinTimer > 0.0f) {
        spinTimer -= elapsedSeconds;
    } else {
        shotTimer = fireRate;
        shotInterval = fireRate;
    }
    Weapon::Update(elapsedSeconds);
}

bool GatlingGun::Use() {
    // Renewed even when the shot is refused; otherwise Update would keep resetting shotTimer and
    // the first shot would never come.
    spinTimer = kSpinSeconds;
    if (shotTimer > 0.0f) {
        return false;
    }
    // From 1 s the waits run 0.75, 0.5625 and so on, held at 0.04 from the twelfth shot.
    shotInterval = std::max(shotInterval * kSpinUpFactor, kFastestInterval);
    shotTimer = shotInterval;
    Fire();
    Play(GameSound::Gatling);
    // The gun slows whoever fires it.
    if (owner != nullptr) {
        owner->AddStatusEffect(new Slow(owner));
    }
    return true;
}

std::string GatlingGun::GetName() const {
    return "Mini Gun";
}

int GatlingGun::GetWeaponKind() const {
    return WeaponKind::GatlingGun;
}
