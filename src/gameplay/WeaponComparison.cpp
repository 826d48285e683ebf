/*
 * Works out the text and arrows that set an offered weapon against the held one. Both damages are
 * computed for the same driven character, cut to whole numbers and multiplied by pellets before
 * they are compared. The arrows therefore follow the numbers shown, not the fractions behind them.
 */
#include "gameplay/WeaponComparison.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "entities/Character.h"
#include "entities/CharacterStatistics.h"
#include "entities/Shotgun.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace {

// Whole damage, kept inside the range of the numbers shown.
long long Truncated(float value) {
    const double truncated = std::trunc(static_cast<double>(value));
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max());
    // Written as a negated comparison so that a value that is not a number also ends here, instead
    // of reaching the integer cast.
    if (!(truncated > -kLimit)) {
        return -static_cast<long long>(kLimit);
    }
    return truncated < kLimit ? static_cast<long long>(truncated) : static_cast<long long>(kLimit);
}

int PelletsOf(const Weapon& weapon) {
    if (weapon.GetWeaponKind() != WeaponKind::Shotgun) {
        return 1;
    }
    const auto* shotgun = dynamic_cast<const Shotgun*>(&weapon);
    return shotgun == nullptr ? 1 : shotgun->GetPellets();
}

template <typename T>
int Arrow(T offered, T held) {
    if (offered == held) {
        return 0;
    }
    return offered > held ? 1 : -1;
}

}  // namespace

float ProspectiveDamage(const Weapon& weapon, const Character& driven) {
    const float base = weapon.GetBaseDamage();
    // Accuracy adds to the plain base, not to the quality-scaled one: base 40, factor 1.5 and
    // accuracy 10 give 60 + 4 = 64.
    return base * WeaponQuality::DamageFactor(weapon.GetQuality()) +
           driven.GetStat(StatIndex::Accuracy) * base * 0.01f;
}

WeaponComparison CompareWeapons(const Weapon& offered, const Weapon* held, const Character& driven) {
    WeaponComparison comparison;
    const long long damage = Truncated(ProspectiveDamage(offered, driven));
    const bool shotgun = offered.GetWeaponKind() == WeaponKind::Shotgun;
    std::ostringstream text;
    text << "Damage: " << damage;
    if (shotgun) {
        text << " x " << PelletsOf(offered);
    }
    text << "\nRate of Fire: " << offered.GetFireRate();
    comparison.text = text.str();

    // With 45.9 damage and 4 pellets the total is 45 x 4 = 180, not 183. The product is taken in
    // long long, since the damage alone may be as large as an int holds.
    const long long offeredTotal = damage * PelletsOf(offered);
    const long long heldTotal =
        held == nullptr ? 0 : Truncated(ProspectiveDamage(*held, driven)) * PelletsOf(*held);
    comparison.damageArrow = Arrow(offeredTotal, heldTotal);
    comparison.rateArrow = Arrow(offered.GetFireRate(), held == nullptr ? 0.0f : held->GetFireRate());
    return comparison;
}
