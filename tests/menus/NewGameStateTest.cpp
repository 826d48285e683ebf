/*
 * Tests the screen on which a class and a difficulty are chosen, and the parser of the class texts
 * it shows. The screen tests send clicks, keys and controller buttons through the frame loop and
 * check the choice, the focused row, the state that follows and the drawn frames. The screen is a
 * singleton that keeps its choices, so SetUp enters it and steps it back to the first class and
 * the easy difficulty. The parser tests need no game: they pass text straight to ParseClassInfo
 * and catch its reports with a debug sink.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/KeyCodes.h"
#include "framework/platform/DebugOutput.h"
#include "gameplay/GameplayState.h"
#include "menus/ClassInfoFile.h"
#include "menus/MainMenuState.h"
#include "menus/NewGameState.h"
#include "support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::RecordingGraphicsManager;

class NewGameTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Begin starts a game only in a world that loads.
        std::filesystem::copy_file(std::string(TARNHOLM_FIXTURE_DIR) + "/world/tiny.xml",
                                   folder / "world.xml");
        // One line for each class in the order of the class indices: a summary, then two parts
        // separated by tabs. It is written before the game starts so that the screen can find it.
        WriteFile("resources/Class Info.txt",
                  "Gunslinger summary\tSkill: Bulletstorm\tPassive: Quick Draw\n"
                  "Sniper summary\tSkill: Laser\tPassive: Critical Hit\n"
                  "Brawler summary\tSkill: Chainsaw\tPassive: Stubborn\n"
                  "Medic summary\tSkill: Emergency\tPassive: Transfusion\n"
                  "Cyborg summary\tSkill: Nuke\tPassive: Shield\n");
        StartGame();
        game->ChangeState(Screen());
        ResetChoices();
    }
    void TearDown() override {
        // This has an effect only if the test ended on the screen. Otherwise the next SetUp does
        // the reset, after it has entered the screen.
        ResetChoices();
        GameHarness::TearDown();
    }

    static NewGameState* Screen() { return NewGameState::GetInstance(); }

    // The screen keeps its choices between visits (and between tests): back to the first
    // class, easy, and the class row.
    void ResetChoices() {
        // On another screen the taps would steer that screen instead, for example move through the
        // main menu.
        if (game->GetCurrentState() != Screen()) {
            return;
        }
        // Left changes only the focused row, so the class row needs the focus first. From the
        // farthest of the four rows it is three taps away, and the bound keeps a broken Up key
        // from looping forever.
        for (int i = 0; i < 4 && Screen()->GetFocusRow() != NewGameState::kClassRow; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Up), 0);
        }
        for (int i = 0; i < 5 && Screen()->GetSelectedClass() != 0; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Left), 0);
        }
        // One row down is the difficulty, which is stepped back in the same way before the focus
        // returns to the class row.
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        for (int i = 0; i < 3 && Screen()->GetSelectedDifficulty() != 0; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Left), 0);
        }
        ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    }

    // The pointer gets a frame to arrive before the button goes down, so the click is handled at
    // the new place.
    void ClickAt(float x, float y) {
        input->nextMousePosition = KRN::Point(x, y);
        ASSERT_EQ(Frame(), 0);
        ASSERT_EQ(Tap(KRN::Keys::LeftMouse), 0);
    }
};

TEST_F(NewGameTest, ClicksInTheBandsPickOnAnEightySixPixelPitch) {
    struct Case {
        float x, y;
        int expectedClass, expectedDifficulty;
    };
    // The cases run in order on one screen, and each expects what the earlier ones left. A click
    // that misses therefore shows as an unchanged 4, not as 0. For a difficulty, (200 - 47) / 86
    // is cut to 1 and (289 - 47) / 86 to 2.
    const Case cases[] = {
        {50, 150, 0, 0},                     // the first class picture
        {140, 150, 1, 0},                    // 93 / 86 = 1
        {470, 150, 4, 0},                    // truncate(423 / 86) = 4, although its frame starts at 415
        {480, 150, 4, 0},                    // right of the band: nothing changes
        {47, 150, 4, 0},                     // the left edge is outside
        {300, 219, 4, 0},                    // the bottom edge is outside
        {200, 450, 4, 1},                    // a difficulty
        {289, 450, 4, 2}, {295, 450, 4, 2},  // right of the difficulty band
    };
    for (const Case& c : cases) {
        ClickAt(c.x, c.y);
        EXPECT_EQ(Screen()->GetSelectedClass(), c.expectedClass) << c.x << ", " << c.y;
        EXPECT_EQ(Screen()->GetSelectedDifficulty(), c.expectedDifficulty) << c.x << ", " << c.y;
        EXPECT_EQ(game->GetCurrentState(), Screen());
    }
}

TEST_F(NewGameTest, LeftAndRightChangeOnlyTheFocusedRowAndWrap) {
    // Left from class 0 wraps to 4, Right wraps back to 0, and D, which acts like Right, goes on
    // to 1.
    ASSERT_EQ(Tap(KRN::Keys::Left), 0);
    EXPECT_EQ(Screen()->GetSelectedClass(), 4);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap('D'), 0);
    EXPECT_EQ(Screen()->GetSelectedClass(), 1);

    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    EXPECT_EQ(Screen()->GetFocusRow(), NewGameState::kDifficultyRow);
    const int rights[] = {1, 2, 0};
    for (int expected : rights) {
        ASSERT_EQ(Tap(KRN::Keys::Right), 0);
        EXPECT_EQ(Screen()->GetSelectedDifficulty(), expected);
    }
    // Three steps on the difficulty row have left the class alone.
    EXPECT_EQ(Screen()->GetSelectedClass(), 1);

    // On "Begin" the arrows change nothing.
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Left), 0);
    EXPECT_EQ(Screen()->GetSelectedClass(), 1);
    EXPECT_EQ(Screen()->GetSelectedDifficulty(), 0);
}

TEST_F(NewGameTest, UpAndDownCycleTheFourRows) {
    const int downs[] = {1, 2, 3, 0};
    for (int expected : downs) {
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        EXPECT_EQ(Screen()->GetFocusRow(), expected);
    }
    // The loop ended on row 0, and W acts like Up, so the focus wraps to the last row.
    ASSERT_EQ(Tap('W'), 0);
    EXPECT_EQ(Screen()->GetFocusRow(), NewGameState::kBackRow);
}

TEST_F(NewGameTest, ConfirmActsOnlyOnTheButtons) {
    // Enter is tried on the class row and then on the difficulty row. Neither may leave the
    // screen.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), Screen());

    // Two steps up from the difficulty row: 1 to 0, then around to 3.
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    ASSERT_EQ(Screen()->GetFocusRow(), NewGameState::kBackRow);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
}

TEST_F(NewGameTest, BeginStoresTheChoiceAndStartsANewGame) {
    // Values that Begin has to replace. Without them, leftovers from an earlier test could satisfy
    // the checks.
    game->SetClassName("");
    GameplayState::GetInstance()->SetNewGame(false);
    // (320 - 47) / 86 is cut to 3, the index of the Medic.
    ClickAt(320, 150);  // Medic
    ClickAt(200, 450);  // Medium
    ClickAt(600, 420);  // Begin
    EXPECT_EQ(game->GetClassName(), "Medic");
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_TRUE(GameplayState::GetInstance()->GetNewGame());
    EXPECT_EQ(game->GetCurrentState(), GameplayState::GetInstance());

    // Back on the screen later, the choice is still there.
    game->ChangeState(Screen());
    // Entering the screen again does not reset it. That is also why the fixture steps the choices
    // back itself.
    EXPECT_EQ(Screen()->GetSelectedClass(), 3);
    EXPECT_EQ(Screen()->GetSelectedDifficulty(), 1);
    EXPECT_FALSE(GameplayState::GetInstance()->GetTutorialAnswered());
}

TEST_F(NewGameTest, TheKeyboardAndTheControllerBeginToo) {
    input->controllers.resize(1);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    // Left from easy wraps to the last difficulty, 2.
    ASSERT_EQ(Tap(KRN::Keys::Left), 0);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    // Button 0 confirms. The focus is on "Begin" by now, two rows below the class row.
    input->controllers[0].buttonsDown = {0};
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].buttonsDown.clear();
    EXPECT_EQ(game->GetClassName(), "Sniper");
    EXPECT_EQ(game->GetDifficulty(), 2);
    EXPECT_EQ(game->GetCurrentState(), GameplayState::GetInstance());
}

TEST_F(NewGameTest, EscapeAndBackReturnWithoutTouchingTheGameChoice) {
    // A class and a difficulty that differ from those on the screen. If leaving copied the
    // screen's choice into the game, "Sniper" and 0 would show up here.
    game->SetClassName("Cyborg");
    game->SetDifficulty(2);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_EQ(game->GetClassName(), "Cyborg");
    EXPECT_EQ(game->GetDifficulty(), 2);

    game->ChangeState(Screen());
    // The screen keeps the class picked before Escape, although the game never received it.
    EXPECT_EQ(Screen()->GetSelectedClass(), 1);
    ClickAt(520, 520);  // Back
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
}

TEST_F(NewGameTest, HoveringOverAButtonFocusesIt) {
    // No button is pressed: moving the pointer onto the button is enough to focus it.
    input->nextMousePosition = KRN::Point(600, 420);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Screen()->GetFocusRow(), NewGameState::kBeginRow);
    input->nextMousePosition = KRN::Point(600, 520);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Screen()->GetFocusRow(), NewGameState::kBackRow);
    // A mouse resting there does not take the focus back from the keyboard.
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    EXPECT_EQ(Screen()->GetFocusRow(), NewGameState::kClassRow);
}

TEST_F(NewGameTest, DrawsThePictureTheFramesAndTheHighlightedClassTexts) {
    // Two steps select class 2, while the focus stays on the class row. Both matter for the frames
    // checked later.
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);

    const auto picture = graphics->CallsWithTexture("resources/graphics/Tarnholm New Game Screen.png");
    ASSERT_EQ(picture.size(), 1u);
    // The picture covers the screen: its panel frames every slot, the first from x 47.
    EXPECT_EQ(picture[0].position, KRN::Point(0, 0));

    // Frames are 86 wide but stand 92 apart: class 2 starts at 47 + 2 × 92 = 231 and ends at 317.
    // Clicks are divided by 86 instead, so the two spacings must not be mixed up.
    const auto rectangles = graphics->CallsOf(RecordingGraphicsManager::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0].section, KRN::Rectangle(231, 110, 317, 219));  // class 2
    EXPECT_EQ(rectangles[1].section, KRN::Rectangle(47, 391, 133, 500));   // easy
    // The fill is fully transparent, so only the border covers the picture.
    EXPECT_EQ(rectangles[0].color.alpha, 0);
    EXPECT_EQ(rectangles[0].thickness, 3u);
    // The focused class frame pulses; the other stays opaque.
    EXPECT_EQ(rectangles[0].border.alpha, static_cast<uint8_t>(game->GetPulse() * 255.0f));
    EXPECT_EQ(rectangles[1].border.alpha, 255);

    EXPECT_EQ(Screen()->GetClassSummary(2), "Brawler summary");
    // The two tab-separated parts are joined by a line feed.
    EXPECT_EQ(Screen()->GetClassDetails(2), "Skill: Chainsaw\nPassive: Stubborn");
}

TEST(ClassInfoText, CutsEachOfTheFirstFiveLinesAtItsFirstTwoTabs) {
    // Some of these lines are incomplete and would be reported, so the sink swallows the messages.
    // This test looks only at the texts.
    KRN::Platform::SetDebugSink([](const std::string&) {});
    const ClassTexts texts = ParseClassInfo(
        "One\tA\tB\n"
        "Two without tabs\n"
        "Three\tonly one tab\n"
        "Four\tx\ty\tz\n"
        "\t\t\n"
        "Six\tnot\tread\n",
        "Class Info.txt");
    const std::string summaries[] = {"One", "Two without tabs", "Three", "Four", ""};
    // "Four" is cut at two tabs, so its third tab stays in the text. A line of just two tabs has
    // two empty parts, which leaves the joining line feed alone. The sixth line belongs to no
    // class and is ignored.
    const std::string details[] = {"A\nB", "", "only one tab", "x\ny\tz", "\n"};
    for (int i = 0; i < NewGameState::kClassCount; ++i) {
        EXPECT_EQ(texts.summaries[i], summaries[i]) << i;
        EXPECT_EQ(texts.details[i], details[i]) << i;
    }

    // The last line counts without a final line feed, and classes without a line get empty texts.
    const ClassTexts shortFile = ParseClassInfo("Only\tone\tline", "Class Info.txt");
    EXPECT_EQ(shortFile.details[0], "one\nline");
    EXPECT_EQ(shortFile.summaries[1], "");
    EXPECT_EQ(shortFile.summaries[4], "");
    KRN::Platform::SetDebugSink(nullptr);
}

TEST(ClassInfoText, AMissingLineOrPartIsReportedWithTheClassAndItsLine) {
    const std::string good = "G\ta\tb\nS\ta\tb\nB\ta\tb\nM\ta\tb\nC\ta\tb\n";
    // Each case lists the places to be reported, in order, with lines counted from 1. A text that
    // ends early gives one report, for the first class without a line: three lines name the Medic
    // but not the Cyborg. A line without a tab is reported separately, so the last case has two.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> places;
    } cases[] = {
        {"complete", good, {}},
        {"no final line feed", good.substr(0, good.size() - 1), {}},
        {"empty", "", {"Gunslinger (line 1)"}},
        {"three lines", "G\ta\tb\nS\ta\tb\nB\ta\tb\n", {"Medic (line 4)"}},
        {"no tab", "G\ta\tb\nSniper alone\nB\ta\tb\nM\ta\tb\nC\ta\tb\n", {"Sniper (line 2)"}},
        {"no tabs and short",
         "G\ta\tb\nS\ta\tb\nB\ta\tb\nMedic alone\n",
         {"Medic (line 4)", "Cyborg (line 5)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> debugLines;
        KRN::Platform::SetDebugSink([&](const std::string& line) { debugLines.push_back(line); });
        (void)ParseClassInfo(c.text, "resources/Class Info.txt");
        // The sink holds a reference to debugLines, which ends with this round. It is removed
        // before the assertions, because a failing ASSERT_EQ returns from the test at once.
        KRN::Platform::SetDebugSink(nullptr);
        ASSERT_EQ(debugLines.size(), c.places.size()) << c.what;
        for (size_t i = 0; i < c.places.size(); ++i) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the line begins with this prefix.
            EXPECT_EQ(
                debugLines[i].rfind(
                    "!!! NewGameState::ReadClassInfo - resources/Class Info.txt: " + c.places[i] + ": ", 0),
                0u)
                << c.what << ": " << debugLines[i];
        }
    }
}

}  // namespace
