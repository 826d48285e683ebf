#pragma once

#include "framework/Message.h"

class Character;
class Weapon;

// Asks the gameplay state to fire one bullet from a weapon: its direction (the weapon's
// facing plus a fresh spread offset), speed and damage are fixed when the shot is queued. A
// split bullet also names the character it splits at. The message holds references to the
// weapon and the target, so neither vanishes before the shot is made.
class CreateBulletMsg : public KRN::Message {
public:
    // The pellet speed of a shotgun: 500 ± 25 pixels per second; every other weapon's.
    static constexpr float kShotgunSpeed = 500.0f;
    static constexpr int kShotgunSpeedVariation = 50;
    static constexpr float kBulletSpeed = 1000.0f;

    // A shot of `weapon`; a weapon without an owner gives a message without weapon, angle,
    // speed or damage, which the gameplay state drops.
    explicit CreateBulletMsg(Weapon* weapon);
    // A shot of `shooter`'s held weapon that splits at `target` (none: an ordinary shot).
    CreateBulletMsg(Character* shooter, Character* target);
    ~CreateBulletMsg() override;

    float GetAngle() const { return angle; }
    float GetSpeed() const { return speed; }
    float GetDamage() const { return damage; }
    Weapon* GetWeapon() const { return weapon; }
    Character* GetTarget() const { return target; }

private:
    float angle = 0.0f;
    float speed = 0.0f;
    float damage = 0.0f;
    Weapon* weapon = nullptr;
    Character* target = nullptr;
};
