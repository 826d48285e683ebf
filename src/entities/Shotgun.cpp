/*
 * Sets up three shotguns from a table and fires their pellets as one shot. `model` indexes the
 * stats, the pellet counts and the bonus cases, so all three must keep the same order. Use checks
 * the cooldown, lets Fire queue the pellets, then plays the sound.
 */
#include "entities/Shotgun.h"

#include <array>

#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "entities/WeaponSpread.h"

namespace {

constexpr std::array<WeaponModel, 3> kModels{{
    {"Double Barrel Shotgun", 30.0f, 1.15f, 55.0f, "doubleBarrelShotgun.png", "doubleBarrelShotgun_top.png",
     KRN::Size(15.0f, 93.0f)},
    {"Spas 12", 35.0f, 1.25f, 45.0f, "spas12.png", "spas12_top.png", KRN::Size(8.0f, 77.0f)},
    {"Sawed Off Shotgun", 30.0f, 0.9f, 65.0f, "sawedOffShotgun.png", "sawedOfflShotgun_top.png",
     KRN::Size(17.0f, 55.0f)},
}};
// Each model's pellets a shot.
constexpr std::array<int, 3> kPellets{4, 3, 5};

constexpr KRN::Size kFirstSize(75.0f, 30.000002f);

constexpr float kQuickDrawSeconds = 3.0f;

// The Futuristic models' bonuses.
constexpr int kFuturisticDoubleBarrelPellets = 8;
constexpr int kSplitTag = 4;
constexpr int kBurningTag = 1;

}  // namespace

Shotgun::Shotgun(int model) : model(model) {
    size = kFirstSize;
    // TakeModel's result guards the index: a model without a row never reaches `kPellets` and
    // keeps one pellet.
    if (TakeModel(kModels, model)) {
        pellets = kPellets[static_cast<size_t>(model)];
    }
}

void Shotgun::Fire() {
    if (cooldown > 0.0f || owner == nullptr) {
        return;
    }
    StartQuickDraw(kQuickDrawSeconds);
    // The whole fan is queued in one call and followed by one cooldown, so eight pellets cost no
    // more waiting than four.
    QueueBullets(pellets);
    RestartCooldown();
}

void Shotgun::ApplyQualityBonus() {
    if (quality != WeaponQuality::Futuristic) {
        return;
    }
    switch (model) {
        case 0:
            // Doubles the Double Barrel's 4 pellets to 8.
            pellets = kFuturisticDoubleBarrelPellets;
            break;
        case 1:
            AddEffectTag(kSplitTag);
            break;
        case 2:
            AddEffectTag(kBurningTag);
            break;
        default:
            break;
    }
}

bool Shotgun::Use() {
    if (cooldown > 0.0f) {
        return false;
    }
    Fire();
    Play(GameSound::Shotgun);
    return true;
}

std::string Shotgun::GetName() const {
    return ModelName(kModels, model);
}

int Shotgun::GetWeaponKind() const {
    return WeaponKind::Shotgun;
}

float Shotgun::GetSpreadAngle() const {
    return WeaponSpread::Cone(spread);
}
