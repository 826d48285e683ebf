/*
 * Plays a class's walk, idle and swing animations around Character's own update, and builds the
 * starting weapon and the texts from the class's traits row. classFlag links the parts: Attack
 * raises it when a melee swing begins, Animate leaves the picture alone while IsBusy reports it,
 * and EndFinishedSwing lowers it once the animation has run out.
 */
#include "actors/PlayableCharacter.h"

#include "app/Game.h"
#include "entities/Ability.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/GraphicsManager.h"
#include "framework/Message.h"
#include "framework/Random.h"
#include "gameplay/CreateAbility.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
// A computer character's starting weapon: one of three models, of a tier rolled from
// rand() mod 50 + 2 × level + 1.
constexpr int kStartingModels = 3;
constexpr int kQualityRollRange = 50;
constexpr int kQualityRollPerLevel = 2;

}  // namespace

// The row is kept by reference, so it must outlive the character; the rows behind PlayableClasses
// last for the whole program.
PlayableCharacter::PlayableCharacter(const PlayableClassTraits& traits) : traits(traits) {
    SetAnimation(traits.walkAnimation);
    dialogueIcon = KRN::GraphicsManager::GetInstance()->LoadTexture(traits.dialogueIcon, kNoColorKey);
    color = traits.color;
    skillCooldown = traits.skillCooldown;
}

PlayableCharacter::~PlayableCharacter() {
    if (dialogueIcon.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(dialogueIcon);
    }
}

void PlayableCharacter::Update(float elapsedSeconds) {
    Animate(elapsedSeconds);
}

void PlayableCharacter::Animate(float elapsedSeconds) {
    // Runs before Character's update, so a swing found finished is cleared first and the walk or
    // idle choice below applies in this same frame.
    EndFinishedSwing();
    Character::Update(elapsedSeconds);
    if (IsBusy()) {
        return;
    }
    if (moving) {
        // Walking is set only on a change, as setting it every frame would hold it at its first
        // frame.
        if (animation.GetAnimationName() != traits.walkAnimation) {
            SetAnimation(traits.walkAnimation);
        }
    } else {
        // Set again every standing frame: a standing character shows the first idle frame.
        SetAnimation(traits.idleAnimation);
    }
}

bool PlayableCharacter::IsBusy() const {
    return classFlag;
}

void PlayableCharacter::EndFinishedSwing() {
    if (classFlag && animation.IsFinished()) {
        classFlag = false;
        SetAnimation(traits.walkAnimation);
    }
}

int PlayableCharacter::GetType() const {
    return traits.entityType;
}

int PlayableCharacter::GetCharacterKind() const {
    return traits.characterKind;
}

void PlayableCharacter::Attack() {
    // A swing starts only if none is playing and the weapon has cooled down, but Character::Attack
    // is called either way.
    if (weapon != nullptr && weapon->GetWeaponKind() == WeaponKind::Melee && !classFlag &&
        weapon->GetCooldown() <= 0.0f) {
        classFlag = true;
        SetAnimation(traits.attackAnimation);
    }
    Character::Attack();
}

Weapon* PlayableCharacter::CreateDefaultWeapon() {
    Game* game = Game::GetInstance();
    if (IsPlayerCharacter()) {
        const int difficulty = game->GetDifficulty();
        Weapon* weapon = game->CreateWeapon(position.x, position.y, traits.startingWeaponKind, difficulty,
                                            false, traits.playerWeaponModel);
        if (weapon != nullptr && traits.playerWeaponTakesDifficulty) {
            weapon->SetQuality(difficulty);
        }
        return weapon;
    }
    const int model = KRN::Random::Next() % kStartingModels;
    // At level 10 the roll runs from 0 + 20 + 1 = 21 to 49 + 20 + 1 = 70, and RollWeaponQuality
    // turns it into the tier.
    const int band =
        RollWeaponQuality(KRN::Random::Next() % kQualityRollRange + kQualityRollPerLevel * level + 1);
    return game->CreateWeapon(position.x, position.y, traits.startingWeaponKind, band, false, model);
}

void PlayableCharacter::UseAbility() {
    if (skill == nullptr || skillActive || health <= 0.0f) {
        return;
    }
    KRN::QueueMessageOrDelete(new CreateAbility(skill));
    Character::UseAbility();
    // A character without a skill object has nothing to start.
    if (skillActive) {
        OnSkillStarted();
    }
}

void PlayableCharacter::OnSkillStarted() {}

void PlayableCharacter::TakeSkill(Ability* made) {
    // The creation reference is let go only after the skill has been handed over; made must not be
    // null.
    SetSkill(made);
    made->Release();
}

KRN::TextureHandle& PlayableCharacter::GetPortrait() {
    return dialogueIcon;
}

std::string PlayableCharacter::GetSkillDescription() const {
    return PlayableClasses::SkillDescription(traits, PlayableClasses::SkillTierForLevel(level));
}

std::string PlayableCharacter::GetPassiveDescription() const {
    return PlayableClasses::PassiveDescription(traits, level);
}
