#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/sdl/VirtualKeyMap.h"

namespace KRN::KRN_IMPLEMENTATION {

// What the keyboard and mouse look like at one instant.
struct KeyboardMouseSnapshot {
    bool hasFocus = false;
    std::array<bool, SDL_NUM_SCANCODES> scancodeDown{};
    bool capsLockOn = false;
    bool numLockOn = false;
    bool scrollLockOn = false;
    // Client-area coordinates of the game window.
    int mouseX = 0;
    int mouseY = 0;
    uint32_t mouseButtons = 0;  // SDL_BUTTON_*MASK bits
    // The characters typed since the last reading, as the keyboard layout and input method
    // made them, each with the key whose press typed it.
    struct TypedCharacter {
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        char32_t character = 0;
    };
    std::vector<TypedCharacter> typed;
    // The key presses since the last reading, in order (a key that went down and up again in
    // between included), so that the typed text can be told in the order it was typed.
    struct KeyPress {
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        // The system's key repeat, not a new press.
        bool repeat = false;
        // How many of `typed` came before this press.
        size_t typedBefore = 0;
    };
    std::vector<KeyPress> presses;
    // Beyond these many a reading drops the rest, should nothing read the keyboard for long.
    static constexpr size_t kMaxEvents = 4096;
};

// Where the input manager gets the keyboard and mouse from: SDL by default, a script in tests
// (SDL's own key state cannot be set from outside).
class InputDeviceSource {
public:
    virtual ~InputDeviceSource() = default;
    virtual void Read(KeyboardMouseSnapshot& snapshot) = 0;
    // Moves the system cursor to a client-area position; false when it cannot.
    virtual bool WarpMouse(int x, int y) = 0;
};

// SDL's key and button state is only what is down at the moment of reading, so a tap that
// goes down and up between two frames would be lost; this source also counts such a key or
// button as down for the one frame that follows it. Typed text comes from SDL's text input
// events, which follow the layout (a German Shift+2 types '"'), dead keys and input methods.
class SdlInputDeviceSource : public InputDeviceSource {
public:
    SdlInputDeviceSource();
    ~SdlInputDeviceSource() override;
    SdlInputDeviceSource(const SdlInputDeviceSource&) = delete;
    SdlInputDeviceSource& operator=(const SdlInputDeviceSource&) = delete;

    void Read(KeyboardMouseSnapshot& snapshot) override;
    bool WarpMouse(int x, int y) override;

private:
    static int WatchEvent(void* self, SDL_Event* event);

    std::mutex latchLock;
    std::array<bool, SDL_NUM_SCANCODES> latchedKeys{};
    uint32_t latchedButtons = 0;
    SDL_Scancode lastKeyDown = SDL_SCANCODE_UNKNOWN;
    std::vector<KeyboardMouseSnapshot::TypedCharacter> typed;
    std::vector<KeyboardMouseSnapshot::KeyPress> presses;
};

}  // namespace KRN::KRN_IMPLEMENTATION
