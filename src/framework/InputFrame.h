#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Geometry.h"

namespace KRN {

// One controller as the input manager read it at one update.
struct ControllerInput {
    bool connected = false;
    Vector leftStick;
    Vector rightStick;
    float trigger = 0.0f;
    unsigned dPad = 0;
    // Bit n: button n is down.
    uint32_t buttonsDown = 0;
};

// A key that types a character with the layout and modifiers of the moment; in typed text, also
// a key press that typed nothing (character 0: Backspace, Enter, an arrow).
struct TypedKey {
    uint8_t key = 0;
    uint32_t character = 0;

    bool operator==(const TypedKey&) const = default;
};

// Everything the input manager takes from outside at one update, in its own terms: keys as
// virtual-key codes, the characters they type, the mouse in picture pixels, the controllers
// with their sticks already shaped. A recording keeps these, and a replay hands them back
// instead of the devices, so another machine's keyboard layout or window size changes nothing.
struct InputFrame {
    // Lock keys whose toggle is on (bit 0 of their key bytes).
    static constexpr uint8_t kCapsLock = 1;
    static constexpr uint8_t kNumLock = 2;
    static constexpr uint8_t kScrollLock = 4;

    // Bit (code % 64) of word (code / 64): the key with that virtual-key code is down.
    std::array<uint64_t, 4> keysDown{};
    uint8_t toggles = 0;
    // In ascending key order.
    std::vector<TypedKey> typed;
    // The key presses since the frame before, in the order they went down, each with what it
    // typed (at most kMaxTypedText; see InputManager::TypedText).
    static constexpr size_t kMaxTypedText = 256;
    std::vector<TypedKey> typedText;
    Point mousePosition;
    // The change of the mouse position at this update (a warp in between makes it differ
    // from the change between two frames' positions).
    Vector mouseMovement;
    std::vector<ControllerInput> controllers;

    bool IsKeyDown(int code) const {
        return code >= 0 && code < 256 && (keysDown[code / 64] >> (code % 64) & 1) != 0;
    }
    void SetKeyDown(int code, bool down) {
        if (code < 0 || code >= 256) {
            return;
        }
        const uint64_t bit = uint64_t{1} << (code % 64);
        keysDown[code / 64] = down ? keysDown[code / 64] | bit : keysDown[code / 64] & ~bit;
    }
};

// Sees every frame the input manager reads from its devices, while a game is recorded.
class InputFrameObserver {
public:
    virtual ~InputFrameObserver() = default;
    virtual void FrameRead(const InputFrame& frame) = 0;
};

// Stands in for the devices while a game is replayed.
class InputFrameSource {
public:
    virtual ~InputFrameSource() = default;
    // Fills the frame the manager uses for this update. `escapeDown` says whether the real
    // Escape key is down: the one key a replay still listens to.
    virtual void NextFrame(InputFrame& frame, bool escapeDown) = 0;
};

}  // namespace KRN
