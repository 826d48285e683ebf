#pragma once

#include <cstdint>

// The identifier each game message class gives KRN::Message; the gameplay state's message
// processing switches on these. No message uses 1.
namespace GameMessageId {
inline constexpr int32_t DestroyEntity = 0;
inline constexpr int32_t CreateBullet = 2;
inline constexpr int32_t CreateNpc = 3;
inline constexpr int32_t CreateHealthPickup = 4;
inline constexpr int32_t CreateWeapon = 5;
inline constexpr int32_t CreateEnemy = 6;
inline constexpr int32_t CreateAbility = 7;
inline constexpr int32_t CreateLaserBullet = 8;
inline constexpr int32_t CreateHitMarker = 9;
}  // namespace GameMessageId
