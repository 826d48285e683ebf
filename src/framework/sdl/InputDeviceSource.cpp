/*
 * Turns SDL's events and polled state into keyboard and mouse snapshots. The event watch latches
 * key presses, button presses and typed characters as SDL delivers them; Read then pumps events,
 * polls the current state, merges the latches in and empties them, so a latched event counts for
 * one reading. latchLock guards what the two share, because SDL runs an event watch on whichever
 * thread adds the event.
 */
#include "framework/sdl/InputDeviceSource.h"

#include "framework/platform/GameWindow.h"
#include "framework/platform/TextEncoding.h"

namespace KRN::KRN_IMPLEMENTATION {

SdlInputDeviceSource::SdlInputDeviceSource() {
    SDL_AddEventWatch(&SdlInputDeviceSource::WatchEvent, this);
    // Desktop SDL starts with text input on; a text-input event must never be missed.
    SDL_StartTextInput();
}

SdlInputDeviceSource::~SdlInputDeviceSource() {
    SDL_DelEventWatch(&SdlInputDeviceSource::WatchEvent, this);
}

int SdlInputDeviceSource::WatchEvent(void* self, SDL_Event* event) {
    auto* source = static_cast<SdlInputDeviceSource*>(self);
    if (event->type == SDL_KEYDOWN && event->key.keysym.scancode < SDL_NUM_SCANCODES) {
        std::lock_guard<std::mutex> guard(source->latchLock);
        source->latchedKeys[event->key.keysym.scancode] = true;
        source->lastKeyDown = event->key.keysym.scancode;
        if (source->presses.size() < KeyboardMouseSnapshot::kMaxEvents) {
            // The current size of typed places this press among the characters: with two
            // characters already typed, the press stores 2.
            source->presses.push_back(
                {event->key.keysym.scancode, event->key.repeat != 0, source->typed.size()});
        }
    } else if (event->type == SDL_TEXTINPUT) {
        // The text follows the key press that typed it.
        std::lock_guard<std::mutex> guard(source->latchLock);
        // One text event can carry several characters; they are all credited to the last key that
        // went down, or to SDL_SCANCODE_UNKNOWN before any press.
        std::u32string characters;
        if (Platform::Utf8ToCodePoints(event->text.text, characters)) {
            for (char32_t character : characters) {
                if (source->typed.size() < KeyboardMouseSnapshot::kMaxEvents) {
                    source->typed.push_back({source->lastKeyDown, character});
                }
            }
        }
    } else if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button >= 1 &&
               event->button.button <= 32) {
        std::lock_guard<std::mutex> guard(source->latchLock);
        // SDL_BUTTON shifts 1 left by button − 1, so the range check above keeps the shift within
        // 32 bits; button 3 sets bit 2.
        source->latchedButtons |= SDL_BUTTON(event->button.button);
    }
    return 0;
}

void SdlInputDeviceSource::Read(KeyboardMouseSnapshot& snapshot) {
    // Brings SDL's key and mouse state up to date with what the system has delivered.
    SDL_PumpEvents();
    snapshot.hasFocus = Platform::GameWindowHasFocus();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        snapshot.scancodeDown[i] = i < count && keys[i] != 0;
    }
    const SDL_Keymod modifiers = SDL_GetModState();
    snapshot.capsLockOn = (modifiers & KMOD_CAPS) != 0;
    snapshot.numLockOn = (modifiers & KMOD_NUM) != 0;
    snapshot.scrollLockOn = (modifiers & KMOD_SCROLL) != 0;
    snapshot.mouseButtons = SDL_GetMouseState(&snapshot.mouseX, &snapshot.mouseY);

    // Taken only after SDL_PumpEvents, which can call WatchEvent on this same thread; holding the
    // non-recursive mutex across the pump would deadlock.
    std::lock_guard<std::mutex> guard(latchLock);
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        snapshot.scancodeDown[i] = snapshot.scancodeDown[i] || latchedKeys[i];
    }
    snapshot.mouseButtons |= latchedButtons;
    latchedKeys.fill(false);
    latchedButtons = 0;
    // The swap hands the characters over without copying, and clear drops whatever the caller's
    // snapshot held before.
    snapshot.typed.swap(typed);
    typed.clear();
    snapshot.presses.swap(presses);
    presses.clear();
}

bool SdlInputDeviceSource::WarpMouse(int x, int y) {
    SDL_Window* window = Platform::GetGameWindow();
    if (window == nullptr) {
        return false;
    }
    SDL_WarpMouseInWindow(window, x, y);
    return true;
}

}  // namespace KRN::KRN_IMPLEMENTATION
