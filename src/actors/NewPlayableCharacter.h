#pragma once

#include <string_view>

class PlayableCharacter;

// A new character of the playable class of that name ("Brawler", "Cyborg", "Gunslinger",
// "Medic", "Sniper", compared exactly), with the creation reference for the caller; null for
// any other name.
PlayableCharacter* NewPlayableCharacter(std::string_view className);
