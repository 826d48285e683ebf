/*
 * Drives the pause menu with simulated keys, stick and pointer, then reads the outcome from the
 * gameplay state: cursor, paused flag and current game state. Pause() brings most tests to the
 * open menu; the walking test opens it itself, because its stick must already be pushed by then.
 * Input values stay as set until a test changes them, and they count only when a frame runs.
 */
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "framework/KeyCodes.h"
#include "menus/MainMenuState.h"

namespace {

class PauseMenuTest : public GameplayTest::GameplayFixture {
protected:
    // A failed ASSERT in this helper returns from the helper, not from the test that called it.
    void Pause() {
        EnterGame();
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        ASSERT_TRUE(State()->GetPaused());
        // Far from every item, so hovering moves nothing.
        input->nextMousePosition = KRN::Point(700, 20);
        ASSERT_EQ(Frame(), 0);
    }
    void Click(KRN::Point at) {
        // The pointer is placed before the press, so the frame that sees the button go down
        // already sees the item under it. The lift gets a frame of its own, which leaves the
        // button up for a later click.
        input->nextMousePosition = at;
        input->Press(KRN::Keys::LeftMouse);
        Frame();
        input->Lift(KRN::Keys::LeftMouse);
        Frame();
    }
};

TEST_F(PauseMenuTest, KeysMoveTheCursorRoundTheFiveItems) {
    Pause();
    // The rows form one walk, each starting from the cursor the row before left. Up from 0 wraps
    // to 4, and Down from 4 wraps to 0.
    struct Step {
        int key;
        int cursor;
    } steps[] = {
        {KRN::Keys::Up, 4},   {KRN::Keys::Down, 0}, {'S', 1}, {KRN::Keys::Down, 2}, {KRN::Keys::Down, 3},
        {KRN::Keys::Down, 4}, {KRN::Keys::Down, 0}, {'W', 4}};
    for (const Step& step : steps) {
        ASSERT_EQ(Tap(step.key), 0);
        EXPECT_EQ(State()->GetMenuCursor(), step.cursor) << "key " << step.key;
    }
    EXPECT_TRUE(State()->GetInSubmenu());
}

TEST_F(PauseMenuTest, AHeldStickMovesTheCursorOnce) {
    Pause();
    input->controllers.resize(1);
    input->controllers[0].leftStick = KRN::Vector(0, 1);
    // Five frames of full deflection count as one step, 0 to 1. The stick is centred for a frame
    // before the opposite push takes the cursor back to 0.
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(State()->GetMenuCursor(), 1);
    input->controllers[0].leftStick = KRN::Vector(0, 0);
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].leftStick = KRN::Vector(0, -1);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(State()->GetMenuCursor(), 0);
}

TEST_F(PauseMenuTest, PausingWhileWalkingWithTheStickLeavesTheCursorOnResume) {
    struct Case {
        const char* name;
        float stickY;
    } cases[] = {{"walking down", 1.0f}, {"walking up", -1.0f}};
    for (const Case& c : cases) {
        EnterGame();
        input->nextMousePosition = KRN::Point(700, 20);
        input->controllers.resize(1);
        input->controllers[0].leftStick = KRN::Vector(0, c.stickY);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_EQ(Frame(), 0);
        }
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        ASSERT_TRUE(State()->GetPaused()) << c.name;
        // The stick is still pushed in these frames; a menu that took it for a new push would
        // leave item 0.
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_EQ(Frame(), 0);
        }
        EXPECT_EQ(State()->GetMenuCursor(), 0) << c.name;
        input->controllers[0].leftStick = KRN::Vector();
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    }
}

TEST_F(PauseMenuTest, TheMouseHighlightsTheItemWhoseBandHoldsIt) {
    Pause();
    // The order matters: 160 and 180 lie between bands and keep the previous cursor. So 160 after
    // 230 stays at 1, and 180 after 559 stays at 4.
    struct Case {
        float y;
        int cursor;
    } cases[] = {{230, 1}, {160, 1}, {101, 0}, {559, 4}, {180, 4}, {330, 2}};
    for (const Case& c : cases) {
        input->nextMousePosition = KRN::Point(350, c.y);
        ASSERT_EQ(Frame(), 0);
        EXPECT_EQ(State()->GetMenuCursor(), c.cursor) << "y " << c.y;
    }
}

TEST_F(PauseMenuTest, ResumeGoesBackToTheGame) {
    Pause();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(State()->GetPaused());
    EXPECT_FALSE(State()->GetInSubmenu());

    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    Click(KRN::Point(320, 130));
    EXPECT_FALSE(State()->GetPaused());
    EXPECT_EQ(game->GetCurrentState(), State());
}

TEST_F(PauseMenuTest, ExitByKeyboardReturnsToTheMainMenusFirstLevel) {
    Pause();
    // Raised beforehand, so that finding it false afterwards proves the exit cleared it.
    MainMenuState::GetInstance()->SetPlayChoicesShown(true);
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_FALSE(MainMenuState::GetInstance()->GetPlayChoicesShown());
    EXPECT_FALSE(State()->GetPaused());
    EXPECT_EQ(State()->GetWorld(), nullptr) << "the game has exited";
}

TEST_F(PauseMenuTest, ExitByClickKeepsTheMainMenusLevel) {
    Pause();
    MainMenuState::GetInstance()->SetPlayChoicesShown(true);
    Click(KRN::Point(320, 530));
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_TRUE(MainMenuState::GetInstance()->GetPlayChoicesShown());
}

}  // namespace
