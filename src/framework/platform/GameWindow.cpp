#include "framework/platform/GameWindow.h"

namespace KRN::Platform {

namespace {
SDL_Window* gameWindow = nullptr;
int pictureOffsetX = 0;
int pictureOffsetY = 0;
}  // namespace

void SetGameWindow(SDL_Window* window) { gameWindow = window; }

SDL_Window* GetGameWindow() { return gameWindow; }

bool GameWindowHasFocus() {
    return gameWindow != nullptr && (SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SetPictureOffset(int x, int y) {
    pictureOffsetX = x;
    pictureOffsetY = y;
}

void GetPictureOffset(int& x, int& y) {
    x = pictureOffsetX;
    y = pictureOffsetY;
}

}  // namespace KRN::Platform
