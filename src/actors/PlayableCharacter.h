#pragma once

#include <string>

#include "actors/PlayableClassTraits.h"
#include "entities/Character.h"
#include "framework/Handles.h"

// What the five playable classes share: a character built from its class's row (skill
// cooldown, tint, dialogue icon, animations, texts) that walks, stands and swings with its
// class's animations. Each class adds its own passives on top (Brawler.h, Cyborg.h,
// Gunslinger.h, Medic.h, Sniper.h). The same classes drive the player's character, the
// companions, the townsfolk and the bandits.
class PlayableCharacter : public Character {
public:
    // The walk animation playing, the dialogue icon loaded (no colour key), the class's tint
    // and skill cooldown set. Level, position, side, statistics and weapon are the caller's.
    explicit PlayableCharacter(const PlayableClassTraits& traits);

    // The class's own frame: Character's update inside the animation rule (see Animate).
    void Update(float elapsedSeconds) override;
    int GetType() const override;
    int GetCharacterKind() const override;
    // A melee weapon's swing plays its class's swing animation; then the weapon is used.
    void Attack() override;
    // Starts the skill when it is ready and the character alive: the skill is put into the
    // world and activated; the class's own part of the skill (the brawler's swing, the
    // gunslinger's reload) follows only a skill that started.
    void UseAbility() override;
    // The dialogue icon, which the dialogue boxes show.
    KRN::TextureHandle& GetPortrait() override;
    // The text of the skill's tier at the character's level.
    std::string GetSkillDescription() const override;
    // The passives unlocked at the character's level, one paragraph each.
    std::string GetPassiveDescription() const override;
    // The class's starting weapon at the character's position: for the player's own character
    // its class's model at the difficulty's quality tier; for anyone else a random model of a
    // tier rolled for its level.
    Weapon* CreateDefaultWeapon() override;

    const PlayableClassTraits& GetTraits() const { return traits; }

protected:
    // Hands the dialogue icon back.
    ~PlayableCharacter() override;

    // The per-frame animation rule around Character's update: a finished swing gives way to
    // walking; afterwards a moving character walks and a standing one shows the first frame
    // of its idle animation, unless a swing (or the brawler's chainsaw) is playing.
    void Animate(float elapsedSeconds);
    // A swing or skill animation still owns the picture (the brawler adds its chainsaw).
    virtual bool IsBusy() const;
    // Called before the swing check each frame; the brawler ends its chainsaw here.
    virtual void EndFinishedSwing();
    // The class's part of a skill that has just started.
    virtual void OnSkillStarted();
    // Gives the character the skill its class made for it (the creation reference passes).
    void TakeSkill(Ability* made);

    const PlayableClassTraits& traits;
    KRN::TextureHandle dialogueIcon;
};
