// The chain of objectives in a running game: completed strictly in order and once each, the
// reward and its banner, the mayor opening Jane's compound, progress kept in saves, and the
// win that only a real chain can bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "GameplayTestSupport.h"
#include "actors/Player.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/EventRegistry.h"
#include "gameplay/Layer.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;
using Kind = TestSupport::RecordingGraphicsManager::Kind;

constexpr const char* kCoin = "resources/audio/Sound Effects/coin.wav";
constexpr const char* kMayor = "Talked to the mayor of Jamestown";
constexpr const char* kWall = "Janes Compound Wall";
constexpr const char* kBoss = "Defeated the Boss";

// A 40 × 4 map: the start at pixel (128, 128), a "Reached Bobville" band at column 4, row 1,
// the compound wall at columns 3 and 4 of row 0, the mayor at column 7 and the boss far away
// at column 38, asleep out of everyone's reach (this test makes its own boss to kill).
// `current` is the file's currentObjective, none when empty; without `objectives` the chain
// is empty.
std::string ChainWorld(const std::string& current = "", bool objectives = true) {
    constexpr int kColumns = 40;
    constexpr int kRows = 4;
    std::string ground;
    std::string top;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool edge = row == 0 || row == kRows - 1 || column == 0 || column == kColumns - 1;
            int cell = edge ? 1 : -1;
            if (row == 0 && (column == 3 || column == 4)) {
                cell = 3;
            } else if (row == 1 && column == 4) {
                cell = 2;
            }
            ground += "0,";
            top += std::to_string(cell) + ",";
        }
    }
    const std::string currentAttribute = current.empty() ? "" : " currentObjective=\"" + current + "\"";
    return R"(<?xml version="1.0" encoding="utf-8"?>
<World rows="4" columns="40")" +
           currentAttribute + R"(>
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
    <Tile event="" isPassable="0" tileNumber="1" X="2" Y="0"/>
    <Tile event="Reached Bobville" isPassable="1" tileNumber="2" X="-1" Y="-1"/>
    <Tile event="Janes Compound Wall" isPassable="0" tileNumber="3" X="3" Y="1"/>
  </Tiles>
  <Layers>
    <Layer>)" +
           ground + "</Layer>\n    <Layer>" + top + R"(</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X="128" Y="128" Class="Gunslinger"/>
    <Spawn SpawnType="NPC" IsEnemy="0" X="7" Y="2" Class="Gunslinger" Level="3" Event="Talked to the mayor of Jamestown"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="38" Y="1" Class="Brawler" Level="2" Event="Defeated the Boss"/>
  </Spawns>
  <Objectives>)" +
           (objectives ? R"(
    <Objective StringToCompare="Reached Bobville" StringToDisplay="Look around Bobville" LocationX="4" LocationY="1"/>
    <Objective StringToCompare="Talked to the mayor of Jamestown" StringToDisplay="Find the mayor" LocationX="7" LocationY="2"/>
    <Objective StringToCompare="Janes Compound Wall" StringToDisplay="Break in" LocationX="3" LocationY="0"/>
    <Objective StringToCompare="Defeated the Boss" StringToDisplay="Defeat the boss" LocationX="38" LocationY="1"/>)"
                       : "") +
           R"(
  </Objectives>
</World>
)";
}

class ObjectivesTest : public GameplayFixture {
protected:
    void TearDown() override {
        if (boss != nullptr) {
            boss->Release();
            boss = nullptr;
        }
        GameplayFixture::TearDown();
    }

    // A new game in the chain world.
    void EnterChain(const std::string& current = "", bool objectives = true) {
        WriteFile("world.xml", ChainWorld(current, objectives));
        game->SetClassName("Gunslinger");
        game->SetIsLoadingSave(false);
        State()->SetNewGame(true);
        game->ChangeState(State());
    }
    // The save `name` of the running game, loaded as the load screen loads it.
    void SaveAndLoad(const std::string& name) {
        ASSERT_TRUE(State()->SaveGame(name));
        game->ChangeState(MainMenuState::GetInstance());
        game->SetSaveFileName(name);
        game->SetIsLoadingSave(true);
        State()->SetNewGame(false);
        game->ChangeState(State());
    }
    // The driven character's tiles send their events this way.
    void Reach(const char* eventName) {
        EventRegistry::GetInstance()->SendEvent(eventName, static_cast<void*>(State()->GetPlayerCharacter()));
    }
    static ObjectiveTracker* Objectives() { return ObjectiveTracker::GetInstance(); }
    int Reputation() const { return State()->GetPlayer()->GetReputation(); }
    long Coins() const { return std::count(audio->played.begin(), audio->played.end(), kCoin); }
    // The completion banner was drawn in the last frame.
    bool BannerDrawn() const {
        const auto boxes = graphics->CallsOf(Kind::Rectangle);
        return std::any_of(boxes.begin(), boxes.end(), [](const auto& call) {
            return call.section == KRN::Rectangle(515, 40, 780, 150) && call.border == KRN::Colors::White;
        });
    }
    bool BarDrawn() const {
        const auto boxes = graphics->CallsOf(Kind::Rectangle);
        return std::any_of(boxes.begin(), boxes.end(), [](const auto& call) {
            return call.section == KRN::Rectangle(0, 30, 800, 55) && call.color == KRN::Color(100, 0, 0, 0);
        });
    }
    void Advance(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 0.05f) {
            ASSERT_EQ(Frame(50), 0);
        }
    }
    const Tile& WallTile() const { return *World::GetInstance()->GetLayer(1)->GetTile(3, 0); }

    Character* boss = nullptr;
};

