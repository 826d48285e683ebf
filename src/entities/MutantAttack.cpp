/*
 * Gives mutants an attack that works like a weapon: Use refuses during the cooldown, and Fire
 * queues one bullet and restarts it.
 */
#include "entities/MutantAttack.h"

#include "entities/Character.h"
#include "entities/WeaponKind.h"

MutantAttack::MutantAttack(int model) : model(model) {
    baseDamage = 15.0f;
    fireRate = 2.0f;
    size = KRN::Size(50.0f, 50.0f);
}

void MutantAttack::Fire() {
    QueueBullets(1);
    RestartCooldown();
}

bool MutantAttack::Use() {
    if (cooldown > 0.0f) {
        return false;
    }
    Fire();
    return true;
}

int MutantAttack::GetWeaponKind() const {
    return WeaponKind::MutantAttack;
}

float MutantAttack::GetDamage() {
    if (owner == nullptr) {
        return baseDamage;
    }
    // Each point of strength adds 1 % of the base, so strength 20 gives 15 + 3 = 18.
    return baseDamage + owner->GetStat(StatIndex::Strength) * baseDamage * 0.01f;
}
