#include "MenuFixture.h"

#include <filesystem>

#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"
#include "support/SaveFixture.h"

namespace MenuTest {

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 10;
constexpr int kGlyphsPerRow = 16;

}  // namespace

std::string EvenFont(const std::string& page) {
    std::string xml = "<?xml version=\"1.0\"?>\n<font><info size=\"30\"/><pages><page id=\"0\" file=\"" +
                      page + "\"/></pages><chars>";
    for (int c = 33; c < 127; ++c) {
        xml += "<char id=\"" + std::to_string(c) + "\" x=\"" +
               std::to_string((c % kGlyphsPerRow) * kGlyphWidth) + "\" y=\"" +
               std::to_string((c / kGlyphsPerRow) * kGlyphHeight) +
               "\" width=\"8\" height=\"10\" yoffset=\"0\"/>";
    }
    return xml + "</chars></font>";
}

void MenuFixture::SetUp() {
    GameHarness::SetUp();
    OptionsState* options = OptionsState::GetInstance();
    options->SetMusicVolume(50);
    options->SetSfxVolume(50);
    options->SetFullscreen(false);
    options->SetUnsavedSettings(false);
    WriteFile("resources/graphics/fonts/title.fnt", EvenFont("title_0.png"));
    WriteFile("resources/graphics/fonts/button.fnt", EvenFont("button_0.png"));
    WriteFile("resources/graphics/fonts/font.fnt", EvenFont("font_0.png"));
    std::filesystem::create_directories(folder / "resources/xml");
    std::filesystem::copy_file(
        std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/xml/CharacterStats.xml",
        folder / "resources/xml/CharacterStats.xml");
}

void MenuFixture::TearDown() {
    OptionsState::GetInstance()->SetFullscreen(false);
    MainMenuState::GetInstance()->SetPlayChoicesShown(false);
    GameHarness::TearDown();
}

void MenuFixture::PauseANewGame() {
    WriteFile("world.xml", TestSupport::SaveFixture().Text());
    StartGame();
    game->SetClassName("Gunslinger");
    game->SetIsLoadingSave(false);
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
    std::string text;
    for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::TextureSection)) {
        if (call.fileName == "resources\\graphics\\fonts\\" + page) {
            const int column = static_cast<int>(call.section.left) / kGlyphWidth;
            const int row = static_cast<int>(call.section.top) / kGlyphHeight;
            text += static_cast<char>(row * kGlyphsPerRow + column);
        }
    }
    return text;
}

std::string MenuFixture::StringText() const {
    std::string text;
    for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::String)) {
        text += call.text + "|";
    }
    return text;
}

}  // namespace MenuTest