TEST_F(ObjectivesTest, EachObjectiveIsCompletedInItsTurnAndOnlyOnce) {
    EnterChain();
    ASSERT_EQ(Objectives()->GetCount(), 4u);
    EXPECT_EQ(Objectives()->GetCurrent(), 0u);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(BarDrawn());
    EXPECT_FALSE(BannerDrawn()) << "no banner for what was done before the game began";
    const int start = Reputation();

    // A later objective's event does nothing yet.
    Reach(kWall);
    EXPECT_EQ(Objectives()->GetCurrent(), 0u);
    EXPECT_EQ(Coins(), 0);

    Reach("Reached Bobville");
    EXPECT_EQ(Objectives()->GetCurrent(), 1u);
    EXPECT_EQ(Reputation(), start + 500);
    EXPECT_EQ(Coins(), 1);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(BannerDrawn());

    // Standing on the band again completes nothing more.
    Reach("Reached Bobville");
    EXPECT_FALSE(Objectives()->CheckObjective("Reached Bobville"));
    EXPECT_EQ(Objectives()->GetCurrent(), 1u);
    EXPECT_EQ(Reputation(), start + 500);
    EXPECT_EQ(Coins(), 1);

    // The banner shows for three seconds.
    Advance(2.9f);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(BannerDrawn());
    Advance(0.2f);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(BannerDrawn());
    EXPECT_TRUE(BarDrawn());
}

TEST_F(ObjectivesTest, TwoQuickCompletionsPayTwiceAndRestartTheBanner) {
    EnterChain("Reached Bobville");
    ASSERT_EQ(Objectives()->GetCurrent(), 1u);
    const int start = Reputation();
    EXPECT_TRUE(Objectives()->CheckObjective(kMayor));
    Advance(2.0f);
    Reach(kWall);
    EXPECT_EQ(Objectives()->GetCurrent(), 3u);
    EXPECT_EQ(Reputation(), start + 1000);
    EXPECT_EQ(Coins(), 2);
    // Three seconds from the second completion, not the first.
    Advance(2.5f);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(BannerDrawn());
}

TEST_F(ObjectivesTest, TheMayorOpensTheCompoundWallAndASaveKeepsItOpen) {
    EnterChain("Reached Bobville");
    EXPECT_FALSE(WallTile().isPassable);
    EXPECT_TRUE(Objectives()->CheckObjective(kMayor));
    const Layer& layer = *World::GetInstance()->GetLayer(1);
    for (int column : {3, 4}) {
        const Tile& wall = *layer.GetTile(column, 0);
        EXPECT_TRUE(wall.isPassable);
        EXPECT_EQ(wall.X, -1);
        EXPECT_EQ(wall.Y, -1);
        // Its number and event stay, so the band still fires and a save writes the same cells.
        EXPECT_EQ(wall.tileNumber, 3);
        EXPECT_EQ(wall.event, kWall);
    }
    EXPECT_FALSE(layer.GetTile(2, 0)->isPassable) << "other walls stay";

    SaveAndLoad("Opened");
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    EXPECT_EQ(Objectives()->GetCurrent(), 2u);
    EXPECT_TRUE(WallTile().isPassable);
    EXPECT_EQ(WallTile().X, -1);
    // The reopened game goes on from there: the wall's band completes the next objective.
    Reach(kWall);
    EXPECT_EQ(Objectives()->GetCurrent(), 3u);
}

TEST_F(ObjectivesTest, AGameStartsAfterTheLastObjectiveItsFileNamesAsDone) {
    const struct {
        const char* current;
        size_t expected;
    } cases[] = {
        {"Talked to the mayor of Jamestown", 2},
        // Before the first objective, nothing, or a name of no objective: the first.
        {"Tutorial", 0},
        {"", 0},
        {"Reached Nowhere", 0},
        {"Reached Bobville", 1},
        {"Janes Compound Wall", 3},
    };
    // One game after another in the same run: none keeps the last one's progress.
    for (const auto& test : cases) {
        EnterChain(test.current);
        EXPECT_EQ(Objectives()->GetCurrent(), test.expected) << test.current;
        game->ChangeState(MainMenuState::GetInstance());
    }
}

