/*
 * Gives a slashing Mutant slow self-healing and shortened status effects. The two status overrides
 * scale the time and leave the rest to Character.
 */
#include "actors/Razard.h"

#include "entities/MutantAttack.h"
#include "entities/StatusEffect.h"

namespace {

constexpr const char* kWalkAnimation = "Radzard_Walk";
constexpr const char* kIdleAnimation = "Radzard_Idle";
const KRN::Size kSize(64.0f, 64.0f);
constexpr int kSpeed = 350;

}  // namespace

Razard::Razard(const char* walk, const char* idle) : Mutant(walk, idle) {
    auto* claws = new MutantAttack(MutantAttack::kSlash);
    SetWeapon(claws);
    claws->Release();
}

Razard::Razard(int startLevel) : Razard(kWalkAnimation, kIdleAnimation) {
    size = kSize;
    SetStatsForLevel(startLevel);
}

int Razard::GetMutantKind() const {
    return MutantKind::Razard;
}

void Razard::SetStatsForLevel(int newLevel) {
    level = newLevel;
    const auto l = static_cast<float>(newLevel);
    SetStatistics(85.0f * l + 260.0f, 8.0f * l + 14.0f, 0.0f, 0.5f * l + 35.0f, 12.5f * l + 37.0f, kSpeed);
}

void Razard::ClassUpdate() {
    // At full health the timer is left as it stands, so a wound taken once it has passed 1 s
    // starts to heal on the next call.
    if (health <= 0.0f || regenTimer < kRegenerationSeconds || !(health < maxHealth)) {
        return;
    }
    regenTimer = 0.0f;
    // At level 10 the maximum is 1110, so each step asks for 5.55.
    ChangeHealth(maxHealth * kRegenerationFraction);
}

void Razard::AddStatusEffect(StatusEffect* effect) {
    if (effect != nullptr) {
        effect->SetDuration(effect->GetDuration() * kEffectTimeFactor);
    }
    Character::AddStatusEffect(effect);
}

bool Razard::ExtendStatusEffect(const std::type_info& kind, float seconds) {
    // Extensions are cut as well: 8 s asked for becomes 2 s.
    return Character::ExtendStatusEffect(kind, seconds * kEffectTimeFactor);
}
