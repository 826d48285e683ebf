/*
 * Carries the life cycle that skills share: the tier, the counted reference to the owner, the
 * countdown and the ending. CountDown takes the elapsed time off and calls End once ShouldEnd
 * holds. End latches a flag, so OnEnd and the destroy message happen once per use, until BeginUse
 * clears the flag for the next one.
 */
#include "entities/Ability.h"

#include "content/AnimationSystem.h"
#include "entities/Character.h"
#include "entities/ComputerController.h"
#include "entities/EntityType.h"
#include "framework/AudioManager.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

// The last levels of the first and the second tier.
constexpr int kFirstTierTop = 10;
constexpr int kSecondTierTop = 20;

}  // namespace

int Ability::TierForLevel(int characterLevel) {
    if (characterLevel > kSecondTierTop) {
        return 3;
    }
    return characterLevel > kFirstTierTop ? 2 : 1;
}

Ability::Ability() = default;

Ability::~Ability() {
    SetOwner(nullptr);
}

KRN::Rectangle Ability::GetRect() const {
    return hitbox;
}

int Ability::GetType() const {
    return ENT_ABILITY;
}

void Ability::Activate() {}

AnimationPlayback Ability::GetAnimation() const {
    return animation;
}

SkillHit Ability::DescribeHitOn(const Character&) {
    SkillHit hit;
    hit.abilityType = GetAbilityType();
    hit.damage = damage;
    hit.level = level;
    hit.ownerIsEnemy = GetOwnerSide();
    hit.owner = owner;
    return hit;
}

void Ability::LearnOutcome(const SkillHitOutcome&) {}

Character* Ability::OwnerTarget() const {
    const ComputerController* controller = owner == nullptr ? nullptr : owner->GetController();
    return controller == nullptr ? nullptr : controller->GetTarget();
}

void Ability::SetOwner(Character* newOwner) {
    // The new owner is referenced before the old one is released, so setting the same owner again
    // cannot drop its last reference in between.
    if (newOwner != nullptr) {
        newOwner->AddRef();
    }
    Character* previous = owner;
    owner = newOwner;
    if (previous != nullptr) {
        previous->Release();
    }
}

bool Ability::GetOwnerSide() const {
    return owner != nullptr && owner->IsEnemy();
}

void Ability::TakeTierFromOwner() {
    // Up to owner level 10 the stored tier stays as it is; at level 11 it becomes 2 and at level
    // 21 it becomes 3.
    if (owner != nullptr && owner->GetLevel() > kFirstTierTop) {
        level = TierForLevel(owner->GetLevel());
    }
}

bool Ability::OwnerIsDown() const {
    return owner == nullptr || owner->GetHealth() <= 0.0f;
}

bool Ability::ShouldEnd() const {
    // With exactly 0 seconds left the skill has not ended yet, although IsRunning is already
    // false; the next positive elapsed time ends it.
    return timeLeft < 0.0f || OwnerIsDown();
}

bool Ability::CountDown(float elapsedSeconds) {
    timeLeft -= elapsedSeconds;
    if (!ending && ShouldEnd()) {
        End();
    }
    return !ending;
}

void Ability::End() {
    if (ending) {
        return;
    }
    // Set before OnEnd, so that an End called again during a class's own clean-up returns at once.
    ending = true;
    OnEnd();
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
}

KRN::Point Ability::OwnerAnchorPoint() const {
    if (owner == nullptr) {
        return position;
    }
    const KRN::Point at = owner->GetPosition();
    return AnimationSystem::GetInstance()->AnchorPoint(owner->GetAnimation(), at.x, at.y);
}

KRN::AudioHandle Ability::LoadSound(const char* fileName) {
    return KRN::AudioManager::GetInstance()->LoadAudio(fileName);
}

void Ability::UnloadSound(KRN::AudioHandle& sound) {
    if (sound.IsValid()) {
        KRN::AudioManager::GetInstance()->UnloadAudio(sound);
    }
}

void Ability::Play(KRN::AudioHandle sound, bool looping, KRN::VoiceHandle& voice) {
    if (sound.IsValid()) {
        voice = KRN::AudioManager::GetInstance()->PlayAudio(sound, looping);
    }
}

void Ability::Stop(KRN::VoiceHandle& voice) {
    if (voice.IsValid()) {
        KRN::AudioManager::GetInstance()->StopVoice(voice);
    }
    voice = KRN::VoiceHandle();
}
