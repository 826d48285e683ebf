/*
 * Draws a menu of two levels and maps its rows to the screens they open. `playChoicesShown` picks
 * the level and `selectedIndex` the row; both levels count rows by screen position, so one number
 * can stand for two choices. Input updates the row from the pointer, then passes a click to Click
 * and a confirm to Confirm; false, which comes from the "Exit" row, ends the program. Enter resets
 * neither field, so the menu returns as it was left.
 */
#include "menus/MainMenuState.h"

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/AudioManager.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "menus/CreditsState.h"
#include "menus/InstructionsState.h"
#include "menus/LoadGameState.h"
#include "menus/NewGameState.h"
#include "menus/OptionsState.h"

namespace {

constexpr const char* kTitle = "Tarnholm";
constexpr const char* kFirstLevel[5] = {"Play", "Instructions", "Options", "Credits", "Exit"};
// The empty entries keep "Back" at index 4, the place of "Exit" on the first level, so that an
// index still equals the screen row. Render skips them.
constexpr const char* kSecondLevel[5] = {"New Game", "Load Game", nullptr, nullptr, "Back"};
constexpr int kRowX = 50;
constexpr int kFirstRowY = 50;
constexpr int kRowSpacing = 50;
// The rows answer the mouse inside this box (edges excluded).
constexpr float kMouseLeft = 50.0f;
constexpr float kMouseRight = 300.0f;
constexpr float kMouseTop = 50.0f;
constexpr float kMouseBottom = 300.0f;
constexpr int kBackButton = 1;

// Rows of the first level, and of the second level after "Play".
enum Row { kPlayRow = 0, kInstructionsRow = 1, kOptionsRow = 2, kCreditsRow = 3, kExitRow = 4 };
enum PlayRow { kNewGameRow = 0, kLoadGameRow = 1, kBackRow = 4 };

bool InMouseArea(KRN::Point mouse) {
    return kMouseLeft < mouse.x && mouse.x < kMouseRight && kMouseTop < mouse.y && mouse.y < kMouseBottom;
}

}  // namespace

MainMenuState* MainMenuState::GetInstance() {
    static MainMenuState instance;
    return &instance;
}

void MainMenuState::Enter() {
    // The saved options come first, because the volume set below is read from OptionsState.
    ApplySavedOptions();
    Game* game = Game::GetInstance();
    game->PlayMusic(game->GetMainMenuMusic(), false);
    if (KRN::AudioManager* audio = game->GetAudio()) {
        audio->SetMasterVolume(KRN::AudioGroup::Music, OptionsState::GetInstance()->GetMusicVolume());
    }
}

void MainMenuState::ApplySavedOptions() {
    (void)OptionsState::GetInstance()->LoadSaved();
}

void MainMenuState::Exit() {}

void MainMenuState::Update(float) {}

bool MainMenuState::Input() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();

    // Closes the second level without returning, so the rest of this frame's input is read against
    // the first level.
    if ((input->WasKeyPressed(KRN::Keys::Escape) || input->WasButtonPressed(0, kBackButton)) &&
        playChoicesShown) {
        playChoicesShown = false;
    }

    const KRN::Point mouse = input->MousePosition();
    if (InMouseArea(mouse) && input->MouseMovement() != KRN::ZeroVector) {
        // A pointer at y 120 gives 120 / 50 = 2, less 1 is row 1. The box excludes 300, which
        // would give row 5.
        const int row = static_cast<int>(mouse.y / kRowSpacing) - 1;
        // Rows 2 and 3 are blank on the second level: the pointer passes over them and the old row
        // stays highlighted.
        if (!playChoicesShown || (row != kOptionsRow && row != kCreditsRow)) {
            selectedIndex = row;
        }
    }

    if (input->WasKeyPressed(KRN::Keys::LeftMouse) && InMouseArea(mouse)) {
        bool handled = false;
        const bool keepRunning = Click(handled);
        if (handled) {
            return keepRunning;
        }
    }

    if (game->MenuDown()) {
        ++selectedIndex;
        if (!playChoicesShown) {
            if (selectedIndex > 4) {
                selectedIndex = 0;
            }
        } else {
            // Down from row 1 gives 2, which jumps over the blank rows to "Back" at 4; from 4 it
            // becomes 5 and wraps to 0.
            if (selectedIndex > 3) {
                selectedIndex = 0;
            }
            if (selectedIndex == 2) {
                selectedIndex = 4;
            }
        }
    } else if (game->MenuUp()) {
        --selectedIndex;
        if (selectedIndex < 0) {
            selectedIndex = 4;
        }
        // Up from "Back" gives 3, a blank row, so it goes on to "Load Game" at 1.
        if (playChoicesShown && (selectedIndex == 2 || selectedIndex == 3)) {
            selectedIndex = 1;
        }
    }

    if (game->MenuConfirm()) {
        bool handled = false;
        const bool keepRunning = Confirm(handled);
        if (handled) {
            return keepRunning;
        }
    }
    return true;
}

