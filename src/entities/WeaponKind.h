#pragma once

// What GetWeaponKind answers. World files, saves and the weapon-drop message use the same
// numbers.
namespace WeaponKind {
inline constexpr int Plain = 0;
inline constexpr int Melee = 1;
inline constexpr int Pistol = 2;
inline constexpr int SniperRifle = 3;
inline constexpr int Shotgun = 4;
inline constexpr int BuzzsawLauncher = 5;
inline constexpr int GatlingGun = 6;
inline constexpr int Flamethrower = 7;
inline constexpr int MutantAttack = 8;
}  // namespace WeaponKind
