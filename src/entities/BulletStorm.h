#pragma once

#include "entities/Ability.h"

class Weapon;

// The gunslinger's skill: for 2.5 s the gunslinger spins and fires in every direction (its
// own doing) while its weapon's bullets grow in flight. From the second tier a whirlwind
// turns round the gunslinger and drags the foes within 400 px in toward it. The storm itself
// touches nobody: the damage is the weapon's.
class BulletStorm : public Ability {
public:
    static constexpr const char* kSoundFile = "resources/audio/Sound Effects/Storm_Lvl2.wav";
    static constexpr const char* kTextureFile = "resources/graphics/whirlwind.png";
    static constexpr float kSeconds = 2.5f;
    // The whirlwind turns this far every frame, whatever the frame's length.
    static constexpr float kTurnPerFrame = 0.75f;
    static constexpr float kPullRadius = 400.0f;
    static constexpr float kPullForce = 3.0f;
    static constexpr float kPullAngle = 0.3f;

    BulletStorm();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    void Render() override;
    // Always empty.
    KRN::Rectangle GetRect() const override;

    // The weapon whose bullets grow during this storm (the owner's when it started).
    Weapon* GetFlaggedWeapon() const { return flaggedWeapon; }

protected:
    ~BulletStorm() override;
    // Stops the wind and un-flags the weapon it started with.
    void OnEnd() override;

private:
    void SetFlaggedWeapon(Weapon* weapon);

    KRN::AudioHandle sound;
    KRN::VoiceHandle voice;
    Weapon* flaggedWeapon = nullptr;
};
