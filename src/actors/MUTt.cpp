/*
 * Sets up a biting mutant from its level and lets it call pack mates: UseAbility spends the skill
 * clock that Mutant::Update advances, then hands a new hound to the gameplay state.
 */
#include "actors/MUTt.h"

#include "entities/MutantAttack.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr const char* kWalkAnimation = "Mutt_Walk";
constexpr const char* kIdleAnimation = "Mutt_Idle";

}  // namespace

MUTt::MUTt(int startLevel) : Mutant(kWalkAnimation, kIdleAnimation) {
    SetStatsForLevel(startLevel);
    skillCooldown = kCallCooldown;
    auto* bite = new MutantAttack(MutantAttack::kBite);
    SetWeapon(bite);
    bite->Release();
}

int MUTt::GetMutantKind() const {
    return MutantKind::MUTt;
}

void MUTt::SetStatsForLevel(int newLevel) {
    level = newLevel;
    const auto l = static_cast<float>(newLevel);
    SetStatistics(35.0f * l + 130.0f, 8.5f * l + 12.0f, 0.0f, l + 50.0f, 7.0f * l + 6.0f, newLevel + 385);
}

void MUTt::UseAbility() {
    if (level < kLeastCallingLevel || skillClock < skillCooldown || health <= 0.0f) {
        return;
    }
    // Restarted before the checks below, so a failed draw also costs the full wait.
    skillClock = 0.0f;
    if (called || callsMade >= kMostCalls) {
        return;
    }
    // At level 5 a draw below 10 out of 100 calls, a 10 % chance; from level 95 on it cannot fail.
    if (KRN::Random::Next() % 100 >= level + kCallChanceAboveLevel) {
        return;
    }
    auto* packMate = new MUTt(level);
    packMate->SetCalled(true);
    packMate->SetIsEnemy(true);
    packMate->SetPosition(position + KRN::Vector(kCallOffsetX, kCallOffsetY));
    if (GameplayState::GetInstance()->AddReinforcement(packMate, nullptr) != nullptr) {
        ++callsMade;
    }
    packMate->Release();
}
