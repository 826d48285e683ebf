/*
 * Decides by exact, case-sensitive comparison whether a name is in a fixed table: "Kill" matches,
 * "kill" does not.
 */
#include "entities/GameEventNames.h"

namespace {

// Kept by hand: a constant not listed here counts as unreserved.
constexpr std::string_view kReservedNames[] = {
    GameEvents::NpcDead,         GameEvents::GainExp,  GameEvents::PushBack,  GameEvents::PickupWeapon,
    GameEvents::PickupHealthKit, GameEvents::GameExit, GameEvents::PlayerPos, GameEvents::Kill,
    GameEvents::GiveRep,         GameEvents::SetLevel, GameEvents::SetHealth, GameEvents::OnChangeColor,
};

}  // namespace

bool IsReservedGameEventName(std::string_view name) {
    for (std::string_view reserved : kReservedNames) {
        if (name == reserved) {
            return true;
        }
    }
    return false;
}
