#include "actors/Brawler.h"

#include <algorithm>

#include "entities/Ability.h"
#include "entities/Chainsaw.h"

namespace {

// Stubborn: blows are reduced by the level plus this many percent, at most kMostReduction.
constexpr int kReductionAboveLevel = 10;
constexpr int kMostReduction = 25;
// Adrenaline High heals this fraction of the maximum a second from this level on.
constexpr int kAdrenalineLevel = 6;
constexpr float kAdrenalinePerSecond = 0.015f;

}  // namespace

Brawler::Brawler() : PlayableCharacter(PlayableClasses::Brawler()) {
    TakeSkill(new Chainsaw());
}

void Brawler::Update(float elapsedSeconds) {
    if (level >= kAdrenalineLevel && health > 0.0f && maxHealth > health) {
        ChangeHealth(maxHealth * kAdrenalinePerSecond * elapsedSeconds);
    }
    Animate(elapsedSeconds);
}

void Brawler::ChangeHealth(float delta) {
    if (delta < 0.0f) {
        const int percent = std::min(level + kReductionAboveLevel, kMostReduction);
        delta += -delta * static_cast<float>(percent) * 0.01f;
    }
    Character::ChangeHealth(delta);
}

bool Brawler::IsBusy() const {
    return classFlag || chainsawActive;
}

void Brawler::EndFinishedSwing() {
    // The chainsaw arm's animation loops: the swing is over when the skill's time is.
    if (chainsawActive && skill != nullptr && skill->GetTimeLeft() < 0.0f) {
        chainsawActive = false;
        classFlag = false;
        SetAnimation(traits.walkAnimation);
    }
    if (classFlag && animation.IsFinished()) {
        chainsawActive = false;
    }
    PlayableCharacter::EndFinishedSwing();
}

void Brawler::OnSkillStarted() {
    SetAnimation(kSkillAnimation);
    chainsawActive = true;
}
