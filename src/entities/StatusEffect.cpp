/*
 * Keeps a timed effect on a character, with an optional particle effect that follows it. The
 * target is held by a counted reference, so it stays valid until SetTarget lets go. Update runs
 * the clock, and the target's death event drops both target and visual while the clock runs on.
 */
#include "entities/StatusEffect.h"

#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

// The particle effect rides this far below the target's top edge, across its middle.
constexpr float kVisualDrop = 32.0f;

}  // namespace

StatusEffect::StatusEffect(Character* target, float duration, const char* visualName) : timeLeft(duration) {
    SetTarget(target);
    if (visualName != nullptr) {
        visual = CharacterHost::Get().CreateEffect(visualName);
    }
    EventRegistry::GetInstance()->Register(this, GameEvents::NpcDead);
}

StatusEffect::~StatusEffect() {
    // Unregisters first, so no event arrives while the members are being cleared.
    EventRegistry::GetInstance()->Unregister(this, GameEvents::NpcDead);
    SetVisual(nullptr);
    SetTarget(nullptr);
}

void StatusEffect::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::NpcDead && target != nullptr && data == static_cast<void*>(target)) {
        SetTarget(nullptr);
        SetVisual(nullptr);
    }
}

int StatusEffect::GetType() const {
    return StatusEffectType::Aura;
}

void StatusEffect::Update(float elapsedSeconds) {
    timeLeft -= elapsedSeconds;
    tickTimer += elapsedSeconds;
    if (visual != nullptr && target != nullptr && !finished) {
        const KRN::Point at = target->GetPosition();
        // A target at (100, 50) and 64 wide puts the visual at (132, 82).
        visual->SetPosition(at.x + target->GetSize().width * 0.5f, at.y + kVisualDrop);
    }
    // Exactly zero still counts as running; the effect finishes on the first update below it.
    if (timeLeft < 0.0f) {
        finished = true;
    }
}

bool StatusEffect::IsExpired() const {
    return timeLeft < 0.0f;
}

int StatusEffect::GetCount() const {
    return 1;
}

void StatusEffect::SetCount(int) {}

void StatusEffect::SetTarget(Character* newTarget) {
    // The new target is counted before the old one is released, so setting the same character
    // again cannot drop its last reference.
    if (newTarget != nullptr) {
        newTarget->AddRef();
    }
    Character* old = target;
    target = newTarget;
    if (old != nullptr) {
        old->Release();
    }
}

void StatusEffect::SetVisual(Emitter* emitter) {
    if (visual != nullptr) {
        KRN::QueueMessageOrDelete(new DestroyEntityMsg(visual));
    }
    visual = emitter;
}
