// Saves keep every computer character: guards with their posts, followers with their leaders,
// companions in the party, townsfolk, enemies (the dead ones brought back) and the rows of
// classes the game does not build, each where it stood among the rows.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "actors/EnemySpawnList.h"
#include "actors/NPC.h"
#include "actors/Player.h"
#include "entities/Character.h"
#include "framework/Random.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/SaveFiles.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;
using Attributes = std::map<std::string, std::string>;

// Reads the NPC spawn rows of a world or save text into attribute maps, in file order, so tests
// can compare rows by index. The text needs a root element with a Spawns child. Rows of another
// SpawnType, such as the player's, are left out and do not count in the index.
std::vector<Attributes> NpcRows(const std::string& text) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
    std::vector<Attributes> rows;
    const tinyxml2::XMLElement* spawns = document.RootElement()->FirstChildElement("Spawns");
    for (const tinyxml2::XMLElement* spawn = spawns->FirstChildElement(); spawn != nullptr;
         spawn = spawn->NextSiblingElement()) {
        Attributes attributes;
        for (const tinyxml2::XMLAttribute* a = spawn->FirstAttribute(); a != nullptr; a = a->Next()) {
            attributes[a->Name()] = a->Value();
        }
        if (attributes["SpawnType"] == "NPC") {
            rows.push_back(attributes);
        }
    }
    return rows;
}

class NpcSavesTest : public GameplayFixture {
protected:
    // Starts a new game on the given world text. The seed, the file and the settings come before
    // ChangeState, which enters the game with them. An ASSERT here ends only this helper, so the
    // calling test runs on.
    void EnterWorld(const std::string& text) {
        KRN::Random::Seed(555);
        WriteFile("world.xml", text);
        game->SetClassName("Gunslinger");
        game->SetIsLoadingSave(false);
        State()->SetNewGame(false);
        game->ChangeState(State());
        ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
        // Far more health than the enemies near the start should take off, so the player outlasts
        // the frames a test plays.
        State()->GetPlayerCharacter()->SetMaxHealth(1.0e7f);
        State()->GetPlayerCharacter()->SetHealth(1.0e7f);
        Frame(25);
    }
    // Goes through the main menu first, so the running game is left and the save is entered afresh
    // instead of on top of it.
    void LoadSave(const std::string& name) {
        game->ChangeState(MainMenuState::GetInstance());
        game->SetSaveFileName(name);
        game->SetIsLoadingSave(true);
        State()->SetNewGame(false);
        game->ChangeState(State());
        ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
        // The first frame puts the friendly ones into play.
        Frame(25);
    }
    // Returns the text read back from disk, so checks see what was really written. A file that
    // cannot be read gives an empty string.
    std::string Save(const std::string& name) {
        EXPECT_TRUE(State()->SaveGame(name));
        return KRN::Platform::ReadWholeFile(SaveFiles::Folder() + name + ".xml").value_or("");
    }
    // Runs the frame loop in steps of 25 ms: Play(1.0f) is about 40 frames, Play(0.2f) about 8.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.025f) {
            Frame(25);
        }
    }
    // Controllers in the game: friendly ones in the list, enemies in their records.
    static size_t Controllers() {
        // Enemies are counted by their spawn records and skipped in the loop below, so one that is
        // also in the NPC list counts once, and a dead one waiting to respawn still counts. In
        // kCrowd that makes 6 records and 2 friendly characters, 8 in all.
        size_t count = EnemySpawnList::GetInstance()->Size();
        const NpcList& npcs = State()->GetNpcs();
        for (size_t slot = 0; slot < npcs.Size(); ++slot) {
            count += npcs.At(slot) != nullptr && !npcs.At(slot)->IsEnemy() ? 1 : 0;
        }
        return count;
    }
    // Finds a controller by its character's level, the list first and then the spawn records, so
    // an enemy that is not in the list is found too. The first match wins, hence the different
    // level for each row in kCrowd; null when there is none.
    static NPC* WithLevel(int level) {
        const NpcList& npcs = State()->GetNpcs();
        for (size_t slot = 0; slot < npcs.Size(); ++slot) {
            if (NPC* npc = npcs.At(slot); npc != nullptr && npc->GetCharacter()->GetLevel() == level) {
                return npc;
            }
        }
        for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
            if (record.npc->GetCharacter()->GetLevel() == level) {
                return record.npc;
            }
        }
        return nullptr;
    }
};

