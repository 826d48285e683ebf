#include "actors/Medic.h"

#include "entities/Ambulance.h"

namespace {

// Drugs: this fraction of the maximum-health statistic a second, from this level on.
constexpr int kDrugsLevel = 6;
constexpr float kDrugsPerSecond = 0.02f;

}  // namespace

Medic::Medic() : PlayableCharacter(PlayableClasses::Medic()) {
    TakeSkill(new Ambulance());
}

void Medic::Update(float elapsedSeconds) {
    if (level >= kDrugsLevel && health > 0.0f) {
        ChangeHealth(GetStat(StatIndex::Health) * kDrugsPerSecond * elapsedSeconds);
    }
    Animate(elapsedSeconds);
}
