/*
 * Slows the world on a charge's first hit and puts the time scale back afterwards. TakeFirstHit
 * sets the scale and the timer, RunSlowMotion counts the timer down call by call, and
 * EndSlowMotion restores full speed if the skill ends first.
 */
#include "entities/ChargingSkill.h"

#include "content/Emitter.h"
#include "entities/CharacterHost.h"

namespace {

constexpr const char* kBloodEffect = "bloodEffect";
constexpr float kBloodSmallestScale = 1.0f;
constexpr float kBloodLargestScale = 5.0f;

}  // namespace

bool ChargingSkill::TakeFirstHit() {
    if (hasHit) {
        return false;
    }
    hasHit = true;
    CharacterHost& host = CharacterHost::Get();
    host.SetTimeScale(kSlowMotionScale);
    slowMotionTimer = kSlowMotionSeconds;
    slowingWorld = true;
    if (Emitter* blood = host.CreateEffect(kBloodEffect)) {
        blood->SetPosition(position);
        blood->Follow(this);
        blood->SetScaleRange(kBloodSmallestScale, kBloodLargestScale, 0.0f, 0.0f);
        blood->SetFireAndForget(true);
    }
    return true;
}

void ChargingSkill::RunSlowMotion(float elapsedSeconds) {
    if (slowMotionTimer > 0.0f) {
        slowMotionTimer -= elapsedSeconds;
    } else {
        // Reached on the call after the timer runs out: 0.1 counted down by 0.05 a call is
        // restored on the third.
        CharacterHost::Get().SetTimeScale(1.0f);
        slowingWorld = false;
    }
}

void ChargingSkill::EndSlowMotion() {
    if (slowingWorld || slowMotionTimer > 0.0f) {
        slowMotionTimer = 0.0f;
        slowingWorld = false;
        CharacterHost::Get().SetTimeScale(1.0f);
    }
}
