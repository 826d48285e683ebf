/*
 * Drives the main menu through the frame loop with keyboard, mouse and controller input, then
 * checks the selected row, the level shown, the current state and the recorded draw calls. The
 * menu is a singleton that keeps its level and row from one test to the next, so each test calls
 * StartOnFirstRow before it looks at anything. Tests about saved options write their file before
 * that call, because starting the game enters the menu and the menu reads the file then. A frame
 * result of 0 means the loop goes on; choosing Exit gives 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "framework/KeyCodes.h"
#include "menus/CreditsState.h"
#include "menus/InstructionsState.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"
#include "menus/NewGameState.h"
#include "menus/OptionsState.h"

namespace {

using TestSupport::RecordingGraphicsManager;

class MainMenuTest : public MenuTest::MenuFixture {
protected:
    // The menu keeps its rows between visits; tests start from "Play" on the first level.
    void StartOnFirstRow() {
        StartGame();
        ASSERT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
        // The level is closed before the row is looked for, because Escape keeps the row index:
        // leaving the second level from row 1 lands on row 1 of the first.
        if (Menu()->GetPlayChoicesShown()) {
            ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        }
        // Up wraps over five rows, so row 0 is at most four taps away. The bound ends the loop if
        // Up stops working, and the assertion after it reports that.
        for (int i = 0; i < 5 && Menu()->GetSelectedIndex() != 0; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Up), 0);
        }
        ASSERT_EQ(Menu()->GetSelectedIndex(), 0);
    }
    static MainMenuState* Menu() { return MainMenuState::GetInstance(); }

    // Clicks where the pointer already is, so MoveMouse comes first. The frame result is returned
    // instead of asserted, since a click on Exit has to give 1. This name hides the fixture's
    // Click(x, y).
    int Click() { return Tap(KRN::Keys::LeftMouse); }
};

TEST_F(MainMenuTest, DownAndUpWrapAroundTheFiveRows) {
    StartOnFirstRow();
    const int downs[] = {1, 2, 3, 4, 0};
    for (int expected : downs) {
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        EXPECT_EQ(Menu()->GetSelectedIndex(), expected);
    }
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 4);
    ASSERT_EQ(Tap('W'), 0);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 3);
    ASSERT_EQ(Tap('S'), 0);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 4);
}

TEST_F(MainMenuTest, PlayOpensTheSecondLevelWhoseRowsSkipTheEmptyOnes) {
    StartOnFirstRow();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_TRUE(Menu()->GetPlayChoicesShown());
    // Rows 2 and 3 are empty on this level, so Down goes from 1 straight to 4 and then wraps to 0.
    const int downs[] = {1, 4, 0};
    for (int expected : downs) {
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        EXPECT_EQ(Menu()->GetSelectedIndex(), expected);
    }
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 4);
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 1);

    // Confirming "Back" returns to the first level on "Play".
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Menu()->GetPlayChoicesShown());
    EXPECT_EQ(Menu()->GetSelectedIndex(), 0);
}

TEST_F(MainMenuTest, EscapeLeavesOnlyTheSecondLevel) {
    StartOnFirstRow();
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(Menu()->GetPlayChoicesShown());
    EXPECT_EQ(game->GetCurrentState(), Menu());
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(Menu()->GetPlayChoicesShown());
    // Down had moved to row 1 of the second level, and the index is kept when that level closes.
    EXPECT_EQ(Menu()->GetSelectedIndex(), 1);

    // The controller's B button does the same.
    input->controllers.resize(1);
    // Back from row 1 to "Play", as Enter opens the second level only from there.
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_TRUE(Menu()->GetPlayChoicesShown());
    input->controllers[0].buttonsDown = {1};
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(Menu()->GetPlayChoicesShown());
}

TEST_F(MainMenuTest, TheMouseHighlightsRowsItMovesOver) {
    StartOnFirstRow();
    // Rows are 50 pixels apart, with y 60 in row 0, so y 160 is in row 2.
    MoveMouse(100, 160);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 2);
    // Outside the rows, or without moving, nothing changes.
    MoveMouse(320, 60);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 2);
    // An x of 50 is still outside, although the first glyph of a row is drawn at x 50.
    MoveMouse(50, 60);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 2);
    MoveMouse(100, 60);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 0);

    // Clicking "Play" opens the second level; its empty rows ignore the mouse.
    EXPECT_EQ(Click(), 0);
    ASSERT_TRUE(Menu()->GetPlayChoicesShown());
    MoveMouse(100, 110);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 1);
    // By the same spacing y 180 falls in row 2, which is empty here, so row 1 stays selected.
    MoveMouse(100, 180);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 1);
    MoveMouse(100, 260);
    EXPECT_EQ(Menu()->GetSelectedIndex(), 4);
    EXPECT_EQ(Click(), 0);
    EXPECT_FALSE(Menu()->GetPlayChoicesShown());
}

TEST_F(MainMenuTest, EveryRowOpensItsScreenByClickAndByConfirm) {
    struct Case {
        bool playChoices;
        int row;
        IGameState* screen;
    };
    // "Play", "Exit" and "Back" are left out because they lead to no other screen.
    const Case cases[] = {
        {false, 1, InstructionsState::GetInstance()}, {false, 2, OptionsState::GetInstance()},
        {false, 3, CreditsState::GetInstance()},      {true, 0, NewGameState::GetInstance()},
        {true, 1, LoadGameState::GetInstance()},
    };
    StartOnFirstRow();
    for (const Case& c : cases) {
        for (bool byClick : {true, false}) {
            // The round before ended on another screen. The level is then set directly, so that
            // each case needs only the pointer to reach its row.
            game->ChangeState(Menu());
            Menu()->SetPlayChoicesShown(c.playChoices);
            MoveMouse(100, 60.0f + 50.0f * static_cast<float>(c.row));
            ASSERT_EQ(Menu()->GetSelectedIndex(), c.row);
            if (byClick) {
                ASSERT_EQ(Click(), 0);
            } else {
                ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
            }
            EXPECT_EQ(game->GetCurrentState(), c.screen)
                << "row " << c.row << (byClick ? " clicked" : " confirmed");
        }
    }
}

TEST_F(MainMenuTest, ExitQuitsByKeyboardMouseAndController) {
    StartOnFirstRow();
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Tap(KRN::Keys::Enter), 1);

    // Enter is lifted and a frame runs with it up, so that the click further down is the only
    // input that can quit.
    input->Lift(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    MoveMouse(100, 260);
    EXPECT_EQ(Click(), 1);

    input->Lift(KRN::Keys::LeftMouse);
    input->controllers.resize(1);
    // Button 0 confirms the selected row, which is still "Exit" from the mouse move.
    input->controllers[0].buttonsDown = {0};
    EXPECT_EQ(Frame(), 1);
}

TEST_F(MainMenuTest, DrawsTheTitleTheRowsAndThePulsingMarker) {
    StartOnFirstRow();
    // Starting the game has already drawn frames. Without clearing their calls, the glyph count
    // would cover more than one frame.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(100), 0);
    std::vector<RecordingGraphicsManager::DrawCall> glyphs;
    for (const auto& call : graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection)) {
        glyphs.push_back(call);
    }
    // "Tarnholm" (8), the five rows (4 + 12 + 7 + 7 + 4) and the marker.
    ASSERT_EQ(glyphs.size(), 8u + 34u + 1u);
    EXPECT_EQ(glyphs[0].position, KRN::Point(600, 50));
    EXPECT_EQ(glyphs[0].fileName, "resources\\graphics\\fonts\\title_0.png");
    EXPECT_EQ(glyphs[8].position, KRN::Point(50, 50));
    EXPECT_EQ(glyphs[8].fileName, "resources\\graphics\\fonts\\button_0.png");
    // The first glyph of the fifth row: 8 for the title and 30 for the four rows before it give
    // index 38, and y is 50 + 4 × 50 = 250.
    EXPECT_EQ(glyphs[8 + 4 + 12 + 7 + 7].position, KRN::Point(50, 250));
    const auto& marker = glyphs.back();
    EXPECT_EQ(marker.position, KRN::Point(40, 47));
    EXPECT_EQ(marker.scale.width, 0.8f);
    // The pulse is scaled to 255 and cut to a whole number, so 0.5 would give 127.
    EXPECT_EQ(marker.color.alpha, static_cast<uint8_t>(game->GetPulse() * 255.0f));
    EXPECT_LT(marker.color.alpha, 255);
}

TEST_F(MainMenuTest, EnteringAppliesTheSavedOptions) {
    // The values are music volume, sound-effect volume and full screen. None of them equals what
    // SetUp left, so each check shows that the file was read.
    WriteFile("resources/Options.txt", "100,20,1");
    StartOnFirstRow();
    const OptionsState* options = OptionsState::GetInstance();
    EXPECT_EQ(options->GetMusicVolume(), 100);
    EXPECT_EQ(options->GetSfxVolume(), 20);
    EXPECT_TRUE(options->GetFullscreen());
    ASSERT_EQ(graphics->resizes.size(), 1u);
    EXPECT_EQ(graphics->resizes[0].first.width, 800.0f);
    // The second value of a resize is true for a window and false for full screen.
    EXPECT_FALSE(graphics->resizes[0].second);
}

TEST_F(MainMenuTest, AMissingOptionsFileChangesNothing) {
    // A value other than the 50 from SetUp, so that a reset to the defaults would be noticed.
    OptionsState::GetInstance()->SetMusicVolume(35);
    StartOnFirstRow();
    EXPECT_EQ(OptionsState::GetInstance()->GetMusicVolume(), 35);
    EXPECT_TRUE(graphics->resizes.empty());
}

TEST_F(MainMenuTest, AFullScreenTheScreenRefusesIsNotKept) {
    WriteFile("resources/Options.txt", "50,50,1");
    // Makes the recording screen report failure for the resize that the file asks for.
    graphics->resizeResult = false;
    StartOnFirstRow();
    EXPECT_FALSE(OptionsState::GetInstance()->GetFullscreen());
}

}  // namespace
