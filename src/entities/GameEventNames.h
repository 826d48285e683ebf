#pragma once

#include <string_view>

// Every event name the game sends or listens for through the EventRegistry. Senders and
// listeners use these constants, never their own spelling of a name.
namespace GameEvents {

// Sent by the game itself; the data each carries is given beside it.
inline constexpr char NpcDead[] = "NPC_DEAD";                   // the dead Character
inline constexpr char GainExp[] = "GainExp";                    // int*: the dead character's level
inline constexpr char PushBack[] = "PushBack";                  // PushBackInfo*
inline constexpr char PickupWeapon[] = "Pickup Weapon";         // none
inline constexpr char PickupHealthKit[] = "Pickup Health Kit";  // none
inline constexpr char GameExit[] = "GameExit";                  // none
inline constexpr char OnChangeColor[] = "OnChangeColor";        // none; only the console sends it

// Developer console commands; the data is the command's argument list, freed after delivery.
inline constexpr char PlayerPos[] = "PlayerPos";
inline constexpr char Kill[] = "Kill";
inline constexpr char GiveRep[] = "GiveRep";
inline constexpr char SetLevel[] = "SetLevel";
inline constexpr char SetHealth[] = "SetHealth";

// Names carried by the world's tiles, sent every frame the player's character stands on or
// next to the tile, with that character as data. Objective triggers are tile names too, but
// they come from the world file.
inline constexpr char Save[] = "Save";
inline constexpr char Leaving[] = "Leaving";
inline constexpr char AvoidedTrap[] = "Avoided Trap";
inline constexpr char ReachedBobville[] = "Reached Bobville";
inline constexpr char ReachedFudge[] = "Reached Fudge";
inline constexpr char ReachedThatOtherPlace[] = "Reached That Other Place";
inline constexpr char ReachedArea15[] = "Reached Area 15";
inline constexpr char ReachedJamestown[] = "Reached Jamestown";
inline constexpr char JanesCompoundWall[] = "Janes Compound Wall";
inline constexpr char ReachedTheOutskirts[] = "Reached The Outskirts";
inline constexpr char ReachedThatPlace[] = "Reached That Place";

inline constexpr const char* kAreaNames[] = {
    ReachedBobville,  ReachedFudge,      ReachedThatOtherPlace, ReachedArea15,
    ReachedJamestown, JanesCompoundWall, ReachedTheOutskirts,   ReachedThatPlace,
};

}  // namespace GameEvents

// True for the names the game itself sends (everything above the tile names). World and save
// files are outside input: a tile whose event text is one of these must not send it, or a
// crafted map could fake a death, an experience award or a console command.
bool IsReservedGameEventName(std::string_view name);
