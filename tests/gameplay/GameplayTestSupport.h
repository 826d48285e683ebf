#pragma once

#include <string>
#include <vector>

#include "entities/Entity.h"
#include "gameplay/GameplayState.h"
#include "support/GameHarness.h"

namespace GameplayTest {

// A 6 × 4 map of 64-pixel tiles with one save tile at column 2, row 1, the walls that send
// the two objectives' events at column 5, row 0 ("Reached Bobville") and column 0, row 3
// ("Reached Fudge"), and a player start at pixel (128, 128).
std::string SmallWorld(const std::string& playerClass = "Gunslinger");

// An entity that moves by its velocity and counts the contacts it is told about.
class Mover : public Entity {
public:
    static Mover* Make(KRN::Rectangle rect, KRN::Vector velocity);

    void HandleCollision(const IEntity* other) override;

    int contacts = 0;

protected:
    ~Mover() override = default;

private:
    Mover() = default;
};

// The real frame loop with the gameplay state entered on a new game over the small world.
class GameplayFixture : public TestSupport::GameHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the world file, sets Game's class and enters the gameplay state.
    void EnterGame(const std::string& playerClass = "Gunslinger");
    static GameplayState* State() { return GameplayState::GetInstance(); }
    // Two entities overlapping in the characters bucket, one moving right at 100 px/s.
    void AddMovers();

    Mover* moving = nullptr;
    Mover* still = nullptr;
};

}  // namespace GameplayTest
