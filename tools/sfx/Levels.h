#pragma once

#include "Dsp.h"

// One loudness scale for every effect, so a coin never drowns a shotgun and nothing clips.
namespace Levels {

enum class Loudness {
    Blast,    // explosions and big guns
    Weapon,   // shots and hits
    Voice,    // grunts, swings, mechanical clicks
    Cue,      // pickups, rewards, powers
    Ambient,  // sustained loops under the action
};

// Scales the sound so its loudest 50 ms reach the level of its class, then bends any peak
// above the ceiling (-1 dBFS) down smoothly. Memoryless, so a seamless loop stays seamless.
void Apply(Dsp::Buffer& buffer, Loudness loudness);

inline constexpr float kCeiling = 0.89f;

}  // namespace Levels
