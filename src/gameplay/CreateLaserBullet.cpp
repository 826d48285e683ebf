/*
 * Takes a reference to the skill and fixes the probe's flight values from it at construction.
 */
#include "gameplay/CreateLaserBullet.h"

#include "entities/Ability.h"
#include "entities/EntityType.h"
#include "entities/GameMessageIds.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;

}  // namespace

CreateLaserBullet::CreateLaserBullet(Ability* ability)
    : KRN::Message(GameMessageId::CreateLaserBullet), ability(ability) {
    if (ability == nullptr) {
        return;
    }
    ability->AddRef();
    speed = kSpeed;
    damage = ability->GetDamage();
    // With the owner facing 0, a lying beam already has rotation -1.57 and is used as it is; a
    // highest-tier laser or another skill has 0 and becomes -1.57 here.
    const bool lyingBeam =
        ability->GetAbilityType() == AbilityType::Laser && ability->GetLevel() != Ability::kHighestTier;
    angle = lyingBeam ? ability->GetRotation() : ability->GetRotation() - kQuarterTurn;
}

CreateLaserBullet::~CreateLaserBullet() {
    if (ability != nullptr) {
        ability->Release();
    }
}
