/*
 * Drives the game one frame at a time through recording graphics, input and state objects and
 * checks what the frame did. GameTest starts the game and moves it to a RecordingState, whose
 * counters tell how often it was entered, exited, asked for input, updated and drawn. Tests that
 * must prepare something before the start use the bare harness and call StartGame themselves.
 * Input is set on the harness first and takes effect in the next Frame, which gives 0 while the
 * game goes on, 1 when input asks to quit and -10 when a manager fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/KeyCodes.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"
#include "support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::RecordingGraphicsManager;
using TestSupport::RecordingState;

// The state is a member and not a local of the test, so it still exists when TearDown shuts the
// game down.
class GameTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        StartGame();
        // StartGame has to come first, since the game then enters a state of its own that this
        // call replaces.
        game->ChangeState(&state);
        OptionsState::GetInstance()->SetFullscreen(false);
    }
    void TearDown() override {
        // The options outlive the test, so a full screen choice made by Alt+Enter is taken back
        // here.
        OptionsState::GetInstance()->SetFullscreen(false);
        GameHarness::TearDown();
    }
    RecordingState state;
};

TEST_F(GameTest, StartsOnTheMainMenuWithTheSharedFiles) {
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\cursorTex.png"), 1);
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\crossHairs.png"), 1);
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/background.png"), 1);
    EXPECT_NE(game->GetButtonFont(), nullptr);
    EXPECT_NE(game->GetTitleFont(), nullptr);
    EXPECT_NE(game->GetFont(), nullptr);
    EXPECT_NE(game->GetThickFont(), nullptr);
    EXPECT_EQ(game->GetScreenWidth(), 800);
    EXPECT_EQ(state.entered, 1);
}

using GameTypingTest = GameHarness;

// The font files must be written before StartGame, which loads them and tells the input what can
// be typed.
TEST_F(GameTypingTest, OnlyCharactersEveryFontCanDrawAreTyped) {
    // Four fonts holding the space, A and B; the title font also C.
    const std::string glyph = "<char x=\"0\" y=\"0\" width=\"4\" height=\"4\" yoffset=\"0\" id=";
    for (const std::string name : {"font", "fontThick", "title", "button"}) {
        // C is in one font out of four and so must be missing from the result.
        const std::string extra = name == "title" ? glyph + "\"67\"/>" : "";
        WriteFile("resources/graphics/fonts/" + name + ".fnt",
                  "<font><info size=\"16\"/><pages><page file=\"p.png\"/></pages><chars>" + glyph +
                      "\"65\"/>" + glyph + "\"66\"/>" + glyph + "\"32\"/>" + extra + "</chars></font>");
    }
    StartGame();
    ASSERT_TRUE(input->typeable.has_value());
    // The files list 65, 66 and 32, but the characters come out in ascending order, with the space
    // first.
    EXPECT_EQ(*input->typeable, L" AB");
}

TEST_F(GameTest, FramesArePacedBetweenPresentingAndReadingInput) {
    EXPECT_TRUE(graphics->verticalSync) << "vertical sync where the driver offers it";
    // Frames far shorter than the display's period wait for the rest of it.
    for (int frame = 0; frame < 5; ++frame) {
        // Two milliseconds of work in a period of 16666 microseconds, the length for 60 frames a
        // second, leave 14664 + 2 = 14666 to sleep.
        ASSERT_EQ(Frame(2), 0);
    }
    ASSERT_FALSE(sleeps.empty());
    for (const Sleep& sleep : sleeps) {
        EXPECT_EQ(sleep.microseconds, 16666u - 2000u);
        // The frame just drawn has been presented; this frame's input is not read yet.
        EXPECT_EQ(sleep.inputUpdates, sleep.graphicsUpdates - 1);
    }
    // The elapsed time the game sees still comes from the millisecond clock.
    EXPECT_FLOAT_EQ(state.lastElapsed, 0.002f);
}

using UncappedGameTest = GameHarness;

TEST_F(UncappedGameTest, UncappedFramesRunFreeWithoutVerticalSync) {
    // Set before StartGame so that the game starts without asking for vertical sync. The 144 Hz
    // given below must not bring the pacing back.
    game->SetUncapped(true);
    graphics->refreshRate = 144;
    StartGame();
    EXPECT_FALSE(graphics->verticalSync);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(Frame(2), 0);
    }
    EXPECT_TRUE(sleeps.empty());
}

using DisplayRateGameTest = GameHarness;

TEST_F(DisplayRateGameTest, ThePaceIsTheDisplaysRefreshRate) {
    graphics->refreshRate = 144;
    StartGame();
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(Frame(1), 0);
    }
    ASSERT_FALSE(sleeps.empty());
    // 1000000 / 144 is 6944 in whole microseconds, and one millisecond of work leaves 5944. The
    // last sleep is taken, when the beat is already running.
    EXPECT_EQ(sleeps.back().microseconds, 6944u - 1000u);
}

TEST_F(GameTest, ChangeStateExitsTheOldAndEntersTheNew) {
    RecordingState next;
    game->ChangeState(&next);
    EXPECT_EQ(state.exited, 1);
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(game->GetCurrentState(), &next);
    // The state is a local of this test, so the game has to let go of it before the test returns.
    // The frame after it shows that the game also runs with no state.
    game->ChangeState(nullptr);
    EXPECT_EQ(next.exited, 1);
    EXPECT_EQ(Frame(), 0);
}

// 300 milliseconds are cut to 75. The other 225 are dropped and not carried over: the next frame
// of 20 counts as exactly 20.
TEST_F(GameTest, ALongFrameAdvancesTheStateByAtMost75Milliseconds) {
    ASSERT_EQ(Frame(300), 0);
    EXPECT_FLOAT_EQ(state.lastElapsed, 0.075f);
    ASSERT_EQ(Frame(20), 0);
    EXPECT_FLOAT_EQ(state.lastElapsed, 0.020f);
    // A frame shorter than the clock's millisecond has no length.
    ASSERT_EQ(Frame(0), 0);
    EXPECT_FLOAT_EQ(state.lastElapsed, 0.0f);
}

// The state is asked for input once, and its false ends the frame before update and render.
TEST_F(GameTest, InputAskingToQuitSkipsTheRestOfTheFrame) {
    state.inputResult = false;
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(state.inputs, 1);
    EXPECT_EQ(state.updates, 0);
    EXPECT_EQ(state.renders, 0);
}

// The managers are updated ahead of the state, so the state is not even asked for input.
TEST_F(GameTest, AFailingManagerEndsTheFrameWithMinusTen) {
    graphics->running = false;
    EXPECT_EQ(Frame(), -10);
    EXPECT_EQ(state.inputs, 0);
}

// Three frames run with Alt down, two of them with Enter down as well: the state is updated three
// times, gets no input, and the screen is flipped once.
TEST_F(GameTest, HoldingAltBlocksInputAndAltEnterFlipsFullScreenOncePerPress) {
    input->Press(KRN::Keys::Alt);
    ASSERT_EQ(Frame(), 0);
    input->Press(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(state.inputs, 0);
    EXPECT_EQ(state.updates, 3);
    EXPECT_TRUE(OptionsState::GetInstance()->GetFullscreen());
    ASSERT_EQ(graphics->resizes.size(), 1u);
    EXPECT_EQ(graphics->resizes[0].first.width, 800.0f);
    EXPECT_EQ(graphics->resizes[0].first.height, 600.0f);
    // The second value of a resize is true for a window, so it is false on going to full screen
    // and true on the way back.
    EXPECT_FALSE(graphics->resizes[0].second);

    input->Lift(KRN::Keys::Enter);
    // A frame must see Enter up, or the next press would count as the same one still held.
    ASSERT_EQ(Frame(), 0);
    input->Press(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(OptionsState::GetInstance()->GetFullscreen());
    ASSERT_EQ(graphics->resizes.size(), 2u);
    EXPECT_TRUE(graphics->resizes[1].second);

    input->Lift(KRN::Keys::Alt);
    input->Lift(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(state.inputs, 1);
}

// The option follows the result of the resize and not the key press, so it stays in step with what
// is on the screen.
TEST_F(GameTest, AFullScreenTheScreenRefusesLeavesTheChoiceOff) {
    graphics->resizeResult = false;
    input->Press(KRN::Keys::Alt);
    input->Press(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(OptionsState::GetInstance()->GetFullscreen());
}

// An overlay takes over the frames while the state below is kept. Going back exits the overlay but
// does not enter the kept state again, so its count stays at the 1 from SetUp.
TEST_F(GameTest, OverlayStateReturnsToTheKeptStateWithoutReenteringIt) {
    RecordingState overlay;
    RecordingState other;
    game->SwitchOverlayState(&overlay);
    EXPECT_EQ(overlay.entered, 1);
    EXPECT_EQ(game->GetKeptState(), &state);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(overlay.updates, 1);
    EXPECT_EQ(state.updates, 0);

    // Only the kept state can end the overlay.
    game->SwitchOverlayState(&other);
    EXPECT_EQ(other.entered, 0);
    EXPECT_EQ(game->GetCurrentState(), &overlay);

    game->SwitchOverlayState(&state);
    EXPECT_EQ(overlay.exited, 1);
    EXPECT_EQ(game->GetCurrentState(), &state);
    EXPECT_EQ(game->GetKeptState(), nullptr);
    EXPECT_EQ(state.entered, 1);
    EXPECT_EQ(state.exited, 0);
    EXPECT_EQ(overlay.entered, 1);
}

// Terminate is called inside the test because the overlay is a local and would be gone by
// TearDown.
TEST_F(GameTest, TerminateExitsTheKeptStateToo) {
    RecordingState overlay;
    game->SwitchOverlayState(&overlay);
    game->Terminate();
    EXPECT_EQ(overlay.exited, 1);
    EXPECT_EQ(state.exited, 1);
    EXPECT_EQ(game->GetButtonFont(), nullptr);
}

TEST_F(GameTest, AHeldStickStepsTheMenuOnceUntilItReturns) {
    input->controllers.resize(1);
    // Moves the stick, lets a frame read it and then asks, so one call stands for one frame of
    // play. Up is negative y.
    const auto up = [&](float y) {
        input->controllers[0].leftStick = KRN::Vector(0, y);
        EXPECT_EQ(Frame(), 0);
        return game->MenuUp();
    };
    EXPECT_TRUE(up(-1.0f));
    EXPECT_FALSE(up(-1.0f));
    // The stick must go beyond 0.8 to count. At -0.9 it is still held from before, -0.8 is back
    // within the limit and allows a new step, and -0.81 makes one.
    EXPECT_FALSE(up(-0.9f));
    EXPECT_FALSE(up(-0.8f));
    EXPECT_TRUE(up(-0.81f));
    EXPECT_FALSE(up(0.0f));

    // The right stick counts as well, in every direction.
    input->controllers[0].rightStick = KRN::Vector(0.9f, 0.9f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(game->MenuRight());
    EXPECT_TRUE(game->MenuDown());
    EXPECT_FALSE(game->MenuLeft());
    input->controllers[0].rightStick = KRN::Vector(-0.9f, 0.0f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(game->MenuLeft());
}

// An operation is true in the frame where its key goes down and false in the next while the key is
// held.
TEST_F(GameTest, MenuOperationsAnswerKeysPadAndButtons) {
    struct Case {
        int key;
        std::function<bool()> operation;
    };
    const Case cases[] = {{KRN::Keys::Up, [this] { return game->MenuUp(); }},
                          {'W', [this] { return game->MenuUp(); }},
                          {KRN::Keys::Down, [this] { return game->MenuDown(); }},
                          {'S', [this] { return game->MenuDown(); }},
                          {KRN::Keys::Left, [this] { return game->MenuLeft(); }},
                          {'A', [this] { return game->MenuLeft(); }},
                          {KRN::Keys::Right, [this] { return game->MenuRight(); }},
                          {'D', [this] { return game->MenuRight(); }},
                          {KRN::Keys::Enter, [this] { return game->MenuConfirm(); }},
                          {KRN::Keys::Escape, [this] { return game->MenuBack(); }}};
    for (const Case& c : cases) {
        input->Press(c.key);
        ASSERT_EQ(Frame(), 0);
        EXPECT_TRUE(c.operation()) << c.key;
        ASSERT_EQ(Frame(), 0);
        EXPECT_FALSE(c.operation()) << c.key << " held";
        // No frame runs between this and the next press, so W goes down in the same frame that
        // sees Up released, and still counts as a new press.
        input->Lift(c.key);
    }
    input->controllers.resize(1);
    // The pad's directions are flags that can be combined, and the two buttons answer confirm and
    // back in the same frame.
    input->controllers[0].dPad = KRN::DPad::Up | KRN::DPad::Left;
    input->controllers[0].buttonsDown = {0, 1};
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(game->MenuUp());
    EXPECT_TRUE(game->MenuLeft());
    EXPECT_FALSE(game->MenuDown());
    EXPECT_TRUE(game->MenuConfirm());
    EXPECT_TRUE(game->MenuBack());
}

// 50 milliseconds move the pulse by 0.1, so it takes ten frames down to 0 and ten more back to 1.
TEST_F(GameTest, PulseSweepsDownAndUpOnceASecond) {
    EXPECT_FLOAT_EQ(game->GetPulse(), 1.0f);
    ASSERT_EQ(Frame(50), 0);
    EXPECT_FLOAT_EQ(game->GetPulse(), 0.9f);
    float lowest = 1.0f;
    for (int i = 1; i < 20; ++i) {
        ASSERT_EQ(Frame(50), 0);
        EXPECT_GE(game->GetPulse(), 0.0f);
        EXPECT_LE(game->GetPulse(), 1.0f);
        lowest = std::min(lowest, game->GetPulse());
        // One frame ran before the loop, so i == 9 is the tenth, at 500 milliseconds. The
        // tolerance allows for rounding in the repeated steps.
        if (i == 9) {
            EXPECT_NEAR(game->GetPulse(), 0.0f, 1e-5);
        }
    }
    EXPECT_EQ(lowest, 0.0f);
    // Slightly more than one step of 0.1, so the pulse may be a frame away from the top.
    EXPECT_NEAR(game->GetPulse(), 1.0f, 0.11f);
}

TEST_F(GameTest, DrawsTheBackdropUnderAndTheCursorOverEachFrame) {
    input->nextMousePosition = KRN::Point(120, 80);
    // Drops what was drawn earlier, so the counts and the first and last calls below belong to a
    // single frame.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    const auto backdrop = graphics->CallsWithTexture("resources/graphics/background.png");
    const auto cursor = graphics->CallsWithTexture("resources\\graphics\\cursorTex.png");
    ASSERT_EQ(backdrop.size(), 1u);
    // On the 800 by 600 screen this is (-920, -480), so the picture begins above and to the left
    // of it.
    EXPECT_EQ(backdrop[0].position, KRN::Point(800 - 1720, 600 - 1080));
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].position, KRN::Point(120, 80));
    // First in the list means drawn beneath the rest, and last means on top.
    EXPECT_EQ(graphics->calls.front().fileName, "resources/graphics/background.png");
    EXPECT_EQ(graphics->calls.back().fileName, "resources\\graphics\\cursorTex.png");
}

TEST_F(GameTest, F1ShowsTheFrameCounter) {
    EXPECT_EQ(Tap(KRN::Keys::F1), 0);
    EXPECT_TRUE(game->GetShowFps());
    // 70 frames of 16 milliseconds come to 1120, so the counter has had more than a full second to
    // measure. Even held to 60 a second, the value stays above 55.
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(Frame(16), 0);
    }
    EXPECT_GT(game->GetFpsValue(), 55);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(16), 0);
    const auto strings = graphics->CallsOf(RecordingGraphicsManager::Kind::String);
    // The recording state writes nothing itself, so the one string drawn is the counter.
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, std::to_string(game->GetFpsValue()));
    EXPECT_EQ(strings[0].position, KRN::Point(0, 0));
    EXPECT_EQ(Tap(KRN::Keys::F1), 0);
    EXPECT_FALSE(game->GetShowFps());
}

// Refuses to start, which lets a test reach the game's path for a failed manager.
class FailingGraphics : public RecordingGraphicsManager {
public:
    bool Initialize(bool) override { return false; }
};

class GameStartTest : public GameHarness {};

TEST_F(GameStartTest, AManagerThatCannotStartFailsInitialize) {
    // Replaces the harness's graphics before the game starts. Initialize is then called directly
    // because its false result is what is being tested, and no state may have been entered.
    graphics = new FailingGraphics();
    KRN::GraphicsManager::SetInstance(graphics);
    EXPECT_FALSE(game->Initialize(800, 600));
    EXPECT_EQ(game->GetCurrentState(), nullptr);
}

}  // namespace
