// What the keyboard, the mouse and controller 0 do in a running game. The open screen takes
// the input first; the pause toggle never fires over the win, lose or save screen.
#include "actors/Player.h"
#include "app/Game.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr int kController = 0;
constexpr int kStatsBackButton = 2;
constexpr int kStartButton = 7;

}  // namespace

bool GameplayState::Input() {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    const float stickY = input->LeftStick(kController).y;
    const float stickYBefore = previousStickY.value_or(stickY);
    previousStickY = stickY;
    if (recruitPromptOpen) {
        return true;
    }

    if (player != nullptr) {
        player->Input();
    }
    SwapWeaponUnderfoot();

    if (paused && statsOpen) {
        return true;
    }

    // In replace mode Escape belongs to the party screen, which leaves it without a change.
    const bool escapeForPartyScreen = partySwitchOpen && partyReplaceMode;
    if (!won && !lost && !saveScreenOpen && !escapeForPartyScreen &&
        (input->WasKeyPressed(KRN::Keys::Escape) || input->WasButtonPressed(kController, kStartButton))) {
        paused = !paused;
        menuCursor = 0;
        if (!paused) {
            inSubmenu = false;
        }
        return true;
    }

    if (statsOpen && !paused &&
        (input->WasKeyPressed(KRN::Keys::Escape) || input->WasButtonPressed(kController, kStatsBackButton))) {
        statsOpen = false;
    }

    if (!won && !lost && paused && !statsOpen && !partySwitchOpen) {
        // A choice that leaves the game ends the input at once: this state has exited.
        RunPauseMenu(stickYBefore);
    }
    return true;
}
