/*
 * Makes a weapon object from a row's choice and a choice from a held weapon, both through one
 * table, so a weapon is written as the kind it is built from. Quality is no part of the choice:
 * building takes it separately, and ChoiceOfWeapon leaves it to the caller.
 */
#include "gameplay/SpawnWeapons.h"

#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace {

struct ChoiceKind {
    SpawnWeapon weapon;
    int kind;
    // Only the value of these rows is a model; the others count by presence.
    bool hasModels;
};

constexpr ChoiceKind kChoices[] = {
    {SpawnWeapon::ChainsawLauncher, WeaponKind::BuzzsawLauncher, false},
    {SpawnWeapon::Flamethrower, WeaponKind::Flamethrower, false},
    {SpawnWeapon::GatlingGun, WeaponKind::GatlingGun, false},
    {SpawnWeapon::Melee, WeaponKind::Melee, true},
    {SpawnWeapon::Pistol, WeaponKind::Pistol, true},
    {SpawnWeapon::Shotgun, WeaponKind::Shotgun, true},
    {SpawnWeapon::SniperRifle, WeaponKind::SniperRifle, true},
};

}  // namespace

Weapon* NewWeaponOfChoice(const SpawnWeaponChoice& choice, const std::optional<int>& quality) {
    for (const ChoiceKind& entry : kChoices) {
        if (entry.weapon != choice.weapon) {
            continue;
        }
        // A model given for a weapon without models is ignored: GatlingGun with model 5 is built
        // as model 0.
        Weapon* weapon = NewWeapon(entry.kind, entry.hasModels ? choice.model : 0);
        if (weapon == nullptr) {
            return nullptr;
        }
        // Set before the bonus and the tint, because the tint is chosen from the quality read back
        // from the weapon.
        if (quality) {
            weapon->SetQuality(*quality);
        }
        // A weapon loaded as Futuristic is as good as the one that was saved.
        weapon->ApplyQualityBonus();
        weapon->SetColor(WeaponQuality::DropTint(weapon->GetQuality()));
        return weapon;
    }
    // Reached for None, which has no table entry.
    return nullptr;
}

SpawnWeaponChoice ChoiceOfWeapon(const Weapon& weapon) {
    for (const ChoiceKind& entry : kChoices) {
        if (entry.kind != weapon.GetWeaponKind()) {
            continue;
        }
        SpawnWeaponChoice choice;
        if (entry.hasModels) {
            // A pistol of model 3 comes back as no choice at all, not as a Pistol with another
            // model.
            if (weapon.GetModel() < 0 || weapon.GetModel() > kMaximumWeaponModel) {
                return {};
            }
            choice.model = weapon.GetModel();
        }
        choice.weapon = entry.weapon;
        return choice;
    }
    return {};
}
