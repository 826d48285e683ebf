/*
 * Supports gameplay tests by building a small world as XML and running the gameplay state on it.
 * SetUp prepares the statistics file and starts the game; EnterGame then writes the world and
 * switches state, and AddMovers can put two overlapping entities into it. The fixture holds on to
 * those two until TearDown releases them.
 */
#include "GameplayTestSupport.h"

#include <filesystem>

#include "entities/EntityManager.h"

namespace GameplayTest {

std::string SmallWorld(const std::string& playerClass) {
    // Layer cells run row by row, six to a row: the 4 at index 18 is column 0, row 3 (3 * 6 + 0).
    // The class name is inserted unescaped, so it must be valid inside an XML attribute.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<World rows="4" columns="6">
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
    <Tile event="Save" isPassable="1" tileNumber="1" X="1" Y="0"/>
    <Tile event="" isPassable="0" tileNumber="2" X="2" Y="0"/>
    <Tile event="Reached Bobville" isPassable="0" tileNumber="3" X="2" Y="0"/>
    <Tile event="Reached Fudge" isPassable="0" tileNumber="4" X="2" Y="0"/>
  </Tiles>
  <Layers>
    <Layer>0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,</Layer>
    <Layer>2,2,2,2,2,3,2,-1,1,-1,-1,2,2,-1,-1,-1,-1,2,4,2,2,2,2,2,</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X="128" Y="128" Class=")" +
           playerClass + R"("/>
  </Spawns>
  <Objectives>
    <Objective StringToCompare="Reached Bobville" StringToDisplay="Explore Bobville" LocationX="5" LocationY="0"/>
    <Objective StringToCompare="Reached Fudge" StringToDisplay="Go to Fudge" LocationX="0" LocationY="3"/>
  </Objectives>
</World>
)";
}

// The constructor is private and the destructor protected, so movers live on the heap and end
// through Release, not delete.
Mover* Mover::Make(KRN::Rectangle rect, KRN::Vector velocity) {
    Mover* mover = new Mover();
    mover->SetPosition(rect.left, rect.top);
    mover->SetSize(rect.Dimensions());
    mover->SetVelocity(velocity);
    return mover;
}

// Counts calls, not distinct entities: two calls about the same one add two.
void Mover::HandleCollision(const IEntity*) {
    ++contacts;
}

void GameplayFixture::SetUp() {
    GameHarness::SetUp();
    // Without statistics the player's character starts with no health, and the game is lost.
    std::filesystem::create_directories(folder / "resources/xml");
    // Without copy options this throws if the target already exists.
    std::filesystem::copy_file(
        std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/xml/CharacterStats.xml",
        folder / "resources/xml/CharacterStats.xml");
    StartGame();
}

void GameplayFixture::TearDown() {
    if (game->GetGraphics() != nullptr) {
        game->Terminate();
    }
    // Both stay null in tests that never call AddMovers.
    for (Mover* mover : {moving, still}) {
        if (mover != nullptr) {
            mover->Release();
        }
    }
    moving = nullptr;
    still = nullptr;
    GameHarness::TearDown();
}

void GameplayFixture::EnterGame(const std::string& playerClass) {
    WriteFile("world.xml", SmallWorld(playerClass));
    game->SetClassName(playerClass);
    game->SetIsLoadingSave(false);
    State()->SetNewGame(true);
    // Comes last, so that the file, class and flags are in place when the state is entered.
    game->ChangeState(State());
}

void GameplayFixture::AddMovers() {
    // The squares share 210 to 232 on both axes; at 100 px/s the left edge passes 242 after about
    // 0.42 s.
    moving = Mover::Make(KRN::Rectangle(200, 200, 232, 232), KRN::Vector(100, 0));
    still = Mover::Make(KRN::Rectangle(210, 210, 242, 242), KRN::Vector());
    State()->GetEntityManager()->AddEntity(moving, EntityBucket::Characters);
    State()->GetEntityManager()->AddEntity(still, EntityBucket::Characters);
}

}  // namespace GameplayTest
