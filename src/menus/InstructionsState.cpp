/*
 * Shows two instruction pages and turns the player's input into page turns or a change of state.
 * Clicks, confirm and back all end in LeftButton or RightButton, which decide by classesPageShown
 * and by the gameplay state's submenu flag what the press means. A button that leaves the screen
 * raises `left`, and Input stops reading once a click or a confirm has done so. Enter loads both
 * page textures and Exit unloads them, so the two calls must stay paired.
 */
#include "menus/InstructionsState.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr int kController = 0;
constexpr int kBackButton = 1;
constexpr int kLeft = 0;
constexpr int kRight = 1;

}  // namespace

InstructionsState* InstructionsState::GetInstance() {
    static InstructionsState instance;
    return &instance;
}

bool InstructionsState::OpenedFromPauseMenu() {
    return GameplayState::GetInstance()->GetInSubmenu();
}

void InstructionsState::Enter() {
    classesPageShown = false;
    // Over a game page 1 has only its right button: the marker starts there.
    selectedIndex = OpenedFromPauseMenu() ? kRight : kLeft;
    // The areas serve for the hit tests and, through their left and top, as the label positions in
    // Render. They do not overlap (370 against 500), so one click reaches one button at most.
    leftButtonArea = KRN::Rectangle(200, 550, 370, 600);
    rightButtonArea = KRN::Rectangle(500, 550, 670, 600);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    controlsTexture = graphics->LoadTexture(kControlsFile, kNoColorKey);
    classesTexture = graphics->LoadTexture(kClassesFile, kNoColorKey);
}

void InstructionsState::Exit() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    graphics->UnloadTexture(controlsTexture);
    graphics->UnloadTexture(classesTexture);
}

void InstructionsState::Update(float) {}

void InstructionsState::ShowControlsPage() {
    classesPageShown = false;
    if (OpenedFromPauseMenu()) {
        selectedIndex = kRight;
    }
}

// One step back: page 2 returns to page 1, and page 1 to the main menu. Page 1 over a paused game
// has no step back, so nothing happens there and `left` stays false.
void InstructionsState::LeftButton() {
    if (classesPageShown) {
        ShowControlsPage();
    } else if (!OpenedFromPauseMenu()) {
        left = true;
        Game::GetInstance()->ChangeState(MainMenuState::GetInstance());
    }
}

// Page 1 only turns the page; returning before `left` is set lets Input go on reading this frame's
// input on page 2.
void InstructionsState::RightButton() {
    if (!classesPageShown) {
        classesPageShown = true;
        return;
    }
    left = true;
    if (OpenedFromPauseMenu()) {
        // Back to the paused game as it was: it is not entered again.
        Game::GetInstance()->SwitchOverlayState(GameplayState::GetInstance());
    } else {
        // "Play": the menu opens on New Game / Load Game.
        MainMenuState::GetInstance()->SetPlayChoicesShown(true);
        // The choice set above survives the change, because MainMenuState::Enter does not reset
        // it.
        Game::GetInstance()->ChangeState(MainMenuState::GetInstance());
    }
}

bool InstructionsState::Input() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    // Cleared on each call, since the singleton keeps its fields between visits and an old true
    // would end the input early.
    left = false;

    const KRN::Point mouse = input->MousePosition();
    // The pointer moves the marker only while it moves itself, so a mouse at rest over a button
    // does not undo a choice made with the keys.
    const bool moved = input->MouseMovement() != KRN::ZeroVector;
    if (mouse.IsInside(rightButtonArea) && moved) {
        selectedIndex = kRight;
    } else if (mouse.IsInside(leftButtonArea) && moved) {
        selectedIndex = kLeft;
    }

    if (input->WasKeyPressed(KRN::Keys::LeftMouse)) {
        if (mouse.IsInside(rightButtonArea)) {
            RightButton();
            if (left) {
                return true;
            }
        }
        if (mouse.IsInside(leftButtonArea) || input->WasButtonPressed(kController, kBackButton)) {
            LeftButton();
            if (left) {
                return true;
            }
        }
    }

    // Over a game page 1 has one button only.
    const bool oneButton = !classesPageShown && OpenedFromPauseMenu();
    if (game->MenuRight()) {
        if (!oneButton) {
            selectedIndex = selectedIndex == kRight ? kLeft : kRight;
        }
    } else if (game->MenuLeft()) {
        if (!oneButton) {
            selectedIndex = selectedIndex == kLeft ? kRight : kLeft;
        }
    }

    if (game->MenuConfirm()) {
        if (selectedIndex == kLeft) {
            LeftButton();
        } else {
            RightButton();
        }
        if (left) {
            return true;
        }
    }

    if (game->MenuBack()) {
        LeftButton();
    }
    return true;
}

void InstructionsState::Render() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager::GetInstance()->DrawTexture(classesPageShown ? classesTexture : controlsTexture,
                                                     KRN::Point(0, 0), 0.0f, KRN::Vector(),
                                                     KRN::Colors::White, KRN::Size(1.0f, 1.0f));
    const bool fromPause = OpenedFromPauseMenu();
    if (BitmapFont* buttonFont = game->GetButtonFont()) {
        const char* leftLabel = classesPageShown ? "Back" : (fromPause ? nullptr : "Back");
        const char* rightLabel = !classesPageShown ? "Next" : (fromPause ? "Resume" : "Play");
        if (leftLabel != nullptr) {
            buttonFont->Draw(leftLabel, static_cast<int>(leftButtonArea.left),
                             static_cast<int>(leftButtonArea.top), 1.0f, KRN::Colors::White);
        }
        buttonFont->Draw(rightLabel, static_cast<int>(rightButtonArea.left),
                         static_cast<int>(rightButtonArea.top), 1.0f, KRN::Colors::White);
    }
    if (BitmapFont* title = game->GetTitleFont()) {
        const KRN::Color marker(static_cast<uint8_t>(std::trunc(game->GetPulse() * 255.0f)), 255, 255, 255);
        // Ten pixels left of the marked button and three above its top: x is 190 for the left area
        // at 200, and 190 + 300 = 490 for the right one at 500.
        title->Draw("I", 190 + 300 * selectedIndex, 547, 0.8f, marker);
    }
}
