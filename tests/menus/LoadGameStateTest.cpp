/*
 * Drives the load-game screen through simulated keys, clicks and frames, and checks both what it
 * draws and what happens to the save files on disk. A test writes its saves first and then calls
 * Open, because the screen lists the saves when it is entered; files changed later show up after a
 * failed load or a new visit. The screen, the main menu and the gameplay state are reached through
 * GetInstance, so Open walks each marker to a known place instead of relying on where it stands.
 * From there the tests follow control back to the menu, into the game, or round to the list with a
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "entities/Character.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"
#include "support/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::SaveFixture;

class LoadGameTest : public MenuTest::MenuFixture {
protected:
    static LoadGameState* Screen() { return LoadGameState::GetInstance(); }
    // The name without its ending is what the list shows and what the game later holds as its save
    // file name. The default fixture is enough where a test only needs a save to be present.
    void WriteSave(const std::string& name, const SaveFixture& save = SaveFixture()) {
        WriteFile("data/Tarnholm/" + name + ".xml", save.Text());
    }
    // Looks at the disk and not at the screen's list, so a deletion has to remove the file to
    // pass.
    bool SaveExists(const std::string& name) const {
        return fs::exists(folder / "data/Tarnholm" / (name + ".xml"));
    }
    // The screen from the main menu's "Play", "Load Game", on the first save and "Load".
    void Open() {
        StartGame();
        MainMenuState* menu = MainMenuState::GetInstance();
        // The menu may already be on its second level, where a first Enter would confirm one of
        // the play choices instead of opening them.
        if (!menu->GetPlayChoicesShown()) {
            // The loops here are bounded, so a marker that never reaches its row ends in a failed
            // check and not in an endless test.
            for (int i = 0; i < 5 && menu->GetSelectedIndex() != 0; ++i) {
                ASSERT_EQ(Tap(KRN::Keys::Up), 0);
            }
            ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        }
        for (int i = 0; i < 4 && menu->GetSelectedIndex() != 1; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
        ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        ASSERT_EQ(game->GetCurrentState(), Screen());
        // A pointer resting on a button selects it, so it is moved to the top of the window before
        // the keys choose the save and the button.
        MoveMouse(700, 40);
        for (int i = 0; i < 20 && Screen()->GetSaveIndex() > 0; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Left), 0);
        }
        // Down cycles through three buttons, so two taps at most bring the marker from one of the
        // others to Load.
        for (int i = 0; i < 3 && Screen()->GetSelectedButton() != LoadGameState::kLoadButton; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
    }
    // Keeps the order of the slots, so comparing the result checks the sorting as well as the
    // content.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& slot : Screen()->GetSlots()) {
            names.push_back(slot.name);
        }
        return names;
    }
};

TEST_F(LoadGameTest, WithoutSavesItSaysSoAndLoadAndDeleteDoNothing) {
    Open();
    DrawFrame();
    EXPECT_EQ(TitleText(), "LoadGameI");
    EXPECT_EQ(ButtonText(), "NOSAVEDGAMESBackDeleteLoad");
    EXPECT_TRUE(graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle).empty())
        << "no card";
    // Enter tries Load with nothing to load; the Down that follows moves to Delete, which must not
    // open its question either.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), Screen());
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Screen()->GetDeleteQuestionOpen());
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_TRUE(MainMenuState::GetInstance()->GetPlayChoicesShown())
        << "the menu comes back on its second level";
}

TEST_F(LoadGameTest, ListsTheSavesAsCardsAndStepsThroughThem) {
    SaveFixture medic;
    medic.className = "Medic";
    medic.level = 9;
    medic.difficulty = 2;
    medic.objective = "Reached Bobville";
    WriteSave("Bravo", medic);
    // Written after Bravo, so the alphabetical order expected below cannot come from the order of
    // writing.
    WriteSave("Alpha");
    WriteSave("Charlie");
    WriteFile("data/Tarnholm/notes.txt", "not a save");
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));

    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    EXPECT_EQ(Screen()->GetSaveIndex(), 1);
    DrawFrame();
    // Both neighbours, then the highlighted card with its details, in black.
    const std::string strings = StringText();
    // Position 0 means the neighbours' text is drawn before the highlighted card's. Difficulty 2
    // in the save appears as "Hard" in the details.
    EXPECT_EQ(strings.find("Alpha|Tutorial|Charlie|Tutorial|Bravo|"), 0u) << strings;
    EXPECT_NE(strings.find("Level: 9|Hard|"), std::string::npos) << strings;
    const auto rectangles = graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle);
    // One rectangle for each card; the highlighted one is drawn last and so has index 2.
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[2].section, KRN::Rectangle(200, 150, 600, 450));
    EXPECT_EQ(rectangles[2].border, KRN::Colors::Blue);
    EXPECT_FALSE(graphics->CallsWithTexture("resources/graphics/Medic.png").empty());

    // Keys and clicks stop at both ends.
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    // The highlight went from 1 to 2 with the tap before; this one finds no further save and
    // leaves it at 2.
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    EXPECT_EQ(Screen()->GetSaveIndex(), 2);
    // A click on the left neighbour steps back to 1. Of the two clicks on the right that follow,
    // the first reaches 2 and the second changes nothing.
    Click(60, 300);
    EXPECT_EQ(Screen()->GetSaveIndex(), 1);
    Click(700, 300);
    Click(700, 300);
    EXPECT_EQ(Screen()->GetSaveIndex(), 2);
    Click(100, 500);
    EXPECT_EQ(Screen()->GetSaveIndex(), 1) << "the invisible arrow areas";
    Click(100, 500);
    Click(100, 500);
    EXPECT_EQ(Screen()->GetSaveIndex(), 0);
}

TEST_F(LoadGameTest, TheButtonsAnswerKeysAndTheMouse) {
    WriteSave("Alpha");
    Open();
    // Load is 0, Delete 1 and Back 2. Open leaves the marker on Load, so three Downs give 1, 2 and
    // then 0 again, and the Up after them wraps from 0 to 2.
    const int downs[] = {1, 2, 0};
    for (int expected : downs) {
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        EXPECT_EQ(Screen()->GetSelectedButton(), expected);
    }
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Screen()->GetSelectedButton(), 2);
    MoveMouse(300, 520);
    EXPECT_EQ(Screen()->GetSelectedButton(), 1);
    // Below the buttons the marker leaves them all, and confirming does nothing.
    MoveMouse(300, 620);
    EXPECT_EQ(Screen()->GetSelectedButton(), LoadGameState::kNoButton);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), Screen());
    EXPECT_FALSE(Screen()->GetDeleteQuestionOpen());
    // The click works although no button was selected, since its own position picks Back.
    Click(300, 570);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
}

TEST_F(LoadGameTest, LoadingStartsTheSavedGameWithItsClassAndDifficulty) {
    SaveFixture save;
    save.className = "Cyborg";
    save.difficulty = 2;
    save.x = 200;
    save.y = 140;
    save.level = 7;
    WriteSave("Mine", save);
    // Both values differ from the save's, so finding "Cyborg" and 2 afterwards shows that loading
    // replaced them.
    game->SetDifficulty(0);
    game->SetClassName("Gunslinger");
    Open();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(game->GetCurrentState(), GameplayState::GetInstance());
    EXPECT_EQ(game->GetClassName(), "Cyborg");
    EXPECT_EQ(game->GetDifficulty(), 2);
    EXPECT_EQ(game->GetSaveFileName(), "Mine");
    EXPECT_FALSE(game->GetIsLoadingSave()) << "the world loader has taken it";
    GameplayState* gameplay = GameplayState::GetInstance();
    EXPECT_FALSE(gameplay->GetNewGame());
    EXPECT_FALSE(gameplay->GetTutorialActive());
    EXPECT_TRUE(gameplay->GetTutorialAnswered());
    ASSERT_NE(gameplay->GetPlayerCharacter(), nullptr);
    EXPECT_EQ(gameplay->GetPlayerCharacter()->GetPosition(), KRN::Point(200, 140));
    EXPECT_EQ(gameplay->GetPlayerCharacter()->GetLevel(), 7);

    // Clicking the middle card loads too.
    game->ChangeState(MainMenuState::GetInstance());
    // Enters the list directly, without Open's steps; with a single save the middle card can only
    // be "Mine".
    game->ChangeState(Screen());
    Click(400, 300);
    EXPECT_EQ(game->GetCurrentState(), GameplayState::GetInstance());
}

TEST_F(LoadGameTest, ASaveThatNoLongerLoadsStaysOnTheListScreenWithAMessage) {
    WriteSave("Alpha");
    WriteSave("Bravo");
    Open();
    ASSERT_EQ(Names().size(), 2u);
    // Spoilt after the list was made.
    WriteFile("data/Tarnholm/Alpha.xml", "<World");
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), Screen());
    EXPECT_EQ(Screen()->GetMessage(), LoadGameState::kLoadFailedMessage);
    // The failed load also refreshes the list, which drops the spoilt save and keeps the good one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bravo"}));
    DrawFrame();
    EXPECT_NE(PlainText().find("Thissavecouldnotbeloaded."), std::string::npos);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    game->ChangeState(Screen());
    EXPECT_TRUE(Screen()->GetMessage().empty()) << "the message goes with the visit";
}

// However the gameplay state is asked to load a save, a save that does not load brings the
// player back to the list instead of into an empty world.
TEST_F(LoadGameTest, TheGameItselfSendsAFailedLoadBackToTheList) {
    WriteFile("data/Tarnholm/Broken.xml", "<World rows=\"1\"/>");
    StartGame();
    // The first name has a file that is XML but no loadable world; the others have no matching
    // save. All must end the same way.
    for (const char* name : {"Broken", "Missing", "../Broken", ""}) {
        game->SetClassName("Gunslinger");
        game->SetSaveFileName(name);
        game->SetIsLoadingSave(true);
        // The request is complete only with the name, the loading flag and the cleared new-game
        // flag, and all are set before the state change because entering the gameplay state acts
        // on them.
        GameplayState::GetInstance()->SetNewGame(false);
        game->ChangeState(GameplayState::GetInstance());
        // No frame has run yet: the return to the list happens within the ChangeState call itself.
        EXPECT_EQ(game->GetCurrentState(), Screen()) << name;
        EXPECT_EQ(Screen()->GetMessage(), LoadGameState::kLoadFailedMessage) << name;
        EXPECT_FALSE(game->GetIsLoadingSave()) << name;
        EXPECT_EQ(GameplayState::GetInstance()->GetWorld(), nullptr) << name << ": the game was left";
        ASSERT_EQ(Frame(), 0);
        // Leaves the list, so that the next name has to bring the screen and its message back by
        // itself.
        game->ChangeState(MainMenuState::GetInstance());
    }
}

TEST_F(LoadGameTest, DeletingAsksFirstAndKeepsTheSaveUnlessTheAnswerIsYes) {
    WriteSave("Alpha");
    WriteSave("Bravo");
    WriteSave("Charlie");
    Open();
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    // The highlight is now on Charlie, index 2, and this Down moves the marker from Load to
    // Delete.
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);

    // Enter opens the question on "No"; Enter again keeps the save, as does Escape.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_TRUE(Screen()->GetDeleteQuestionOpen());
    EXPECT_FALSE(Screen()->GetDeleteAnswerYes());
    DrawFrame();
    EXPECT_NE(ButtonText().find("Deletethissave?CharlieYesNo"), std::string::npos) << ButtonText();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Screen()->GetDeleteQuestionOpen());
    EXPECT_TRUE(SaveExists("Charlie"));
    // The marker is still on Delete after the answer, so Enter asks again at once.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(Screen()->GetDeleteQuestionOpen());
    EXPECT_EQ(game->GetCurrentState(), Screen()) << "Escape answered the question only";
    EXPECT_TRUE(SaveExists("Charlie"));

    // Yes deletes the last save; the highlight moves to the new last one.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Left), 0);
    EXPECT_TRUE(Screen()->GetDeleteAnswerYes());
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(SaveExists("Charlie"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Bravo"}));
    // Index 2 no longer exists with two saves left, so the highlight falls back to 1, which is
    // Bravo, the save the clicks below delete.
    EXPECT_EQ(Screen()->GetSaveIndex(), 1);

    // By the mouse: "Delete", then "Yes".
    Click(300, 520);
    ASSERT_TRUE(Screen()->GetDeleteQuestionOpen());
    Click(300, 370);
    EXPECT_FALSE(SaveExists("Bravo"));
    EXPECT_TRUE(SaveExists("Alpha"));
    EXPECT_EQ(Screen()->GetSaveIndex(), 0);

    // The only save goes: an empty list.
    Click(300, 520);
    Click(300, 370);
    EXPECT_TRUE(Names().empty());
    DrawFrame();
    EXPECT_NE(ButtonText().find("NOSAVEDGAMES"), std::string::npos);
}

TEST_F(LoadGameTest, AHighlightPastAShorterListComesBackToItsEnd) {
    WriteSave("Alpha");
    WriteSave("Bravo");
    WriteSave("Charlie");
    Open();
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    fs::remove(folder / "data/Tarnholm/Charlie.xml");
    fs::remove(folder / "data/Tarnholm/Bravo.xml");
    // Open would walk the highlight to the first save by itself and hide the result, so the screen
    // is entered directly. The highlight was on 2 and one save is left, which makes 0 the last
    // valid index.
    game->ChangeState(Screen());
    EXPECT_EQ(Screen()->GetSaveIndex(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha"}));
}

}  // namespace
