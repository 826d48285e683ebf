#pragma once

#include <string>

#include "GameplayTestSupport.h"
#include "actors/NPC.h"
#include "entities/Character.h"

namespace GameplayTest {

constexpr float kTile = 64.0f;

// A map of `columns` × `rows` open tiles; with a wall row, a wall across the whole width at
// that row but for a one-tile door at `doorColumn`. The player starts at tile (px, py) as a
// gunslinger; `npcRows` are the world file's NPC spawn rows.
std::string OpenWorld(int columns, int rows, int px, int py, const std::string& npcRows, int wallRow = -1,
                      int doorColumn = -1);

float Distance(KRN::Point a, KRN::Point b);

// The real frame loop on a world of computer characters, the same rolls every run.
class NpcFixture : public GameplayFixture {
protected:
    // Enters a new game on `world` with a player's character that outlasts any fight, and
    // runs the first frames, which put everyone into play.
    void Enter(const std::string& world);
    static Character* Driven() { return State()->GetPlayerCharacter(); }
    // The controller of the NPC row with that level (each test gives its rows levels of their
    // own); null when none is in play.
    static NPC* WithLevel(int level);
    static size_t TimesListed(const NPC* npc);
    // Frames of 25 ms for `seconds`; `each` runs after every frame.
    template <typename Each>
    void RunFor(float seconds, Each&& each) {
        for (float t = 0.0f; t < seconds; t += 0.025f) {
            Frame(25);
            each();
        }
    }
    void RunFor(float seconds) {
        RunFor(seconds, [] {});
    }
};

}  // namespace GameplayTest
