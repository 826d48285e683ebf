#pragma once

#include <string>

namespace TestSupport {

// A small save file as the game writes one: a 6 × 4 map of 64-pixel tiles, the player's
// spawn at pixel (x, y) with its class, level and difficulty, and two objectives ("Reached
// Bobville", "Reached Fudge", sent by two walls), `objective` naming the last one done ("" for
// none).
struct SaveFixture {
    std::string className = "Gunslinger";
    int level = 3;
    int difficulty = 1;
    int x = 128;
    int y = 128;
    std::string objective = "Tutorial";

    std::string Text() const;
};

}  // namespace TestSupport
