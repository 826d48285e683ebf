/*
 * Holds a counted reference to the weapon for the message's lifetime.
 */
#include "gameplay/CreateWeaponMsg.h"

#include "entities/GameMessageIds.h"
#include "entities/Weapon.h"

CreateWeaponMsg::CreateWeaponMsg(Weapon* weapon) : KRN::Message(GameMessageId::CreateWeapon), weapon(weapon) {
    if (weapon != nullptr) {
        weapon->AddRef();
        // Read now, so a later change of owner does not alter the answer.
        held = weapon->GetOwner() != nullptr;
    }
}

CreateWeaponMsg::~CreateWeaponMsg() {
    if (weapon != nullptr) {
        weapon->Release();
    }
}
