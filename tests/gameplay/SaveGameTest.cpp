/*
 * Saves a running game, reads the file back as typed rows, then loads it and compares the
 * character with what was saved. The player's row has to follow the live character, while the
 * other rows and the objectives and layers come through from the world file. The fixture writes
 * that world and sets class and difficulty before it enters the play state. The second test covers
 * the edges: health below one and a folder that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameplayTestSupport.h"
#include "actors/Player.h"
#include "entities/Character.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

class SaveGameTest : public GameplayFixture {
protected:
    // The small world with a computer character (which this game does not build yet), a trap
    // and a ground weapon.
    void EnterFullWorld() {
        std::string world = GameplayTest::SmallWorld("Cyborg");
        const std::string rows = R"(<Spawn SpawnType="NPC" IsEnemy="1" X="4" Y="2" Class="MUTt" Level="3"/>)"
                                 R"(<Spawn SpawnType="Trap" X="3" Y="2" Type="Bear Trap"/>)"
                                 R"(<Spawn SpawnType="Weapon" X="1" Y="2" Type="Shotgun" Level="2"/>)";
        // Inserted just before the closing tag, the new rows follow the player's. That order is
        // what the tests rely on: spawns[0] is the player, then NPC, trap and weapon.
        world.insert(world.find("</Spawns>"), rows);
        WriteFile("world.xml", world);
        game->SetClassName("Cyborg");
        game->SetDifficulty(1);
        State()->SetNewGame(true);
        game->ChangeState(State());
    }
};

TEST_F(SaveGameTest, TheSaveHoldsTheCharacterAsItIsAndEverythingElseAsRead) {
    EnterFullWorld();
    Character* player = State()->GetPlayerCharacter();
    ASSERT_NE(player, nullptr);
    // Position and health get fractions on purpose: the save holds whole numbers cut off, not
    // rounded, so 140.7 becomes 140 and 37.9 becomes 37.
    player->SetPosition(140.7f, 150.2f);
    player->SetLevel(4);
    player->SetHealth(37.9f);
    State()->GetPlayer()->SetReputation(-777);
    const std::string path = SaveFiles::Folder() + "Slot1.xml";
    ASSERT_TRUE(State()->SaveGame("Slot1"));

    const auto saved = ReadWorldFile(path);
    ASSERT_TRUE(saved.has_value());
    // The last row is the new game's starting weapon.
    ASSERT_EQ(saved->spawns.size(), 5u);
    const auto* row = std::get_if<PlayerSpawn>(&saved->spawns[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->x, 140);
    EXPECT_EQ(row->y, 150);
    EXPECT_EQ(row->className, "Cyborg");
    EXPECT_EQ(row->difficulty, 1);
    EXPECT_EQ(row->level, 4);
    EXPECT_EQ(row->health, 37);
    EXPECT_EQ(row->reputation, -777);
    EXPECT_TRUE(std::holds_alternative<NpcSpawn>(saved->spawns[1]));
    EXPECT_TRUE(std::holds_alternative<TrapSpawn>(saved->spawns[2]));
    EXPECT_TRUE(std::holds_alternative<WeaponSpawn>(saved->spawns[3]));
    EXPECT_TRUE(std::holds_alternative<WeaponSpawn>(saved->spawns[4]));
    EXPECT_EQ(saved->objectives.size(), 2u);
    EXPECT_EQ(saved->currentObjective, "Tutorial");
    EXPECT_EQ(saved->layers.size(), 2u);

    // Loaded again, the character stands where it was saved.
    game->ChangeState(MainMenuState::GetInstance());
    game->SetSaveFileName("Slot1");
    game->SetIsLoadingSave(true);
    State()->SetNewGame(false);
    game->ChangeState(State());
    // Loading uses up the request, so the flag is down again once the state is entered.
    EXPECT_FALSE(game->GetIsLoadingSave());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    EXPECT_EQ(State()->GetPlayerCharacter()->GetPosition(), KRN::Point(140, 150));
    EXPECT_EQ(State()->GetPlayerCharacter()->GetLevel(), 4);
    EXPECT_EQ(State()->GetPlayerCharacter()->GetHealth(), 37.0f);
    EXPECT_EQ(State()->GetPlayer()->GetReputation(), -777);
}

TEST_F(SaveGameTest, ADyingCharacterIsSavedAliveAndAFailedWriteIsReported) {
    EnterFullWorld();
    // Cut to a whole number, 0.4 would be 0 and the save would hold a dead character; the row must
    // say 1 instead.
    State()->GetPlayerCharacter()->SetHealth(0.4f);
    const std::string path = SaveFiles::Folder() + "Low.xml";
    ASSERT_TRUE(State()->SaveGame("Low"));
    const auto saved = ReadWorldFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::get<PlayerSpawn>(saved->spawns[0]).health, 1);

    // A save folder that is a file cannot take the save.
    std::filesystem::remove_all(SaveFiles::Folder());
    WriteFile("data/Tarnholm", "not a folder");
    EXPECT_FALSE(State()->SaveGame("Save"));
}

}  // namespace
