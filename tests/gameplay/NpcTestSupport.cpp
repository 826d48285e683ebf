/*
 * Builds small worlds as XML text, starts a game on them and looks up the characters in it. A test
 * passes the text from OpenWorld to Enter, which writes it as world.xml, fixes the random seed and
 * only then switches to the game state. The lookups read that state's NPC list, and WithLevel the
 * enemy spawn records too, so they are of use only after Enter.
 */
#include "NpcTestSupport.h"

#include <gtest/gtest.h>

#include "actors/EnemySpawnList.h"
#include "actors/NpcList.h"
#include "framework/Random.h"

namespace GameplayTest {

std::string OpenWorld(int columns, int rows, int px, int py, const std::string& npcRows, int wallRow,
                      int doorColumn) {
    std::string ground;
    std::string top;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            ground += "0,";
            // With the default wallRow of -1 no row matches and the top layer stays empty. With
            // wall row 10 and door column 20, row 10 is impassable tile 1 except at column 20.
            top += row == wallRow && column != doorColumn ? "1," : "-1,";
        }
    }
    return R"(<?xml version="1.0" encoding="utf-8"?>
<World rows=")" +
           std::to_string(rows) + R"(" columns=")" + std::to_string(columns) + R"(">
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
    <Tile event="" isPassable="0" tileNumber="1" X="2" Y="0"/>
  </Tiles>
  <Layers>
    <Layer>)" +
           ground +
           R"(</Layer>
    <Layer>)" +
           top +
           R"(</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X=")" +
           std::to_string(px * 64) + R"(" Y=")" + std::to_string(py * 64) + R"(" Class="Gunslinger"/>
)" + npcRows +
           R"(
  </Spawns>
  <Objectives/>
</World>
)";
}

float Distance(KRN::Point a, KRN::Point b) {
    return (a - b).Length();
}

void NpcFixture::Enter(const std::string& world) {
    KRN::Random::Seed(31337);
    WriteFile("world.xml", world);
    game->SetClassName("Gunslinger");
    game->SetIsLoadingSave(false);
    State()->SetNewGame(false);
    game->ChangeState(State());
    ASSERT_NE(Driven(), nullptr);
    Driven()->SetMaxHealth(1.0e7f);
    Driven()->SetHealth(1.0e7f);
    RunFor(0.1f);
}

NPC* NpcFixture::WithLevel(int level) {
    const NpcList& npcs = State()->GetNpcs();
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        NPC* npc = npcs.At(slot);
        if (npc != nullptr && npc->GetCharacter() != nullptr && npc->GetCharacter()->GetLevel() == level) {
            return npc;
        }
    }
    // Reached when the list has no match, so an enemy held only by its spawn record is still
    // found.
    for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
        if (record.npc->GetCharacter()->GetLevel() == level) {
            return record.npc;
        }
    }
    return nullptr;
}

size_t NpcFixture::TimesListed(const NPC* npc) {
    const NpcList& npcs = State()->GetNpcs();
    size_t times = 0;
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        times += npcs.At(slot) == npc ? 1 : 0;
    }
    return times;
}

}  // namespace GameplayTest
