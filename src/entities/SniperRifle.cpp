/*
 * Sets up three sniper rifles from a table and fires them. `model` is both the table row and the
 * case in ApplyQualityBonus, so a reordered row would take another rifle's bonus. Use checks the
 * cooldown, calls Fire and then plays the sound.
 */
#include "entities/SniperRifle.h"

#include <array>

#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace {

constexpr std::array<WeaponModel, 3> kModels{{
    {"Barret .50 cal", 44.0f, 1.25f, 10.0f, "barret50Cal.png", "barret50Cal_top.png",
     KRN::Size(21.0f, 91.0f)},
    {"Dragunov", 38.0f, 1.45f, 7.5f, "dragunov.png", "dragonov_top.png", KRN::Size(9.0f, 86.0f)},
    {"Intervention", 51.0f, 1.35f, 5.0f, "intervention.png", "intervention_top.png", KRN::Size(18.0f, 90.0f)},
}};

constexpr KRN::Size kFirstSize(48.0f, 30.000002f);

// The Futuristic models' bonuses: effect tags 1 burning, 2 transfusion, 3 radiation and
// 5 passing through.
constexpr int kBurningTag = 1;
constexpr int kTransfusionTag = 2;
constexpr int kRadiationTag = 3;
constexpr int kPiercingTag = 5;
constexpr float kFuturisticDragunovDamage = 97.5f;

}  // namespace

SniperRifle::SniperRifle(int model) : model(model) {
    size = kFirstSize;
    // The result can be ignored because nothing else here is indexed by `model`.
    TakeModel(kModels, model);
}

// Any quality but Futuristic leaves the rifle as it is. Models 0 and 2 gain several effect tags
// each.
void SniperRifle::ApplyQualityBonus() {
    if (quality != WeaponQuality::Futuristic) {
        return;
    }
    switch (model) {
        case 0:
            AddEffectTag(kBurningTag);
            AddEffectTag(kTransfusionTag);
            AddEffectTag(kRadiationTag);
            break;
        case 1:
            // Sets the base damage outright, so whatever value stood there before is lost.
            baseDamage = kFuturisticDragunovDamage;
            break;
        case 2:
            AddEffectTag(kPiercingTag);
            AddEffectTag(kRadiationTag);
            break;
        default:
            break;
    }
}

bool SniperRifle::Use() {
    if (cooldown > 0.0f) {
        return false;
    }
    Fire();
    Play(GameSound::Sniper);
    return true;
}

std::string SniperRifle::GetName() const {
    return ModelName(kModels, model);
}

int SniperRifle::GetWeaponKind() const {
    return WeaponKind::SniperRifle;
}
