#pragma once

#include <vector>

// What the developer console sends with each of its commands ("PlayerPos", "Kill",
// "GiveRep", "SetLevel", "SetHealth"): the command's arguments as whole numbers, already
// checked to be exactly as many as the command takes. Listeners clamp them to what the game
// allows.
using ConsoleArguments = std::vector<long long>;
