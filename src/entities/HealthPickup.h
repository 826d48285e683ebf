#pragma once

#include "entities/Entity.h"

class Character;

// A health kit a character dropped: a motionless 50 × 50 picture in the traps and pickups
// bucket. It takes itself out of the world once it has lain for ten seconds or when the
// first friendly character touches it (any friendly one uses it up, a townsperson outside
// the party too); enemies walk over it. The healing is not the kit's: the player's or a
// party member's touch tells the player, who heals the party. Kits are never saved.
class HealthPickup : public Entity {
public:
    static constexpr const char* kImagePath = "resources\\graphics\\Medkit.png";
    static constexpr float kSide = 50.0f;
    static constexpr float kLifeSeconds = 10.0f;

    // A kit at (x, y), with its picture loaded (the destructor unloads it).
    HealthPickup(float x, float y);

    // Counts the kit's time down; it never moves.
    void Update(float elapsedSeconds) override;
    int GetType() const override;
    void HandleCollision(const IEntity* other) override;

    float GetLife() const { return life; }
    // The kit has asked to be taken out of the world (run out, or used up).
    bool IsGone() const { return removalRequested; }
    // The friendly character that used the kit up (only compared, never followed); null while
    // unused or when the kit ran out first. Only its touch heals the party.
    const Character* GetUser() const { return user; }

protected:
    ~HealthPickup() override;

private:
    // Asks the gameplay state, once, to take the kit out of the world.
    void RequestRemoval();

    float life = kLifeSeconds;
    bool removalRequested = false;
    const Character* user = nullptr;
};
