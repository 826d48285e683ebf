#pragma once

#include <string>

// The five classes a player can choose, by the name Game holds: their character kind and the
// animations that show them walking and standing.
struct PlayableClass {
    const char* name;
    int characterKind;
    const char* walkAnimation;
    const char* idleAnimation;
};

// The class of that name (compared exactly), or null.
const PlayableClass* FindPlayableClass(const std::string& name);
