#include "actors/Sniper.h"

#include "entities/Laser.h"

namespace {

// Critical Hit, worked in single precision as the chance has always been.
constexpr float kCriticalPerLevel = 2.6f;
constexpr float kCriticalBase = 10.0f;

}  // namespace

Sniper::Sniper() : PlayableCharacter(PlayableClasses::Sniper()) {
    TakeSkill(new Laser());
}

void Sniper::ClassUpdate() {
    critChance = static_cast<int>(static_cast<float>(level) * kCriticalPerLevel + kCriticalBase);
}
