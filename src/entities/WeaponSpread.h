#pragma once

// The random aim offsets weapons add to a bullet's direction, in radians. Each draws from
// the game's generator in a fixed order: the cone term first, then a jitter of −10° … +9°.
namespace WeaponSpread {

// Anywhere in a cone `spreadDegrees` wide (its whole-degree part drawn; nothing drawn for a
// cone under one degree), plus the jitter.
float Cone(float spreadDegrees);
// The buzzsaw storm of the brawler's skill: −22.5° … +21.5°, plus the jitter.
float Storm();

}  // namespace WeaponSpread
