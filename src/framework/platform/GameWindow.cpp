/*
 * Holds the window pointer and the picture mapping that other code sets and reads. The window is
 * only borrowed: nothing here creates or destroys it, and without one the focus test is false.
 */
#include "framework/platform/GameWindow.h"

namespace KRN::Platform {

namespace {
SDL_Window* gameWindow = nullptr;
PictureMapping pictureMapping;
}  // namespace

void SetGameWindow(SDL_Window* window) {
    gameWindow = window;
}

SDL_Window* GetGameWindow() {
    return gameWindow;
}

bool GameWindowHasFocus() {
    return gameWindow != nullptr && (SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SetPictureMapping(const PictureMapping& mapping) {
    pictureMapping = mapping;
}

PictureMapping GetPictureMapping() {
    return pictureMapping;
}

}  // namespace KRN::Platform
