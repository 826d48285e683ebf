#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/CreditsState.h"
#include "menus/InstructionsState.h"
#include "menus/MainMenuState.h"

namespace {

using TestSupport::RecordingGraphicsManager;

class InstructionsTest : public MenuTest::MenuFixture {
protected:
    static InstructionsState* Screen() { return InstructionsState::GetInstance(); }
    // The instructions from the main menu's "Instructions" row.
    void OpenFromMainMenu() {
        StartGame();
        MainMenuState* menu = MainMenuState::GetInstance();
        menu->SetPlayChoicesShown(false);
        for (int i = 0; i < 5 && menu->GetSelectedIndex() != 1; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
        ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        ASSERT_EQ(game->GetCurrentState(), Screen());
        MoveMouse(700, 100);
    }
    // The instructions from the pause menu over a running game.
    void OpenOverAGame() {
        PauseANewGame();
        ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        ASSERT_EQ(game->GetCurrentState(), Screen());
        ASSERT_EQ(game->GetKeptState(), GameplayState::GetInstance());
        MoveMouse(700, 100);
    }
    // The page picture and the button labels of the frame just drawn.
    std::string Page() const {
        const auto textures = graphics->CallsOf(RecordingGraphicsManager::Kind::Texture);
        for (const auto& call : textures) {
            if (call.fileName == InstructionsState::kControlsFile) {
                return "controls";
            }
            if (call.fileName == InstructionsState::kClassesFile) {
                return "classes";
            }
        }
        return "none";
    }
    // The marker's x: 190 beside the left button, 490 beside the right one.
    float MarkerX() const {
        float x = -1;
        for (const auto& call : graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection)) {
            if (call.fileName == "resources\\graphics\\fonts\\title_0.png") {
                x = call.position.x;
            }
        }
        return x;
    }
};

TEST_F(InstructionsTest, FromTheMainMenuBackNextBackAndPlay) {
    OpenFromMainMenu();
    DrawFrame();
    EXPECT_EQ(Page(), "controls");
    EXPECT_EQ(ButtonText(), "BackNext");
    EXPECT_EQ(MarkerX(), 190.0f);
    EXPECT_EQ(Screen()->GetSelectedIndex(), 0);

    // Back on page 1 goes to the menu; the menu row opens it again on page 1.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(game->GetCurrentState(), Screen());

    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    DrawFrame();
    EXPECT_EQ(Page(), "classes");
    EXPECT_EQ(ButtonText(), "BackPlay");
    // Escape goes back a page, then to the menu.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(Screen()->GetClassesPageShown());
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());

    // "Play" opens the menu on New Game / Load Game.
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    Click(520, 570);
    EXPECT_TRUE(Screen()->GetClassesPageShown());
    Click(520, 570);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_TRUE(MainMenuState::GetInstance()->GetPlayChoicesShown());
}

TEST_F(InstructionsTest, TheMouseHighlightsAndClicksTheButtons) {
    OpenFromMainMenu();
    MoveMouse(520, 570);
    EXPECT_EQ(Screen()->GetSelectedIndex(), 1);
    MoveMouse(220, 570);
    EXPECT_EQ(Screen()->GetSelectedIndex(), 0);
    Click(520, 570);
    ASSERT_TRUE(Screen()->GetClassesPageShown());
    Click(220, 570);
    EXPECT_FALSE(Screen()->GetClassesPageShown());
    Click(220, 570);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
}

TEST_F(InstructionsTest, OverAGamePageOneHasOnlyNextAndResumeReturnsToThePausedGame) {
    OpenOverAGame();
    DrawFrame();
    EXPECT_EQ(Page(), "controls");
    EXPECT_EQ(ButtonText(), "Next");
    EXPECT_EQ(MarkerX(), 490.0f);
    // Left, Right and Escape do nothing on page 1.
    for (int key : {KRN::Keys::Left, KRN::Keys::Right, KRN::Keys::Escape}) {
        ASSERT_EQ(Tap(key), 0);
        EXPECT_EQ(Screen()->GetSelectedIndex(), 1) << key;
        EXPECT_EQ(game->GetCurrentState(), Screen()) << key;
    }
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    DrawFrame();
    EXPECT_EQ(Page(), "classes");
    EXPECT_EQ(ButtonText(), "BackResume");

    // Back (by Escape, and by the button) returns to page 1 with the marker on Next.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(Screen()->GetClassesPageShown());
    EXPECT_EQ(Screen()->GetSelectedIndex(), 1);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Left), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Screen()->GetClassesPageShown());
    EXPECT_EQ(Screen()->GetSelectedIndex(), 1);

    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ExpectBackInThePausedGame();

    // By a click on the pause menu's item, and back by clicks.
    Click(320, 230);
    ASSERT_EQ(game->GetCurrentState(), Screen());
    Click(520, 570);
    Click(520, 570);
    ExpectBackInThePausedGame();
}

class CreditsTest : public MenuTest::MenuFixture {
protected:
    static CreditsState* Screen() { return CreditsState::GetInstance(); }
    void Open() {
        StartGame();
        MainMenuState* menu = MainMenuState::GetInstance();
        for (int i = 0; i < 5 && menu->GetSelectedIndex() != 3; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
        // Held over into the credits: Enter must be pressed anew to leave them.
        input->Press(KRN::Keys::Enter);
        ASSERT_EQ(Frame(), 0);
        ASSERT_EQ(game->GetCurrentState(), Screen());
    }
};

TEST_F(CreditsTest, ThePictureRisesFiftyPixelsASecondOverTheCreditsMusic) {
    Open();
    EXPECT_EQ(game->GetCurrentMusic(), game->GetCreditsMusic());
    EXPECT_EQ(audio->ReferenceCount(CreditsState::kMusicFile), 2) << "Game's and the screen's";
    // The frame that opened the screen already moved it by its elapsed time.
    const float start = Screen()->GetScrollY();
    EXPECT_NEAR(start, 600.0f - 50.0f * 0.016f, 0.001f);
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_EQ(Frame(50), 0);
    }
    EXPECT_NEAR(Screen()->GetScrollY(), start - 100.0f, 0.01f) << "two seconds later";
    DrawFrame();
    const auto picture = graphics->CallsWithTexture(CreditsState::kPictureFile);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].position.x, -50.0f);
    EXPECT_EQ(picture[0].scale.height, 0.8f);

    // No end of their own: still there long after the picture has gone.
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(Frame(75), 0);
    }
    EXPECT_EQ(game->GetCurrentState(), Screen());
}

TEST_F(CreditsTest, OnlyANewPressLeaves) {
    Open();
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(game->GetCurrentState(), Screen()) << "a held key does not leave";
    input->Lift(KRN::Keys::Enter);
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Tap(KRN::Keys::LeftMouse), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_EQ(game->GetCurrentMusic(), game->GetMainMenuMusic());
    EXPECT_EQ(audio->ReferenceCount(CreditsState::kMusicFile), 1);
    EXPECT_EQ(graphics->ReferenceCount(CreditsState::kPictureFile), 0);

    // Controller B, and any key. Confirming a row puts the menu's marker back on "Play".
    EXPECT_EQ(MainMenuState::GetInstance()->GetSelectedIndex(), 0);
    Click(100, 210);
    ASSERT_EQ(game->GetCurrentState(), Screen());
    Press(1);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    Click(100, 210);
    ASSERT_EQ(game->GetCurrentState(), Screen());
    ASSERT_EQ(Tap('Q'), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
}

}  // namespace
