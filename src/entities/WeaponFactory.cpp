/*
 * Maps a weapon kind number to the class that implements it and allocates an object of that class.
 */
#include "entities/WeaponFactory.h"

#include "entities/BuzzsawLauncher.h"
#include "entities/Flamethrower.h"
#include "entities/GatlingGun.h"
#include "entities/MeleeWeapon.h"
#include "entities/MutantAttack.h"
#include "entities/Pistol.h"
#include "entities/Shotgun.h"
#include "entities/SniperRifle.h"
#include "entities/WeaponKind.h"

Weapon* NewWeapon(int kind, int model) {
    switch (kind) {
        case WeaponKind::Melee:
            return new MeleeWeapon(model);
        case WeaponKind::Pistol:
            return new Pistol(model);
        case WeaponKind::SniperRifle:
            return new SniperRifle(model);
        case WeaponKind::Shotgun:
            return new Shotgun(model);
        case WeaponKind::BuzzsawLauncher:
            // This kind and the next two are built without the model, so whatever number came in
            // is ignored.
            return new BuzzsawLauncher();
        case WeaponKind::GatlingGun:
            return new GatlingGun();
        case WeaponKind::Flamethrower:
            return new Flamethrower();
        case WeaponKind::MutantAttack:
            return new MutantAttack(model);
        default:
            // WeaponKind::Plain also ends up here, so a kind of 0 gives the caller null, not a
            // weapon.
            return nullptr;
    }
}
