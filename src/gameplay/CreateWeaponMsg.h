#pragma once

#include "framework/Message.h"

class Weapon;

// Asks the gameplay state to lay a weapon on the ground like the one a character dropped:
// the same kind and quality where the dropped one was. The message holds a reference to the
// weapon, so it lasts until the request is handled.
class CreateWeaponMsg : public KRN::Message {
public:
    explicit CreateWeaponMsg(Weapon* weapon);
    ~CreateWeaponMsg() override;

    Weapon* GetWeapon() const { return weapon; }
    // The weapon was held when the message was made: the copy on the ground is a drop, which
    // saves leave out.
    bool WasHeld() const { return held; }

private:
    Weapon* weapon;
    bool held = false;
};
