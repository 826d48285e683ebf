#pragma once

#include <SDL.h>

namespace KRN::Platform {

// Lets another part of the platform layer see every SDL event the window's pump takes
// (Window.h). Kept apart from Window.h, which the game includes and which names no SDL type.
using EventObserver = void (*)(const SDL_Event& event);
void SetEventObserver(EventObserver observer);

}  // namespace KRN::Platform
