/*
 * Couples a weapon to a particle effect on which it holds a reference until it is destroyed. Use
 * either fires or, during the cooldown, refills a short timer and starts the effect; Update runs
 * the timer down, stops the effect and carries it along with the weapon.
 */
#include "entities/Flamethrower.h"

#include <numbers>

#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponSpread.h"
#include "gameplay/DestroyEntityMsg.h"

Flamethrower::Flamethrower() {
    baseDamage = 10.0f;
    fireRate = 20.0f;
    spread = 45.0f;
    LoadImages("flamethrower.png", "flamethrower_top.png", KRN::Size(16.0f, 60.0f));
    flameEffect = CharacterHost::Get().CreateEffect(kJetEffect);
    if (flameEffect != nullptr) {
        flameEffect->AddRef();
        // A weapon on the ground is never updated: its jet must not pour until it is fired.
        flameEffect->SetRunning(false);
    }
}

Flamethrower::~Flamethrower() {
    if (flameEffect != nullptr) {
        // While the game is torn down the world goes anyway.
        if (!CharacterHost::Get().IsGameEnding()) {
            KRN::QueueMessageOrDelete(new DestroyEntityMsg(flameEffect));
        }
        // Balances the AddRef in the constructor, also when the game is ending and no message is
        // queued.
        flameEffect->Release();
        flameEffect = nullptr;
    }
}

void Flamethrower::Update(float elapsedSeconds) {
    const bool ownerAlive = owner != nullptr && owner->GetHealth() > 0.0f;
    // The timer is tested before it is reduced: at 0.03 s a frame, 0.1 falls to -0.02 in the
    // fourth update and the fifth stops the jet.
    if (flameTimer > 0.0f && ownerAlive) {
        flameTimer -= elapsedSeconds;
    } else if (flameEffect != nullptr) {
        flameEffect->SetRunning(false);
    }
    if (owner != nullptr) {
        rotation = owner->GetRotation();
    }
    if (flameEffect != nullptr) {
        flameEffect->SetPosition(MuzzlePoint());
        flameEffect->SetRotation(rotation - std::numbers::pi_v<float>);
    }
    Weapon::Update(elapsedSeconds);
}

bool Flamethrower::Use() {
    if (cooldown <= 0.0f) {
        Fire();
        return true;
    }
    // A pull that fires leaves this timer alone; only pulls during the cooldown start or prolong
    // the jet.
    flameTimer = kFlameSeconds;
    if (flameEffect != nullptr) {
        flameEffect->SetRunning(true);
    }
    return false;
}

std::string Flamethrower::GetName() const {
    return "Flamethrower";
}

int Flamethrower::GetWeaponKind() const {
    return WeaponKind::Flamethrower;
}

float Flamethrower::GetSpreadAngle() const {
    return WeaponSpread::Cone(spread);
}
