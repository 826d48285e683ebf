/*
 * Copies a shot's values out of the weapon at construction, so later changes to the weapon do not
 * alter a queued shot.
 */
#include "gameplay/CreateBulletMsg.h"

#include "entities/Character.h"
#include "entities/GameMessageIds.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/Random.h"

CreateBulletMsg::CreateBulletMsg(Weapon* firing) : KRN::Message(GameMessageId::CreateBullet) {
    // Returning before AddRef leaves `weapon` null, so the destructor has nothing to release.
    if (firing == nullptr || firing->GetOwner() == nullptr) {
        return;
    }
    angle = firing->GetRotation() + firing->GetSpreadAngle();
    damage = firing->GetDamage();
    weapon = firing;
    weapon->AddRef();
    if (firing->GetWeaponKind() == WeaponKind::Shotgun) {
        // A remainder of 0 gives 475 and one of 49 gives 524.
        speed = kShotgunSpeed + static_cast<float>(KRN::Random::Next() % kShotgunSpeedVariation) -
                static_cast<float>(kShotgunSpeedVariation / 2);
    } else {
        speed = kBulletSpeed;
    }
}

CreateBulletMsg::CreateBulletMsg(Character* shooter, Character* splitAt)
    : CreateBulletMsg(shooter == nullptr ? nullptr : shooter->GetWeapon()) {
    // The target is kept only with a valid shot, so a message without a weapon has no target
    // either.
    if (weapon != nullptr && splitAt != nullptr) {
        target = splitAt;
        target->AddRef();
    }
}

CreateBulletMsg::~CreateBulletMsg() {
    if (target != nullptr) {
        target->Release();
    }
    if (weapon != nullptr) {
        weapon->Release();
    }
}
