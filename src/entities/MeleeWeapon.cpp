#include "entities/MeleeWeapon.h"

#include <array>

#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/WeaponKind.h"

namespace {

struct MeleeModel {
    const char* name;
    float baseDamage;
    float fireRate;
    GameSound swingSound;
    const char* pickupImage;
    const char* heldImage;
    KRN::Size size;
};

constexpr std::array<MeleeModel, 3> kModels{{
    {"Sharp Pointy Stick", 20.0f, 3.0f, GameSound::StickSwing, "sharpPointyStick.png",
     "sharpPointyStick_top.png", KRN::Size(9.0f, 45.0f)},
    {"Knife", 40.0f, 2.0f, GameSound::KnifeSwing, "knife.png", "knife_top.png", KRN::Size(16.0f, 54.0f)},
    {"Sledgehammer", 60.0f, 1.25f, GameSound::SledgeSwing, "sledgehammer.png", "sledgeHammer_top.png",
     KRN::Size(26.0f, 77.0f)},
}};

constexpr KRN::Size kUnknownModelSize(50.0f, 50.0f);

// A brawler this experienced hits harder with melee weapons.
constexpr int kBrawlerBonusLevel = 15;
constexpr float kBrawlerBonus = 1.15f;

}  // namespace

MeleeWeapon::MeleeWeapon(int model) : model(model) {
    size = kUnknownModelSize;
    if (model < 0 || model >= static_cast<int>(kModels.size())) {
        return;
    }
    const MeleeModel& stats = kModels[static_cast<size_t>(model)];
    baseDamage = stats.baseDamage;
    fireRate = stats.fireRate;
    swingSound = stats.swingSound;
    hasSwingSound = true;
    LoadImages(stats.pickupImage, stats.heldImage, stats.size);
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
    if (model < 0 || model >= static_cast<int>(kModels.size())) {
        return std::string();
    }
    return kModels[static_cast<size_t>(model)].name;
}

int MeleeWeapon::GetWeaponKind() const {
    return WeaponKind::Melee;
}

float MeleeWeapon::GetDamage() {
    if (owner == nullptr) {
        return meleeDamage;
    }
    float damage = baseDamage + owner->GetStat(StatIndex::Strength) * baseDamage * 0.01f;
    if (owner->GetCharacterKind() == CharacterKind::Brawler && owner->GetLevel() >= kBrawlerBonusLevel) {
        damage *= kBrawlerBonus;
    }
    meleeDamage = damage;
    return damage;
}
