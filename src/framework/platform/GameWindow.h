#pragma once

#include <SDL.h>

namespace KRN::Platform {

// The one game window, created by the shell and shared by the graphics and input managers
// (a new window may not have the focus yet, so "the active window" is not asked for).
void SetGameWindow(SDL_Window* window);
SDL_Window* GetGameWindow();
bool GameWindowHasFocus();

// Where the 800 × 600 picture's top-left corner sits inside the window's client area: the
// letterbox margins while a larger full-screen mode is in use, (0, 0) otherwise. Set by the
// graphics manager, read by the input manager to give mouse positions in picture pixels.
void SetPictureOffset(int x, int y);
void GetPictureOffset(int& x, int& y);

}  // namespace KRN::Platform
