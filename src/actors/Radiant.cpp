/*
 * Builds a spitting Mutant whose statistics grow in a straight line with its level; at level 10 it
 * has 620 health and 44 strength.
 */
#include "actors/Radiant.h"

#include "entities/Pistol.h"

namespace {

constexpr const char* kWalkAnimation = "Rad_Walk";
constexpr const char* kIdleAnimation = "Rad_Idle";
const KRN::Size kSize(64.0f, 64.0f);
constexpr int kSpeed = 360;

}  // namespace

Radiant::Radiant(int startLevel) : Mutant(kWalkAnimation, kIdleAnimation) {
    size = kSize;
    SetStatsForLevel(startLevel);
    auto* spit = new Pistol(Pistol::kSpitModel);
    SetWeapon(spit);
    // The constructor gives up its own reference only after SetWeapon has been handed the pistol.
    spit->Release();
}

int Radiant::GetMutantKind() const {
    return MutantKind::Radiant;
}

void Radiant::SetStatsForLevel(int newLevel) {
    level = newLevel;
    const auto l = static_cast<float>(newLevel);
    SetStatistics(55.0f * l + 70.0f, 4.0f * l + 4.0f, 7.5f * l + 11.0f, l + 55.0f, 11.0f * l + 65.0f, kSpeed);
}
