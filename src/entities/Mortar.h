#pragma once

#include "entities/Ability.h"

// Jane's first skill: a shell lobbed at the one she fights. For two seconds a target ring
// closes in where they stood; in the last half second the falling shell hurts whoever is
// there, once, and then a cloud of radiation lingers until its animation has played.
class Mortar : public Ability {
public:
    static constexpr const char* kShotAnimation = "MortarShot";
    static constexpr const char* kCloudAnimation = "Radiation";
    static constexpr float kSeconds = 6.5f;
    static constexpr float kDamage = 255.0f;
    static constexpr float kFallSeconds = 2.0f;
    // The falling shell hurts in the last this many seconds of its fall.
    static constexpr float kDangerSeconds = 0.5f;
    static constexpr float kShellSide = 20.0f;
    static constexpr float kFallingShellSide = 30.0f;
    static constexpr float kCloudSide = 60.0f;
    static const KRN::Color kCloudTint;

    Mortar();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    void Render() override;
    int GetAbilityType() const override;

    float GetFallTimer() const { return fallTimer; }
    bool HasHit() const { return hasHit; }
    // The falling shell has hit someone; it hurts nobody else.
    void SetHasHit() { hasHit = true; }
    bool HasLanded() const { return fallTimer < 0.0f; }
    SkillHit DescribeHitOn(const Character& target) override;
    void LearnOutcome(const SkillHitOutcome& outcome) override;
    const AnimationPlayback& GetCloudAnimation() const { return cloud; }

protected:
    // Gone once its cloud has played, when its time is up or its owner is down.
    bool ShouldEnd() const override;

private:
    float fallTimer = kFallSeconds;
    AnimationPlayback cloud;
    bool soundPlayed = false;
    bool hasHit = false;
};
