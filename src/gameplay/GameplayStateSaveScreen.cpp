// The save point's screen over the frozen game, and the word that a save was written.
#include "actors/DevConsole.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr const char* kSavedText = "Game saved";
// How long the word shows after the screen closed on a save.
constexpr float kSavedNoticeSeconds = 2.5f;
constexpr float kNoticeHalfWidth = 100.0f;
constexpr float kNoticeTop = 160.0f;
constexpr float kNoticeBottom = 200.0f;
constexpr int kNoticeTextTop = 170;
constexpr KRN::Color kNoticeFill(120, 0, 0, 0);
constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr unsigned kNoticeBorder = 3;

}  // namespace

void GameplayState::OpenSaveScreen() {
    if (saveScreenOpen) {
        return;
    }
    saveScreen.BuildSaveList();
    saveScreenOpen = true;
    savedNoticeTimer = -1.0f;
}

void GameplayState::RunSaveScreen() {
    // While the console is open, it alone reads the keys.
    if (DevConsole::GetInstance()->IsOpen()) {
        saveScreen.HoldInput();
    }
    const SaveScreen::Outcome outcome = saveScreen.Run(
        [this](const std::string& name) { return SaveGame(name); }, nextTexture, previousTexture,
        [this](const std::string& className) { return GetPortraitByClassName(className); });
    if (outcome == SaveScreen::Outcome::kClosed) {
        saveScreenOpen = false;
    } else if (outcome == SaveScreen::Outcome::kSaved) {
        saveScreenOpen = false;
        savedNoticeTimer = 0.0f;
    }
}

void GameplayState::RenderSavedNotice() {
    if (savedNoticeTimer < 0.0f || savedNoticeTimer > kSavedNoticeSeconds || thickFont == nullptr) {
        return;
    }
    const int width = Game::GetInstance()->GetScreenWidth();
    const float middle = static_cast<float>(width / 2);
    KRN::GraphicsManager::GetInstance()->DrawRectangle(
        KRN::Rectangle(middle - kNoticeHalfWidth, kNoticeTop, middle + kNoticeHalfWidth, kNoticeBottom),
        kNoticeFill, kClear, kNoticeBorder, 0.0f);
    const int textWidth = static_cast<int>(thickFont->Measure(kSavedText));
    thickFont->Draw(kSavedText, width / 2 - textWidth / 2, kNoticeTextTop, 1.0f, KRN::Colors::White);
}