// Eight NPC rows whose levels run from 2 to 9 in file order, so a row's index plus 2 is its level
// and a lost or swapped row shows at once. AnchorIndex counts NPC rows from 0: levels 3 and 9 both
// follow the level 2 Brawler. The player's X and Y are pixels, those of the NPC rows tiles. Each
// LAYER is a placeholder that Crowd fills in.
const char* kCrowd = R"(<?xml version="1.0" encoding="utf-8"?>
<World rows="20" columns="40">
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
  </Tiles>
  <Layers>
    <Layer>LAYER</Layer>
    <Layer>LAYER</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X="640" Y="640" Class="Gunslinger"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="30" Y="3" Class="Brawler" Level="2"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="31" Y="4" Class="Gunslinger" Level="3" AnchorIndex="0"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="25" Y="15" Class="MUTt" Level="4"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="35" Y="15" Class="Sniper" Level="5" AnchorPointX="35" AnchorPointY="16"/>
    <Spawn SpawnType="NPC" IsEnemy="0" X="2" Y="2" Class="Medic" Level="6" PartyMate="PartyMate" Pistol="2" Quality="3"/>
    <Spawn SpawnType="NPC" IsEnemy="0" X="12" Y="12" Class="Cyborg" Level="7" Event="Talked to the mayor"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="14" Y="10" Class="Gunslinger" Level="8"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="36" Y="4" Class="Gatling Gun Guy" Level="9" AnchorIndex="0"/>
  </Spawns>
  <Objectives>
    <Objective StringToCompare="Talked to the mayor" StringToDisplay="Find the mayor" LocationX="12" LocationY="12"/>
  </Objectives>
</World>
)";

std::string Crowd() {
    std::string layer;
    // Must match the rows and columns given in kCrowd: 20 × 40 makes 800 cells, all of tile 0,
    // open ground.
    for (int cell = 0; cell < 20 * 40; ++cell) {
        layer += "0,";
    }
    std::string text = kCrowd;
    // Searching from the start each time still ends, as the inserted cells hold only digits and
    // commas; the Layer tags differ in case and are not matched.
    for (size_t at = text.find("LAYER"); at != std::string::npos; at = text.find("LAYER")) {
        text.replace(at, 5, layer);
    }
    return text;
}

