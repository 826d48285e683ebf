#pragma once

#include "entities/ChargingSkill.h"

class Emitter;

// Jane's second skill: a radioactive unicorn charges down the column of the one she fights,
// from 900 px above her, at 1200 px/s for 3 s, its glowing mane streaming along with it. The
// first one it tramples slows the world for a moment. Jane may call it again while it is
// still charging: it starts over.
class Stampede : public ChargingSkill {
public:
    static constexpr const char* kAnimation = "Radicorn";
    static constexpr const char* kManeEffect = "radicorn_mane";
    static constexpr float kSeconds = 3.0f;
    static constexpr float kSpeed = 1200.0f;
    static constexpr float kStartAbove = 900.0f;
    static constexpr float kSide = 64.0f;
    // The trampling's damage: Jane's accuracy and this.
    static constexpr float kDamageBonus = 35.0f;

    Stampede();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    void Render() override;
    int GetAbilityType() const override;

    // Told by the first one it tramples.
    void OnHit();
    SkillHit DescribeHitOn(const Character& target) override;
    void LearnOutcome(const SkillHitOutcome& outcome) override;

    Emitter* GetMane() const { return mane; }

protected:
    ~Stampede() override;
    // The hooves fall silent, the mane goes, and any slow motion ends.
    void OnEnd() override;

private:
    // The middle of the unicorn's body in the current frame, where the mane streams from.
    KRN::Point ManePoint() const;
    void RemoveMane();

    Emitter* mane = nullptr;
    KRN::VoiceHandle voice;
};
