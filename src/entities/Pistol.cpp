/*
 * Sets up three handguns from a table and a spit attack from the player's level, and fires them.
 * `model` is the table row and also selects the Futuristic bonus, so rows and switch cases must
 * keep the same order. Use turns down a shot during the cooldown or without an owner; otherwise it
 * calls Fire and then plays the sound.
 */
#include "entities/Pistol.h"

#include <array>

#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace {

constexpr std::array<WeaponModel, 3> kModels{{
    {"9mm Pistol", 20.0f, 2.63f, 25.0f, "9mmPistol.png", "9mmPistol_top.png", KRN::Size(12.0f, 47.0f)},
    {".357 Magnum", 40.0f, 1.44f, 35.5f, "357Magnum.png", "357Magnum_top.png", KRN::Size(10.0f, 43.0f)},
    {"Desert Eagle", 32.0f, 2.3f, 15.0f, "desertEagle.png", "desertEagle_top.png", KRN::Size(18.0f, 52.0f)},
}};

constexpr KRN::Size kFirstSize(39.0f, 25.8f);

// The spit hurts more the further the player has come.
constexpr float kSpitDamagePerPlayerLevel = 5.0f;
constexpr float kSpitBaseDamage = 10.0f;
constexpr float kSpitFireRate = 2.0f;
constexpr float kSpitSpread = 25.0f;

// The Futuristic models' bonuses.
constexpr float kFuturisticNineMillimetreRate = 6.66f;
constexpr int kArmourPiercingTag = 6;
constexpr int kCriticalTag = 8;

}  // namespace

Pistol::Pistol(int model) : model(model) {
    size = kFirstSize;
    // The spit has no table row, so it returns before TakeModel. The level is read once, here:
    // level 10 gives 5 × 10 + 10 = 60, no player gives 10, and later levels change nothing.
    if (model == kSpitModel) {
        const Character* player = CharacterHost::Get().GetPlayerCharacter();
        const float level = player == nullptr ? 0.0f : static_cast<float>(player->GetLevel());
        baseDamage = kSpitDamagePerPlayerLevel * level + kSpitBaseDamage;
        fireRate = kSpitFireRate;
        spread = kSpitSpread;
        return;
    }
    TakeModel(kModels, model);
}

void Pistol::ApplyQualityBonus() {
    if (quality != WeaponQuality::Futuristic) {
        return;
    }
    switch (model) {
        case 0:
            // Replaces the rate rather than scaling it, so applying the bonus twice does no harm.
            fireRate = kFuturisticNineMillimetreRate;
            break;
        case 1:
            AddEffectTag(kArmourPiercingTag);
            break;
        case 2:
            AddEffectTag(kCriticalTag);
            break;
        default:
            break;
    }
}

bool Pistol::Use() {
    if (cooldown > 0.0f || owner == nullptr) {
        return false;
    }
    Fire();
    Play(model == kSpitModel ? GameSound::Spitting : GameSound::Pistol);
    return true;
}

std::string Pistol::GetName() const {
    return ModelName(kModels, model);
}

int Pistol::GetWeaponKind() const {
    return WeaponKind::Pistol;
}