TEST_F(ObjectivesTest, AFileThatNamesTheLastObjectiveAsDoneIsRefused) {
    // It would begin a game already won.
    WriteFile("data/Tarnholm/Finished.xml", ChainWorld(kBoss));
    EXPECT_FALSE(ReadWorldFile(SaveFiles::Folder() + "Finished.xml").has_value());
    EXPECT_TRUE(SaveFiles::List().empty());
    game->SetSaveFileName("Finished");
    game->SetIsLoadingSave(true);
    State()->SetNewGame(false);
    game->ChangeState(State());
    EXPECT_EQ(game->GetCurrentState(), LoadGameState::GetInstance());
    EXPECT_EQ(Objectives()->GetCount(), 0u);
}

TEST_F(ObjectivesTest, SavesKeepTheProgressUntilTheChainIsDone) {
    EnterChain();
    // Nothing done yet: "Tutorial".
    ASSERT_TRUE(State()->SaveGame("Early"));
    auto saved = ReadWorldFile(SaveFiles::Folder() + "Early.xml");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentObjective, "Tutorial");

    Reach("Reached Bobville");
    EXPECT_TRUE(Objectives()->CheckObjective(kMayor));
    SaveAndLoad("Middle");
    saved = ReadWorldFile(SaveFiles::Folder() + "Middle.xml");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentObjective, kMayor);
    EXPECT_EQ(saved->objectives.size(), 4u);
    EXPECT_EQ(Objectives()->GetCurrent(), 2u);
    // The restored player listens for the objectives again.
    Reach(kWall);
    EXPECT_EQ(Objectives()->GetCurrent(), 3u);

    // A named character's death completes its objective: the last one, which wins.
    boss = new Character();
    boss->SetName(kBoss);
    boss->SetIsEnemy(true);
    boss->SetStatEntry(StatIndex::Health, 0.0f, 10.0f);
    boss->SetMaxHealth(10.0f);
    boss->SetHealth(10.0f);
    boss->ChangeHealth(-20.0f);
    EXPECT_TRUE(Objectives()->IsComplete());
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(BarDrawn()) << "a won game shows no objective bar";

    // A game saved after the win starts over at the first objective.
    SaveAndLoad("Done");
    saved = ReadWorldFile(SaveFiles::Folder() + "Done.xml");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->currentObjective);
    EXPECT_EQ(Objectives()->GetCurrent(), 0u);
    EXPECT_FALSE(Objectives()->IsComplete());
}

TEST_F(ObjectivesTest, AWorldWithoutObjectivesIsNeverWon) {
    EnterChain("", false);
    EXPECT_EQ(Objectives()->GetCount(), 0u);
    EXPECT_FALSE(Objectives()->IsComplete());
    EXPECT_FALSE(Objectives()->CheckObjective("Reached Bobville"));
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    // The game is played as usual: its HUD and an empty bar.
    EXPECT_TRUE(BarDrawn());
    EXPECT_FALSE(graphics->CallsWithTexture("resources/graphics/Gunslinger.png").empty());
    // And its saves name no objective.
    ASSERT_TRUE(State()->SaveGame("Goalless"));
    const auto saved = ReadWorldFile(SaveFiles::Folder() + "Goalless.xml");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->currentObjective);
}

TEST_F(ObjectivesTest, TheCompassTurnsToTheNextObjectiveOnceOneIsDone) {
    EnterChain();
    const auto needle = [this] {
        graphics->ClearCalls();
        EXPECT_EQ(Frame(), 0);
        const auto calls = graphics->CallsWithTexture("resources/graphics/compassArrow.png");
        return calls.empty() ? 0.0f : calls[0].rotation;
    };
    // The band at pixel (256, 64) lies up and to the right of the start; the mayor's place at
    // (448, 128) straight to the right.
    const float towardsBand = needle();
    EXPECT_GT(towardsBand, 0.0f);
    EXPECT_LT(towardsBand, 1.58f);
    Reach("Reached Bobville");
    EXPECT_NEAR(needle(), 1.5708f, 0.01f);
}

TEST_F(ObjectivesTest, NoPlayerNoCompletion) {
    EnterChain();
    // Leaving the game takes the player away first.
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_EQ(Objectives()->GetCount(), 0u);
    EXPECT_FALSE(Objectives()->CheckObjective("Reached Bobville"));
    // The player is registered for the objectives' events no longer.
    EXPECT_EQ(EventRegistry::GetInstance()->ListenerCount(kMayor), 0u);
}

}  // namespace
