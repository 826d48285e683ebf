#pragma once

#include "framework/Message.h"

class Ability;

// Asks the gameplay state to send one probe out of a laser's beam or a chainsaw's swing: it
// flies from the skill along the skill's owner's facing at 3000 pixels per second carrying
// the skill's damage. The message holds a reference to the skill, so the skill outlives it.
class CreateLaserBullet : public KRN::Message {
public:
    static constexpr float kSpeed = 3000.0f;

    // Fixes the direction, speed and damage from `ability` (null: a message of nothing,
    // which the gameplay state drops). A laser of the first two tiers is already turned a
    // quarter less than its owner (its beam is drawn lying across); every other skill
    // points where its owner does, so the quarter turn is taken off here.
    explicit CreateLaserBullet(Ability* ability);
    ~CreateLaserBullet() override;

    float GetAngle() const { return angle; }
    float GetSpeed() const { return speed; }
    float GetDamage() const { return damage; }
    Ability* GetAbility() const { return ability; }

private:
    float angle = 0.0f;
    float speed = 0.0f;
    float damage = 0.0f;
    Ability* ability = nullptr;
};
