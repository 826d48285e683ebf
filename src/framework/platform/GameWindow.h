#pragma once

#include <SDL.h>

namespace KRN::Platform {

// The one game window, created by the shell and shared by the graphics and input managers
// (a new window may not have the focus yet, so "the active window" is not asked for).
void SetGameWindow(SDL_Window* window);
SDL_Window* GetGameWindow();
bool GameWindowHasFocus();

// How the 800 × 600 picture lies in the window's client area, in the window's own
// coordinates (the ones the mouse reports): client = picture × scale + offset. Offset 0 and
// scale 1 while the window is the picture's size; a full-screen or resized window scales and
// centres it. Set by the graphics manager, read by the input manager to give mouse positions
// in picture pixels.
struct PictureMapping {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    bool operator==(const PictureMapping&) const = default;
};
void SetPictureMapping(const PictureMapping& mapping);
PictureMapping GetPictureMapping();

}  // namespace KRN::Platform
