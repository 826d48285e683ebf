#pragma once

#include <string>

#include "app/IGameState.h"

// The first screen: "Play", "Instructions", "Options", "Credits", "Exit" over the menu
// backdrop; "Play" swaps the column for "New Game", "Load Game", "Back". Driven by keyboard,
// mouse and controller 0 alike. Entering it applies the saved options.
class MainMenuState : public IGameState {
public:
    static MainMenuState* GetInstance();

    void Enter() override;
    void Exit() override;
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    int GetSelectedIndex() const { return selectedIndex; }
    bool GetPlayChoicesShown() const { return playChoicesShown; }
    // Leaving a game by the keyboard or controller brings the menu back on its first level.
    void SetPlayChoicesShown(bool shown) { playChoicesShown = shown; }

private:
    MainMenuState() = default;

    void ApplySavedOptions();
    // Acts on the selected row when it is clicked; false quits the program.
    bool Click(bool& handled);
    // Acts on the selected row when it is confirmed; false quits the program.
    bool Confirm(bool& handled);

    int selectedIndex = 0;
    bool playChoicesShown = false;
};
