#include "actors/Cyborg.h"

#include "actors/SoundEffect.h"
#include "content/Emitter.h"
#include "entities/CharacterHost.h"
#include "entities/Nuke.h"
#include "gameplay/GameplayState.h"

namespace {

// A full shield is this fraction of the maximum-health statistic.
constexpr float kShieldFraction = 0.25f;
// The effect's particles start at scale r and end at 3r, with r = shield ÷ (this fraction of
// the maximum-health statistic): 1 for a fresh shield, 1.25 when a blow has just landed on a
// full one.
constexpr float kFullShieldScale = 1.0f;
constexpr float kScaleFraction = 0.2f;
constexpr float kEndScaleFactor = 3.0f;

}  // namespace

Cyborg::Cyborg() : PlayableCharacter(PlayableClasses::Cyborg()) {
    shieldEffect = CharacterHost::Get().CreateEffect(kShieldEffect);
    if (shieldEffect != nullptr) {
        shieldEffect->AddRef();
        shieldEffect->SetPosition(position);
        shieldEffect->SetScaleRange(kFullShieldScale, kFullShieldScale * kEndScaleFactor, 0.0f, 0.0f);
    }
    // Statistics come later, so this is 0 until the first recharge.
    shield = FullShield();
    TakeSkill(new Nuke());
}

Cyborg::~Cyborg() {
    RetireShieldEffect();
}

void Cyborg::RetireShieldEffect() {
    Emitter* effect = shieldEffect;
    shieldEffect = nullptr;
    if (effect == nullptr) {
        return;
    }
    effect->SetRunning(false);
    // Spent once its rings have faded: it then asks to be taken out of the world.
    effect->SetLife(0.0f);
    effect->SetFireAndForget(true);
    effect->Release();
}

float Cyborg::FullShield() const {
    return GetStat(StatIndex::Health) * kShieldFraction;
}

void Cyborg::Update(float elapsedSeconds) {
    if (shieldRegenTimer > 0.0f) {
        shieldRegenTimer -= elapsedSeconds;
        shieldRechargePending = true;
    }
    Animate(elapsedSeconds);
    if (shieldEffect != nullptr) {
        shieldEffect->SetPosition(position.x + size.width * 0.5f, position.y + size.height * 0.5f);
    }
}

void Cyborg::ClassUpdate() {
    if (shieldRegenTimer > 0.0f || !shieldRechargePending || health <= 0.0f) {
        return;
    }
    shield = FullShield();
    shieldRechargePending = false;
    if (shieldEffect != nullptr) {
        shieldEffect->SetRunning(true);
        shieldEffect->SetScaleRange(kFullShieldScale, kFullShieldScale * kEndScaleFactor, 0.0f, 0.0f);
    }
    PlaySoundEffect(GameplayState::GetInstance()->GetShieldFullSound());
}

void Cyborg::ChangeHealth(float delta) {
    if (shield > 0.0f && delta < 0.0f) {
        // The shield takes the whole blow, however large.
        const float rest = shield + delta;
        shieldRegenTimer = kShieldRechargeSeconds;
        if (rest < 0.0f) {
            shield = 0.0f;
            if (!isEnemy) {
                PlaySoundEffect(GameplayState::GetInstance()->GetDeadShieldSound());
            }
        } else {
            shield = rest;
        }
        const float unit = GetStat(StatIndex::Health) * kScaleFraction;
        const float scale = unit > 0.0f ? shield / unit : 0.0f;
        if (shieldEffect != nullptr) {
            shieldEffect->SetScaleRange(scale, scale * kEndScaleFactor, 0.0f, 0.0f);
        }
        return;
    }
    if (delta < 0.0f) {
        shieldRegenTimer = kShieldRechargeSeconds;
        if (shieldEffect != nullptr) {
            shieldEffect->SetRunning(false);
        }
    }
    Character::ChangeHealth(delta);
}
