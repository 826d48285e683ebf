#pragma once

#include "entities/Entity.h"
#include "entities/SkillHit.h"

class Ability;

// The invisible probe that carries a laser beam's or a chainsaw swing's damage: the skill
// sends one or more every frame, each flies out along the owner's facing and is gone once it
// is farther from the skill than the skill's animation reaches (the beam's length, the
// arm's). What it does to the characters it meets is the characters' side of the contact;
// its own side heals the skill's owner at the top tiers.
class LaserBullet : public Entity {
public:
    static constexpr float kLaserSide = 10.0f;
    static constexpr float kChainsawSide = 30.0f;
    // A probe heals its owner at most this often.
    static constexpr float kHitCooldown = 0.2f;

    // A probe of `skill` (which must exist), of the side its owner is on now.
    explicit LaserBullet(Ability* skill);

    // Flies on, or asks to go once it is past the skill's reach.
    void Update(float elapsedSeconds) override;
    int GetType() const override;
    // Laser for a laser's probe, Chainsaw for any other.
    int GetAbilityType() const override;
    // The owner's heal at the top tiers, when it meets a living character of the other side.
    void HandleCollision(const IEntity* other) override;

    // The character's side of a contact: the probe's damage of its skill's kind, tier, side
    // and owner.
    SkillHit DescribeHit() const;

    float GetDamage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    Ability* GetSkill() const { return skill; }
    bool GetOwnerSide() const { return ownerSide; }
    float GetHitCooldown() const { return hitCooldown; }
    // It has asked to be taken out of the world.
    bool IsSpent() const { return destroyRequested; }

protected:
    // Lets go of the skill.
    ~LaserBullet() override;

private:
    bool IsLaserProbe() const;
    void RequestDestroy();

    float damage = 0.0f;
    Ability* skill;
    bool ownerSide;
    float hitCooldown = 0.0f;
    bool destroyRequested = false;
};
