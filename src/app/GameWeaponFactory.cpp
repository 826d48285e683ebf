// The weapon factory: every weapon a world file, a new game or a class hands out is made here.
#include "app/Game.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/Random.h"

namespace {

constexpr int kModelsPerKind = 3;
constexpr int kOutcomes = 3;

// The best tier a band can roll; each roll lands on it or one or two tiers below.
int BestTierOfBand(int band) {
    if (band == 0) {
        return WeaponQuality::Standard;
    }
    if (band == 1) {
        return WeaponQuality::HighQuality;
    }
    return WeaponQuality::Futuristic;
}

bool IsFactoryKind(int kind) {
    return kind == WeaponKind::Melee || kind == WeaponKind::Pistol || kind == WeaponKind::SniperRifle ||
           kind == WeaponKind::Shotgun;
}

}  // namespace

Weapon* Game::CreateWeapon(float x, float y, int kind, int band, bool random, int model) {
    int quality = band;
    bool tinted = false;
    if (random) {
        const int outcome = KRN::Random::Next() % kOutcomes;
        model = KRN::Random::Next() % kModelsPerKind;
        quality = BestTierOfBand(band) - (kOutcomes - 1 - outcome);
        weaponColor = WeaponQuality::FactoryTint(quality);
        tinted = true;
    }
    if (!IsFactoryKind(kind)) {
        return nullptr;
    }
    Weapon* weapon = NewWeapon(kind, model);
    if (tinted) {
        weapon->SetColor(weaponColor);
    }
    weapon->SetPosition(x, y);
    weapon->SetQuality(quality);
    weapon->ApplyQualityBonus();
    weapon->SetQualityBand(band);
    return weapon;
}
