#pragma once

#include <optional>

#include "gameplay/Spawn.h"

class Weapon;

// The weapon a player or NPC row names and the row a held weapon is written as.

// A new weapon for the row's choice (the creation reference is the caller's), given the row's
// quality when it has one, with that quality's bonus and tint; null for no choice.
Weapon* NewWeaponOfChoice(const SpawnWeaponChoice& choice, const std::optional<int>& quality);

// The choice a held weapon is written as; none for a weapon no row can name (a mutant's bite,
// a mutant's spit, a model outside 0 … 2).
SpawnWeaponChoice ChoiceOfWeapon(const Weapon& weapon);
