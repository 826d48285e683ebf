#include "actors/PlayableCharacter.h"

#include "framework/GraphicsManager.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

}  // namespace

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
    EndFinishedSwing();
    Character::Update(elapsedSeconds);
    if (IsBusy()) {
        return;
    }
    if (moving) {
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

void PlayableCharacter::UseAbility() {
    if (skillActive || health <= 0.0f) {
        return;
    }
    Character::UseAbility();
    // A character without a skill object has nothing to start.
    if (skillActive) {
        OnSkillStarted();
    }
}

void PlayableCharacter::OnSkillStarted() {}

KRN::TextureHandle& PlayableCharacter::GetPortrait() {
    return dialogueIcon;
}

std::string PlayableCharacter::GetSkillDescription() const {
    return PlayableClasses::SkillDescription(traits, PlayableClasses::SkillTierForLevel(level));
}

std::string PlayableCharacter::GetPassiveDescription() const {
    return PlayableClasses::PassiveDescription(traits, level);
}
