#pragma once

class Weapon;

// A new weapon of a kind (WeaponKind 1 … 8) and model, with the creation reference for the
// caller; null for any other kind. The model matters to melee weapons, pistols, sniper
// rifles, shotguns and mutant attacks; its quality is the default, without bonus or tint.
Weapon* NewWeapon(int kind, int model);
