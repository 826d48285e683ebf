#pragma once

#include "entities/Ability.h"
#include "framework/Color.h"

class Character;
class Emitter;

// The cyborg's skill: a missile fired from the launcher along the cyborg's facing at
// 640 px/s, trailing fire. It explodes on the first foe it meets or on a wall (walls that
// bullets fly over it flies over too); the first foe takes the direct hit, and the blast
// burns everyone of the other side in it until its animation has played. The second tier's
// blast is green and heals the cyborg's side, the third is the big blast that also drags
// foes in.
//
// The missile is drawn at half its picture's size, and that is where it is: what it hits,
// the tile it tests and where it explodes. The blast is drawn on the point where it exploded,
// turned with the missile, and hurts where it is drawn.
class Nuke : public Ability {
public:
    static constexpr const char* kSoundFile = "resources/audio/Sound Effects/Nuke_sfx.wav";
    static constexpr const char* kMissileFile = "resources/graphics/missile.png";
    static constexpr const char* kBlastAnimation = "MiniNuke";
    static constexpr const char* kBigBlastAnimation = "Boom";
    static constexpr const char* kTrailEffect = "fire";
    static constexpr float kSeconds = 6.5f;
    static constexpr float kSpeed = 640.0f;
    static constexpr float kWidth = 32.0f;
    static constexpr float kHeight = 64.0f;
    static constexpr float kMissileScale = 0.5f;
    static const KRN::Color kSecondTierColor;

    Nuke();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    void Render() override;
    int GetAbilityType() const override;
    // Explodes on a living character of the other side (the big blast keeps dragging them in).
    void HandleCollision(const IEntity* other) override;

    // The character's side of a contact: whether `character` takes the direct hit, that is,
    // the nuke exploded on it during this contact (if it is still flying, it explodes now).
    bool ClaimDirectHit(const Character& character);
    SkillHit DescribeHitOn(const Character& target) override;

    bool IsFlying() const { return flying; }
    KRN::Color GetBlastColor() const { return blastColor; }
    // Where it exploded.
    KRN::Point GetBlastCentre() const { return blastCentre; }
    // The middle of the missile as drawn.
    KRN::Point MissileCentre() const;
    Emitter* GetTrail() const { return trail; }

protected:
    ~Nuke() override;
    // Its time is up, its owner down, or its blast has played.
    bool ShouldEnd() const override;
    void OnEnd() override;

private:
    // On a wall or on a character of the other side: the first time it stops, booms and
    // shakes the view; the big blast drags foes in, hard while flying, gently afterwards.
    void Explode(bool onCharacter);
    bool HitsWall() const;
    bool IsFoe(const Character& character) const;

    bool flying = true;
    KRN::Color blastColor = KRN::Colors::White;
    KRN::AudioHandle sound;
    KRN::VoiceHandle voice;
    KRN::TextureHandle missile;
    Emitter* trail = nullptr;
    KRN::Point blastCentre;
    // The character it exploded on in the contact being handled, until the character's side
    // of that contact has taken the direct hit.
    const Character* directHit = nullptr;
};
