/*
 * Swings a weapon whose stats and sound come from tables indexed by model. Use is the gate that
 * respects the cooldown; Fire plays the sound, queues the hit-box bullet and restarts the cooldown
 * without checking it. GetDamage works out the damage from the owner's strength.
 */
#include "entities/MeleeWeapon.h"

#include <array>

#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/WeaponKind.h"

namespace {

// The position in this table is the model number, and kSwingSounds must keep the same order and
// length.
constexpr std::array<WeaponModel, 3> kModels{{
    {"Sharp Pointy Stick", 20.0f, 3.0f, 0.0f, "sharpPointyStick.png", "sharpPointyStick_top.png",
     KRN::Size(9.0f, 45.0f)},
    {"Knife", 40.0f, 2.0f, 0.0f, "knife.png", "knife_top.png", KRN::Size(16.0f, 54.0f)},
    {"Sledgehammer", 60.0f, 1.25f, 0.0f, "sledgehammer.png", "sledgeHammer_top.png", KRN::Size(26.0f, 77.0f)},
}};
// Each model's sound of a swing.
constexpr std::array<GameSound, 3> kSwingSounds{GameSound::StickSwing, GameSound::KnifeSwing,
                                                GameSound::SledgeSwing};

constexpr KRN::Size kUnknownModelSize(50.0f, 50.0f);

// A brawler this experienced hits harder with melee weapons.
constexpr int kBrawlerBonusLevel = 15;
constexpr float kBrawlerBonus = 1.15f;

}  // namespace

MeleeWeapon::MeleeWeapon(int model) : model(model) {
    size = kUnknownModelSize;
    if (TakeModel(kModels, model)) {
        // Indexed only after TakeModel has accepted the model; an unknown one stays silent.
        swingSound = kSwingSounds[static_cast<size_t>(model)];
        hasSwingSound = true;
    }
}

void MeleeWeapon::Fire() {
    if (hasSwingSound) {
        Play(swingSound);
    }
    QueueBullets(1);
    RestartCooldown();
}

bool MeleeWeapon::Use() {
    if (cooldown > 0.0f) {
        return false;
    }
    Fire();
    return true;
}

std::string MeleeWeapon::GetName() const {
    return ModelName(kModels, model);
}

int MeleeWeapon::GetWeaponKind() const {
    return WeaponKind::Melee;
}

float MeleeWeapon::GetDamage() {
    if (owner == nullptr) {
        return meleeDamage;
    }
    // Base 40 with strength 50 gives 40 + 20 = 60, and 69 for a brawler with the bonus.
    float damage = baseDamage + owner->GetStat(StatIndex::Strength) * baseDamage * 0.01f;
    if (owner->GetCharacterKind() == CharacterKind::Brawler && owner->GetLevel() >= kBrawlerBonusLevel) {
        damage *= kBrawlerBonus;
    }
    // Kept so that the weapon still has a damage to answer once it has no owner.
    meleeDamage = damage;
    return damage;
}
