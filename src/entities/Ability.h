#pragma once

#include "content/AnimationPlayback.h"
#include "entities/Entity.h"
#include "entities/SkillHit.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

class Character;

// A character's active skill: an entity made once with its owner and kept for the owner's
// lifetime. Each use puts it into the world again (the owner's UseAbility queues a
// CreateAbility message and then calls Activate); it takes itself out with a destroy message
// when its time is up, its owner is dead or gone. Its numbers come from the owner's level and
// statistics at the moment it is activated, in three tiers: 1 up to level 10, 2 for levels
// 11 … 20, 3 from level 21.
//
// The skill holds a reference to its owner and the owner one to its skill; the owner breaks
// the pair when the game ends ("GameExit").
class Ability : public Entity {
public:
    static constexpr int kHighestTier = 3;

    // The tier of a character of that level.
    static int TierForLevel(int characterLevel);

    Ability();

    // What the skill touches characters with; empty unless the class sets its hit box.
    KRN::Rectangle GetRect() const override;
    int GetType() const override;

    // Starts a use of the skill; the CreateAbility message queued before puts it in the world.
    virtual void Activate();
    // A copy of the animation whose frames locate the skill's hit points: its own by default.
    virtual AnimationPlayback GetAnimation() const;
    // The character's side of a contact with `target`: what the skill is to it at this
    // moment (its kind, damage, tier, side and owner; the classes add their own state).
    virtual SkillHit DescribeHitOn(const Character& target);
    // What came of that contact, for the skills that react to their hits.
    virtual void LearnOutcome(const SkillHitOutcome& outcome);

    // Adds a reference to the new owner before letting go of the old one.
    void SetOwner(Character* newOwner);
    Character* GetOwner() const { return owner; }
    // The side the skill fights for: its owner's (false without one).
    bool GetOwnerSide() const;

    int GetLevel() const { return level; }
    void SetLevel(int tier) { level = tier; }
    float GetDamage() const { return damage; }
    float GetTimeLeft() const { return timeLeft; }
    // Out in the world doing its work: activated, its time not up and not yet ending.
    bool IsRunning() const { return timeLeft > 0.0f && !ending; }
    // It has asked to be taken out of the world since it was last activated.
    bool IsEnding() const { return ending; }
    KRN::Rectangle GetHitbox() const { return hitbox; }
    const AnimationPlayback& GetOwnAnimation() const { return animation; }

protected:
    // Lets go of the owner.
    ~Ability() override;

    // The tier of the owner's level once it is past the first, otherwise the one the owner's
    // last level-up wrote.
    void TakeTierFromOwner();
    // Whether the owner is gone or dead.
    bool OwnerIsDown() const;
    // Counts the time down and ends the skill when it should end; false once it is ending.
    bool CountDown(float elapsedSeconds);
    // The skill's ending: OnEnd, then one request to be taken out of the world (per use).
    void End();
    // What a class undoes when its skill ends (stopping its sound, its trail, slow motion).
    virtual void OnEnd() {}
    // Whether the common ending applies this frame (time up, owner down); the skills that end
    // otherwise override it.
    virtual bool ShouldEnd() const;
    // A new use: the ending of the last one is forgotten.
    void BeginUse() { ending = false; }

    // The owner's current animation frame's anchor, in the world.
    KRN::Point OwnerAnchorPoint() const;
    // Whom the owner's computer controller fights; null for none, or for the player's own.
    Character* OwnerTarget() const;

    // Loads a sound effect; plays a sound, remembering the voice; stops that voice.
    static KRN::AudioHandle LoadSound(const char* fileName);
    static void UnloadSound(KRN::AudioHandle& sound);
    static void Play(KRN::AudioHandle sound, bool looping, KRN::VoiceHandle& voice);
    static void Stop(KRN::VoiceHandle& voice);

    float damage = 0.0f;
    float timeLeft = 0.0f;
    int level = 1;
    KRN::Rectangle hitbox;
    Character* owner = nullptr;
    AnimationPlayback animation;

private:
    bool ending = false;
};