TEST_F(NpcSavesTest, ASaveAfterPlayKeepsEveryComputerCharacterWithItsTies) {
    EnterWorld(Crowd());
    Play(1.0f);
    // The bandit beside the player dies and waits for its respawn.
    NPC* bandit = WithLevel(8);
    ASSERT_NE(bandit, nullptr);
    bandit->GetCharacter()->ChangeHealth(-1.0e6f);
    Play(0.2f);
    ASSERT_TRUE(bandit->IsInactive());
    // The dead bandit still counts, through its spawn record.
    ASSERT_EQ(Controllers(), 8u);

    const std::vector<Attributes> rows = NpcRows(Save("Crowd"));
    ASSERT_EQ(rows.size(), 8u);
    const char* classes[] = {"Brawler", "Gunslinger", "MUTt",       "Sniper",
                             "Medic",   "Cyborg",     "Gunslinger", "Gatling Gun Guy"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].at("Class"), classes[i]);
        // Row 0 must hold level 2 and row 6 level 8, the bandit that is dead at this moment, so
        // its row has kept its place.
        EXPECT_EQ(rows[i].at("Level"), std::to_string(i + 2));
        EXPECT_EQ(rows[i].count("PartyMate"), i == 4 ? 1u : 0u);
        // Written with the weapons they hold; the MUTt's bite is its own.
        EXPECT_EQ(rows[i].count("Quality"), i == 2 ? 0u : 1u);
    }
    // Index 0 is right only while the leader is still the first NPC row; a changed order would tie
    // both followers to someone else.
    EXPECT_EQ(rows[1].at("AnchorIndex"), "0");
    EXPECT_EQ(rows[7].at("AnchorIndex"), "0");
    EXPECT_EQ(rows[3].at("AnchorPointX"), "35");
    EXPECT_EQ(rows[3].at("AnchorPointY"), "16");
    EXPECT_EQ(rows[4].at("Pistol"), "2");
    EXPECT_EQ(rows[4].at("Quality"), "3");
    EXPECT_EQ(rows[5].at("Event"), "Talked to the mayor");
    EXPECT_EQ(rows[5].at("IsEnemy"), "0");
    // The dead bandit is written alive, at its spawn point.
    EXPECT_EQ(rows[6].at("X"), "14");
    EXPECT_EQ(rows[6].at("Y"), "10");

    // Loaded back: the same characters with the same ties.
    LoadSave("Crowd");
    EXPECT_EQ(Controllers(), 8u);
    ASSERT_EQ(State()->GetPlayer()->GetParty().size(), 1u);
    EXPECT_EQ(State()->GetPlayer()->GetParty().front()->GetCharacter()->GetLevel(), 6);
    NPC* leader = WithLevel(2);
    NPC* follower = WithLevel(3);
    NPC* lieutenant = WithLevel(9);
    NPC* guard = WithLevel(5);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(lieutenant, nullptr);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(follower->GetAnchor(), leader->GetCharacter());
    EXPECT_EQ(lieutenant->GetAnchor(), leader->GetCharacter());
    EXPECT_EQ(lieutenant->GetAuraKind(), 1);
    // The post is saved in tiles and held in pixels: tile (35, 16) is pixel (2240, 1024).
    EXPECT_EQ(guard->GetAnchor()->GetPosition(), KRN::Point(35 * 64.0f, 16 * 64.0f));

    // Saved again at once, nothing changes but where the companion stands (a companion
    // loaded joins the player's character, 66 px below it).
    std::vector<Attributes> again = NpcRows(Save("Again"));
    // Only row 4, the companion, loses its X and Y, in both lists. The maps are then compared
    // whole, so an attribute added or dropped anywhere fails as well.
    std::vector<Attributes> expected = rows;
    for (std::vector<Attributes>* list : {&again, &expected}) {
        (*list)[4].erase("X");
        (*list)[4].erase("Y");
    }
    EXPECT_EQ(again, expected);
}

TEST_F(NpcSavesTest, TheShippedWorldPlayedAndSavedLosesNoComputerCharacter) {
    const auto shipped = KRN::Platform::ReadWholeFile(std::string(TARNHOLM_SOURCE_DIR) + "/world.xml");
    ASSERT_TRUE(shipped.has_value());
    const std::vector<Attributes> before = NpcRows(*shipped);
    EnterWorld(*shipped);
    // Taken from the running game, not from the file's row count, so the two need not agree; the
    // rows are compared separately below.
    const size_t controllers = Controllers();
    Play(1.0f);
    EXPECT_EQ(Controllers(), controllers);
    const std::vector<Attributes> after = NpcRows(Save("Shipped"));
    // The loop below indexes both lists with i, so a difference in size has to stop the test here.
    ASSERT_EQ(after.size(), before.size());
    size_t enemies = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        // Characters move while the game runs; everything else about them stays.
        for (const char* name : {"Class", "IsEnemy", "Level", "Event", "AnchorIndex", "AnchorPointX",
                                 "AnchorPointY", "PartyMate"}) {
            // An attribute missing on both sides is fine; one missing on a single side fails here,
            // and the check below keeps at() from throwing.
            EXPECT_EQ(before[i].count(name), after[i].count(name)) << name;
            if (before[i].count(name) && after[i].count(name)) {
                EXPECT_EQ(before[i].at(name), after[i].at(name)) << name;
            }
        }
        enemies += before[i].at("IsEnemy") == "1" ? 1 : 0;
    }
    LoadSave("Shipped");
    EXPECT_EQ(Controllers(), controllers);
    // An upper bound only: loading may not leave more spawn records than the file has enemy rows.
    EXPECT_LE(EnemySpawnList::GetInstance()->Size(), enemies);
}

}  // namespace
