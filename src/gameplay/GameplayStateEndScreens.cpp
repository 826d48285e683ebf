// The screens that end a game: "You Lose" when the driven character dies with nobody left to
// take over, with "Load Game" and "Main Menu"; "You Win!" once every objective is done, which
// leads to the credits. Each plays one of its two sounds when it first shows and takes input
// only after three seconds, so a key pressed in the heat of the fight does not skip it.
#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/AudioManager.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/World.h"
#include "menus/CreditsState.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"

namespace {

constexpr int kController = 0;
constexpr int kConfirmButton = 0;
constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr KRN::Color kEndOverlayFill(180, 0, 0, 0);
constexpr unsigned kOverlayBorder = 3;
// Input is read from this many seconds on; the lose screen's menu shows just after.
constexpr float kEndScreenInputSeconds = 3.0f;
// Six times in ten the second of the two sounds plays.
constexpr int kSecondSoundChances = 6;

enum LoseItem { kLoadGame = 0, kMainMenu = 1 };
const KRN::Rectangle kLoadGameArea(330, 250, 500, 300);
const KRN::Rectangle kMainMenuArea(330, 350, 500, 400);

void PlayOnce(KRN::AudioHandle sound) {
    if (sound.IsValid()) {
        KRN::AudioManager::GetInstance()->PlayAudio(sound, false);
    }
}

}  // namespace

void GameplayState::PlayEndScreenSound(KRN::AudioHandle first, KRN::AudioHandle second) {
    // Once, on the first frame the screen shows.
    if (endScreenSoundPlayed) {
        return;
    }
    endScreenSoundPlayed = true;
    const int roll = KRN::Random::Next() % 10;
    PlayOnce(roll < kSecondSoundChances ? second : first);
}

void GameplayState::RenderEndOverlay() {
    const Game* game = Game::GetInstance();
    KRN::GraphicsManager::GetInstance()->DrawRectangle(
        KRN::Rectangle(0.0f, 0.0f, static_cast<float>(game->GetScreenWidth()),
                       static_cast<float>(game->GetScreenHeight())),
        kEndOverlayFill, kClear, kOverlayBorder, 0.0f);
}

void GameplayState::RenderLoseScreen() {
    PlayEndScreenSound(GetSound(GameSound::Loss), GetSound(GameSound::Loss2));
    RenderEndOverlay();
    Game* game = Game::GetInstance();
    if (BitmapFont* font = game->GetThickFont()) {
        font->Draw("You Lose", 350, 50, 3.0f, KRN::Colors::White);
    }
    if (endScreenTimer <= kEndScreenInputSeconds) {
        return;
    }
    if (BitmapFont* title = game->GetTitleFont()) {
        const auto alpha = static_cast<uint8_t>(std::trunc(game->GetPulse() * 255.0f));
        title->Draw("I", 340, menuCursor * 100 + 240, 0.8f, KRN::Color(alpha, 255, 255, 255));
    }
    if (thickFont != nullptr) {
        thickFont->Draw("Load Game", 350, 250, 1.0f, KRN::Colors::White);
        thickFont->Draw("Main Menu", 350, 350, 1.0f, KRN::Colors::White);
    }
}

bool GameplayState::RunLoseScreen() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    if (input->WasKeyPressed(KRN::Keys::Down) || input->WasDPadPressed(kController, KRN::DPad::Down) ||
        input->WasKeyPressed('S')) {
        menuCursor = menuCursor + 1 > kMainMenu ? kLoadGame : menuCursor + 1;
    } else if (input->WasKeyPressed(KRN::Keys::Up) || input->WasDPadPressed(kController, KRN::DPad::Up) ||
               input->WasKeyPressed('W')) {
        menuCursor = menuCursor - 1 < kLoadGame ? kMainMenu : menuCursor - 1;
    }

    // Each choice leaves this state at once: nothing of the game may be touched after it.
    if (input->WasKeyPressed(KRN::Keys::Enter) || input->WasButtonPressed(kController, kConfirmButton)) {
        if (menuCursor == kLoadGame) {
            game->ChangeState(LoadGameState::GetInstance());
        } else {
            game->ChangeState(MainMenuState::GetInstance());
        }
        return true;
    }
    if (input->IsKeyHeld(KRN::Keys::LeftMouse)) {
        const KRN::Point mouse = input->MousePosition();
        if (mouse.IsInside(kLoadGameArea)) {
            game->ChangeState(LoadGameState::GetInstance());
        } else if (mouse.IsInside(kMainMenuArea)) {
            game->ChangeState(MainMenuState::GetInstance());
        }
        return true;
    }
    return false;
}

void GameplayState::RenderWinScreen() {
    PlayEndScreenSound(GetSound(GameSound::Win), GetSound(GameSound::Win2));
    won = true;
    RenderEndOverlay();
    if (BitmapFont* font = Game::GetInstance()->GetThickFont()) {
        font->Draw("You Win!", 350, 50, 1.0f, KRN::Colors::White);
    }
    if (endScreenTimer > kEndScreenInputSeconds) {
        KRN::GraphicsManager::GetInstance()->DrawString("Press any Button to Continue...",
                                                        KRN::Point(150, 300), KRN::Colors::White, 0.0f);
    }
}

bool GameplayState::RunWinScreen() {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (!input->WasAnyKeyPressed() && !input->WasButtonPressed(kController, kConfirmButton)) {
        return false;
    }
    Game::GetInstance()->ChangeState(CreditsState::GetInstance());
    return true;
}

bool GameplayState::AllObjectivesDone() const {
    // A world without objectives has nothing to win.
    return world != nullptr && ObjectiveTracker::GetInstance()->IsComplete();
}

bool GameplayState::IsEndScreenTakingInput() const {
    return endScreenTimer >= kEndScreenInputSeconds;
}
