/*
 * Gives the menu tests a folder with fonts and class statistics, known settings, and helpers that
 * feed input and run frames. SetUp writes the files and resets the options before a test calls
 * StartGame, so the game finds both on its first frame. The input helpers set the state of the
 * simulated devices and then run a frame, since input takes effect only there. The text helpers
 * read back the draw calls that those frames recorded.
 */
#include "MenuFixture.h"

#include <filesystem>

#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"
#include "support/ReadableFonts.h"
#include "support/SaveFixture.h"

namespace MenuTest {

std::string EvenFont(const std::string& page) {
    return TestSupport::EvenFont(page);
}

void MenuFixture::SetUp() {
    GameHarness::SetUp();
    // The options object is a singleton, so values set by an earlier test would otherwise carry
    // over.
    OptionsState* options = OptionsState::GetInstance();
    options->SetMusicVolume(50);
    options->SetSfxVolume(50);
    options->SetFullscreen(false);
    options->SetUnsavedSettings(false);
    WriteFile("resources/graphics/fonts/title.fnt", EvenFont("title_0.png"));
    WriteFile("resources/graphics/fonts/button.fnt", EvenFont("button_0.png"));
    WriteFile("resources/graphics/fonts/font.fnt", EvenFont("font_0.png"));
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(folder / "resources/xml");
    std::filesystem::copy_file(
        std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/xml/CharacterStats.xml",
        folder / "resources/xml/CharacterStats.xml");
}

void MenuFixture::TearDown() {
    // Both objects outlive the test, so full screen or an open second level would leak into the
    // next one.
    OptionsState::GetInstance()->SetFullscreen(false);
    MainMenuState::GetInstance()->SetPlayChoicesShown(false);
    GameHarness::TearDown();
}

void MenuFixture::PauseANewGame() {
    WriteFile("world.xml", TestSupport::SaveFixture().Text());
    StartGame();
    game->SetClassName("Gunslinger");
    game->SetIsLoadingSave(false);
    // Set before the state change, so that gameplay sees the flag when it is entered.
    GameplayState::GetInstance()->SetNewGame(true);
    game->ChangeState(GameplayState::GetInstance());
    pausedCharacter = GameplayState::GetInstance()->GetPlayerCharacter();
    ASSERT_NE(pausedCharacter, nullptr);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    ASSERT_TRUE(GameplayState::GetInstance()->GetPaused());
    MoveMouse(700, 20);
}

void MenuFixture::ExpectBackInThePausedGame() {
    EXPECT_EQ(game->GetCurrentState(), GameplayState::GetInstance());
    EXPECT_EQ(game->GetKeptState(), nullptr);
    EXPECT_TRUE(GameplayState::GetInstance()->GetPaused());
    // Only the address is compared.
    EXPECT_EQ(GameplayState::GetInstance()->GetPlayerCharacter(), pausedCharacter)
        << "the game was entered again";
}

void MenuFixture::MoveMouse(float x, float y) {
    input->nextMousePosition = KRN::Point(x, y);
    ASSERT_EQ(Frame(), 0);
}

void MenuFixture::Click(float x, float y) {
    MoveMouse(x, y);
    input->Press(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    // The release gets a frame of its own: some actions happen on letting go, and a following
    // Click must count as a new press.
    input->Lift(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
}

void MenuFixture::Press(int button) {
    input->controllers.resize(1);
    input->controllers[0].buttonsDown.insert(button);
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].buttonsDown.erase(button);
    ASSERT_EQ(Frame(), 0);
}

void MenuFixture::DrawFrame() {
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
}

std::string MenuFixture::GlyphText(const std::string& page) const {
    return TestSupport::GlyphText(*graphics, page);
}

std::string MenuFixture::StringText() const {
    std::string text;
    for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::String)) {
        // The bar ends each text, so "A" and "B" read as "A|B|".
        text += call.text + "|";
    }
    return text;
}

}  // namespace MenuTest
