#pragma once

#include "entities/ChargingSkill.h"

class Emitter;

// The medic's skill: an ambulance races in from 900 px to the right along the row of the
// pointer (a computer medic's: of the one it fights) and drives left at 1800 px/s for 3 s.
// The first foe it rams takes the heaviest blow and slows the world for a moment; when that
// blow kills, the player's party is healed. The second tier leaves a trail of red crosses,
// the third burns, setting alight everyone in its flames.
class Ambulance : public ChargingSkill {
public:
    static constexpr const char* kSoundFile = "resources/audio/Sound Effects/Ambul_sfx.wav";
    static constexpr const char* kPlainAnimation = "Hit_Run";
    static constexpr const char* kDriveByAnimation = "Driveby";
    static constexpr const char* kPhoenixAnimation = "PhoenixDown";
    static constexpr const char* kDriveByTrail = "medical_driveby";
    static constexpr const char* kPhoenixTrail = "pheonix_Down";
    static constexpr float kSeconds = 3.0f;
    static constexpr float kSpeed = 1800.0f;
    static constexpr float kStartAhead = 900.0f;
    static constexpr float kSide = 64.0f;
    // The ram's damage: the medic's accuracy and this.
    static constexpr float kDamageBonus = 55.0f;
    // A killing first blow heals each of the party by this share of its maximum health.
    static constexpr float kPartyHealShare = 0.25f;

    Ambulance();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    void Render() override;
    // The van's body while it is on screen; nothing off screen.
    KRN::Rectangle GetRect() const override;
    int GetAbilityType() const override;

    // Told by the first foe it rams, and whether the blow killed it.
    void OnHit(bool killed);
    SkillHit DescribeHitOn(const Character& target) override;
    void LearnOutcome(const SkillHitOutcome& outcome) override;

    Emitter* GetTrail() const { return trail; }

protected:
    ~Ambulance() override;
    // The siren stops, the trail runs out, and any slow motion ends.
    void OnEnd() override;

private:
    // The row it drives along: the pointer's, or the row of the one a computer medic fights.
    float StartRow() const;
    void SetTrail(Emitter* effect);
    // Lets the trail stop spawning and go once its last particle has gone.
    void LetTrailRunOut();
    void HealParty();
    void BurnWhoIsInTheFlames();

    Emitter* trail = nullptr;
    KRN::AudioHandle sound;
    KRN::VoiceHandle voice;
};
