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

    // The end screens answer once they have shown for a while; a choice leaves this state, so
    // nothing after it may run.
    if (lost && IsEndScreenTakingInput() && RunLoseScreen()) {
        return true;
    }
    if (won && IsEndScreenTakingInput() && RunWinScreen()) {
        return true;
    }

    if (player != nullptr) {
        player->Input();
    }

    if (paused && statsOpen) {
        RunStatsScreen();
        return true;
    }

    // While the party screen is up, Escape is its own: it leaves replace mode without a
    // change, and a dead character's party must pick who drives on.
    if (!won && !lost && !saveScreenOpen && !partySwitchOpen &&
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

    if (paused && partySwitchOpen) {
        if (RunPartySwitch()) {
            return true;
        }
    }

    if (!won && !lost && paused && !statsOpen && !partySwitchOpen) {
        // A choice that leaves the game ends the input at once: this state has exited.
        RunPauseMenu(stickYBefore);
    }
    return true;
}
