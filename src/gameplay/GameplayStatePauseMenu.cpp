// The pause menu over a running game: "Resume", "Instructions", "Options", "Stats", "Exit",
// under the menu backdrop Game draws while the game is paused.
#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/InstructionsState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"

namespace {

// Draws the pause menu and reads its input in one pass per call. RunPauseMenu paints first, then
// lets the pointer, a click, the stick and the keys act in that order on menuCursor, the selection
// they share. Clicks and confirmations both end in the same choose step, which sets the state's
// flags or hands control to another state. The caller supplies the stick's previous height, since
// nothing here remembers it between calls.
constexpr int kController = 0;
constexpr int kConfirmButton = 0;
constexpr int kClickButton = 1;
constexpr float kStickThreshold = 0.8f;

constexpr const char* kItems[GameplayState::kPauseButtonCount] = {"Resume", "Instructions", "Options",
                                                                  "Stats", "Exit"};
// The values index kItems and pauseButtons and match the rows of the hover bands, and kResume and
// kExit are the ends the cursor wraps between, so a new or moved item has to fit all of these.
enum PauseItem { kResume = 0, kInstructions = 1, kOptions = 2, kStats = 3, kExit = 4 };

// The hover bands: the item whose band holds the mouse's y (bounds excluded).
int HoveredItem(float y) {
    for (int item = 0; item < GameplayState::kPauseButtonCount; ++item) {
        // Rows start 100 pixels apart and are live for 60, so item 1 answers to a y between 200
        // and 260, while 270 falls in a gap and gives -1. The pointer's x plays no part.
        const float top = 100.0f * item + 100.0f;
        if (y > top && y < top + 60.0f) {
            return item;
        }
    }
    return -1;
}

}  // namespace

void GameplayState::RenderPauseMenu() {
    Game* game = Game::GetInstance();
    game->GetGraphics()->ResetTransform();
    if (thickFont) {
        thickFont->Draw("Paused", 350, 50, 1.0f, KRN::Colors::White);
        for (int item = 0; item < kPauseButtonCount; ++item) {
            thickFont->Draw(kItems[item], static_cast<int>(pauseButtons[item].left),
                            static_cast<int>(pauseButtons[item].top), 1.0f, KRN::Colors::White);
        }
    }
    if (BitmapFont* title = game->GetTitleFont()) {
        // The pulse scales the marker's alpha: 0.5 gives 127.5, cut to 127.
        const auto alpha = static_cast<uint8_t>(std::trunc(game->GetPulse() * 255.0f));
        title->Draw("I", 270, menuCursor * 100 + 100, 0.8f, KRN::Color(alpha, 255, 255, 255));
    }
}

bool GameplayState::RunPauseMenu(float stickYBefore) {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    RenderPauseMenu();
    inSubmenu = true;

    const KRN::Point mouse = input->MousePosition();
    const int hovered = HoveredItem(mouse.y);
    // Between the bands the cursor stays where the keys or the stick left it.
    if (hovered >= 0) {
        menuCursor = hovered;
    }

    // Chooses an item; true when the choice leaves the game or ends this frame's input.
    auto choose = [&](int item, bool byClick) {
        switch (item) {
            case kResume:
                paused = false;
                inSubmenu = false;
                return false;
            case kExit:
                inSubmenu = false;
                if (!byClick) {
                    MainMenuState::GetInstance()->SetPlayChoicesShown(false);
                }
                paused = false;
                game->ChangeState(MainMenuState::GetInstance());
                return true;
            case kInstructions:
                inSubmenu = true;
                game->SwitchOverlayState(InstructionsState::GetInstance());
                return true;
            case kOptions:
                inSubmenu = true;
                game->SwitchOverlayState(OptionsState::GetInstance());
                return true;
            case kStats:
                statsOpen = true;
                return false;
            default:
                return false;
        }
    };

    if (input->WasKeyPressed(KRN::Keys::LeftMouse) || input->WasButtonPressed(kController, kClickButton)) {
        for (int item = 0; item < kPauseButtonCount; ++item) {
            if (mouse.IsInside(pauseButtons[item])) {
                if (choose(item, true)) {
                    return true;
                }
                break;
            }
        }
    }

    const float stickY = input->LeftStick(kController).y;
    // Only crossing the threshold counts: 0.5 before and 0.9 now moves one item, 0.9 both times
    // moves none, so a stick held down does not race through the menu.
    const bool stickDown = stickY >= kStickThreshold && stickYBefore < kStickThreshold;
    const bool stickUp = stickY <= -kStickThreshold && stickYBefore > -kStickThreshold;
    if (stickDown || input->WasKeyPressed(KRN::Keys::Down) ||
        input->WasDPadPressed(kController, KRN::DPad::Down) || input->WasKeyPressed('S')) {
        menuCursor = menuCursor + 1 > kExit ? kResume : menuCursor + 1;
    }
    if (stickUp || input->WasKeyPressed(KRN::Keys::Up) || input->WasDPadPressed(kController, KRN::DPad::Up) ||
        input->WasKeyPressed('W')) {
        menuCursor = menuCursor - 1 < kResume ? kExit : menuCursor - 1;
    }

    // The left mouse button confirms as well, so a click outside the button rectangles picks the
    // item the cursor is on.
    if (input->WasKeyPressed(KRN::Keys::Enter) || input->WasKeyPressed(KRN::Keys::LeftMouse) ||
        input->WasButtonPressed(kController, kConfirmButton)) {
        return choose(menuCursor, false);
    }
    return false;
}
