#pragma once

#include "entities/Ability.h"
#include "framework/Color.h"

// The sniper's skill: a beam from the sniper's rifle, held for 4 s along wherever the sniper
// faces, shaking the view. Its damage is carried by a probe sent along the beam every frame.
// The second tier's beam is green and radiates; the third fires the big blast, magenta,
// which heals the sniper with each hit.
class Laser : public Ability {
public:
    static constexpr const char* kBeamAnimation = "Laser";
    static constexpr const char* kBlastAnimation = "BigBlast";
    static constexpr const char* kBeamSoundFile = "resources/audio/Sound Effects/Laser_Lvl1.wav";
    static constexpr const char* kBlastSoundFile = "resources/audio/Sound Effects/Laser_Lvl3.wav";
    static constexpr float kSeconds = 4.0f;
    // Each probe carries this share of the sniper's accuracy.
    static constexpr float kDamagePerAccuracy = 0.075f;
    static const KRN::Color kSecondTierColor;
    static const KRN::Color kThirdTierColor;

    Laser();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    // The beam from the sniper's rifle, turned with the skill, in its tier's colour.
    void Render() override;
    // Always empty: the probes hit.
    KRN::Rectangle GetRect() const override;
    int GetAbilityType() const override;

    KRN::Color GetBeamColor() const { return beamColor; }

protected:
    ~Laser() override;
    void OnEnd() override;

private:
    // Beside the sniper, turned as the beam is drawn: the big blast stands up the picture,
    // the beams of the first tiers lie across it.
    void FollowOwner();

    KRN::Color beamColor = KRN::Colors::White;
    KRN::AudioHandle beamSound;
    KRN::AudioHandle blastSound;
    KRN::VoiceHandle voice;
};
