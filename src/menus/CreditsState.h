#pragma once

#include "app/IGameState.h"
#include "framework/Handles.h"

// The credits: one tall picture rising from the bottom of the screen at 50 pixels a second
// over the credits music, without end, until a key, a mouse button or controller 0's B is
// pressed; then the main menu.
class CreditsState : public IGameState {
public:
    static constexpr const char* kPictureFile = "resources/graphics/Credits Screen.png";
    static constexpr const char* kMusicFile = "resources/audio/Background Music/Credits Music.xwm";
    static constexpr float kScrollSpeed = 50.0f;

    static CreditsState* GetInstance();

    void Enter() override;
    void Exit() override;
    // Always true: this screen never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    // The screen y of the picture's top edge.
    float GetScrollY() const { return scrollY; }

private:
    CreditsState() = default;

    float scrollY = 600.0f;
    KRN::TextureHandle creditsTexture;
    KRN::AudioHandle music;
};