// Acts on the highlighted row, not on the pointer's position. `handled` must come in false: it is
// set where this frame's input is finished and left alone otherwise, as when "Play" only opens the
// second level. The result is what Input returns once `handled` is true.
bool MainMenuState::Click(bool& handled) {
    if (!playChoicesShown) {
        switch (selectedIndex) {
            case kPlayRow:
                playChoicesShown = true;
                return true;
            case kInstructionsRow:
                handled = true;
                Game::GetInstance()->ChangeState(InstructionsState::GetInstance());
                return true;
            case kOptionsRow:
                handled = true;
                Game::GetInstance()->ChangeState(OptionsState::GetInstance());
                return true;
            case kCreditsRow:
                handled = true;
                Game::GetInstance()->ChangeState(CreditsState::GetInstance());
                return true;
            case kExitRow:
                handled = true;
                return false;
            default:
                return true;
        }
    }
    switch (selectedIndex) {
        case kNewGameRow:
            // Closed here so that the menu comes back on its first level.
            playChoicesShown = false;
            Game::GetInstance()->ChangeState(NewGameState::GetInstance());
            handled = true;
            return true;
        case kLoadGameRow:
            // The second level stays shown for when the menu comes back.
            handled = true;
            Game::GetInstance()->ChangeState(LoadGameState::GetInstance());
            return true;
        case kBackRow:
            playChoicesShown = false;
            handled = true;
            return true;
        default:
            return true;
    }
}

// Unlike Click, this counts as handled on all five rows, the blank ones included, and puts the
// highlight back on row 0 when it opens another screen. The cases carry mostly first-level names
// but serve both levels: row 1 is "Instructions" or "Load Game".
bool MainMenuState::Confirm(bool& handled) {
    handled = true;
    switch (selectedIndex) {
        case kPlayRow:
            if (!playChoicesShown) {
                playChoicesShown = true;
            } else {
                selectedIndex = 0;
                Game::GetInstance()->ChangeState(NewGameState::GetInstance());
            }
            return true;
        case kInstructionsRow:
            selectedIndex = 0;
            if (playChoicesShown) {
                Game::GetInstance()->ChangeState(LoadGameState::GetInstance());
            } else {
                Game::GetInstance()->ChangeState(InstructionsState::GetInstance());
            }
            return true;
        case kOptionsRow:
            if (!playChoicesShown) {
                selectedIndex = 0;
                Game::GetInstance()->ChangeState(OptionsState::GetInstance());
            }
            return true;
        case kCreditsRow:
            if (!playChoicesShown) {
                selectedIndex = 0;
                Game::GetInstance()->ChangeState(CreditsState::GetInstance());
            }
            return true;
        // Row 4 is "Exit" on the first level, where false ends the program, and "Back" on the
        // second.
        case kBackRow:
            if (!playChoicesShown) {
                return false;
            }
            playChoicesShown = false;
            selectedIndex = 0;
            return true;
        default:
            handled = false;
            return true;
    }
}

void MainMenuState::Render() {
    Game* game = Game::GetInstance();
    BitmapFont* titleFont = game->GetTitleFont();
    BitmapFont* buttonFont = game->GetButtonFont();
    if (titleFont != nullptr) {
        titleFont->Draw(kTitle, game->GetScreenWidth() - 200, 50, 1.0f, KRN::Colors::White);
    }
    if (buttonFont != nullptr) {
        const char* const* rows = playChoicesShown ? kSecondLevel : kFirstLevel;
        for (int row = 0; row < 5; ++row) {
            if (rows[row] != nullptr) {
                buttonFont->Draw(rows[row], kRowX, kFirstRowY + row * kRowSpacing, 1.0f, KRN::Colors::White);
            }
        }
    }
    if (titleFont != nullptr) {
        const auto alpha = static_cast<uint8_t>(game->GetPulse() * 255.0f);
        // Three pixels above the row's label: row 2 gives 2 * 50 + 47 = 147, beside a label at
        // 150.
        titleFont->Draw("I", 40, selectedIndex * 50 + 47, 0.8f, KRN::Color(alpha, 255, 255, 255));
    }
}
