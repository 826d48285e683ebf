#pragma once

#include "app/IGameState.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

// Two prepared pages, the controls and then the character classes, with a pair of buttons
// at the bottom. Opened from the main menu or over a paused game, which changes the buttons:
// from the menu page 1 has "Back" and "Next" and page 2 "Back" and "Play" (to the menu's
// New Game / Load Game); over a game page 1 has only "Next" and page 2 "Back" and "Resume".
class InstructionsState : public IGameState {
public:
    static constexpr const char* kControlsFile = "resources/graphics/Tarnholm PC Controls Screen.png";
    static constexpr const char* kClassesFile = "resources/graphics/Tarnholm Character Classes Screen.png";

    static InstructionsState* GetInstance();

    void Enter() override;
    void Exit() override;
    // Always true: this screen never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    bool GetClassesPageShown() const { return classesPageShown; }
    // 0 the left button, 1 the right one.
    int GetSelectedIndex() const { return selectedIndex; }

private:
    InstructionsState() = default;

    // Over a paused game (the pause menu's flag, read afresh at every use).
    static bool OpenedFromPauseMenu();
    // What the buttons do by the page and where the screen was opened from; a button that
    // leaves the screen sets `left`.
    void LeftButton();
    void RightButton();
    void ShowControlsPage();

    bool classesPageShown = false;
    int selectedIndex = 0;
    KRN::Rectangle leftButtonArea;
    KRN::Rectangle rightButtonArea;
    KRN::TextureHandle controlsTexture;
    KRN::TextureHandle classesTexture;
    // Set when a button left the screen this frame: the rest of the input is not read.
    bool left = false;
};
