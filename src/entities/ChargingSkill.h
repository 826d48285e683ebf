#pragma once

#include "entities/Ability.h"

class Emitter;

// A skill that charges through the characters in its way (the medic's ambulance, Jane's
// stampede): the first one it hits slows the whole world down to 5 % for a moment, with a
// burst of blood riding along with the charge. The slow motion always ends with the skill.
class ChargingSkill : public Ability {
public:
    static constexpr float kSlowMotionScale = 0.05f;
    // Measured in the slowed time the skill itself is given: two seconds of real time.
    static constexpr float kSlowMotionSeconds = 0.1f;

    bool HasHit() const { return hasHit; }
    float GetSlowMotionTimer() const { return slowMotionTimer; }

protected:
    // The charge's first victim: false when it has already had one; otherwise the world
    // slows and the blood flies.
    bool TakeFirstHit();
    // Counts the slow motion down; once it is over, the world runs at full speed.
    void RunSlowMotion(float elapsedSeconds);
    // A slow motion not yet undone when the skill ends ends with it.
    void EndSlowMotion();

    bool hasHit = false;
    float slowMotionTimer = 0.0f;

private:
    // This charge slowed the world and has not yet put it back to full speed: its timer may
    // have run out on the frame before the skill ends, which puts the world back no more.
    bool slowingWorld = false;
};
