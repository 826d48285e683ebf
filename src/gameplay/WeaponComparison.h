#pragma once

#include <string>

class Character;
class Weapon;

// How a weapon on the ground (or a companion's) compares with the one the driven character
// holds, as the comparison box shows it: its damage in the driven character's hands (per
// pellet, times the pellets for a shotgun) and its rate of fire, each marked up, down or
// equal against the held weapon's.
struct WeaponComparison {
    // "Damage: 45 x 4\nRate of Fire: 0.7".
    std::string text;
    // +1 the offered weapon is better, −1 worse, 0 the same.
    int damageArrow = 0;
    int rateArrow = 0;
};

// A weapon's damage as it would be in `driven`'s hands, whoever holds it now: its base damage
// for its quality tier, plus 1 % of the base per point of the driven character's accuracy.
float ProspectiveDamage(const Weapon& weapon, const Character& driven);

// `offered` against `held` (none: a weapon of no damage and no rate).
WeaponComparison CompareWeapons(const Weapon& offered, const Weapon* held, const Character& driven);
