/*
 * Turns the state a test sets into per-frame input. Update samples that state once, keeping the
 * previous sample beside the new one, and the queries read only the samples, so a change shows
 * after the next Update.
 */
#include "support/ScriptedInputManager.h"

#include <utility>

namespace TestSupport {

bool ScriptedInputManager::Update() {
    if (!running) {
        return false;
    }
    ++updates;
    // Must come before the position is overwritten, or the movement would be zero.
    mouseMovement = nextMousePosition - mousePosition;
    mousePosition = nextMousePosition;
    for (int key = 0; key < 256; ++key) {
        // The old "now" bit moves down to "before". A key down for two updates and then lifted
        // reads 0x80, 0xC0, 0x40, then 0.
        const uint8_t before = (keys[key] & 0x80) ? 0x40 : 0;
        keys[key] = before | (keysDown.count(key) ? 0x80 : 0);
    }
    typedText.clear();
    if (nextTypedText) {
        typedText = std::move(*nextTypedText);
        nextTypedText.reset();
    } else {
        // Mouse buttons (codes 1 … 6) are not typing.
        for (int key = 7; key < 256; ++key) {
            // Exactly 0x80 means newly down, so a held key (0xC0) does not type again.
            if (keys[key] == 0x80) {
                typedText.push_back({static_cast<uint8_t>(key), static_cast<uint32_t>(characterOf[key])});
            }
        }
    }
    // Never shrinks, so a controller taken off the list is reset below and reads as disconnected.
    state.resize(controllers.size() > state.size() ? controllers.size() : state.size());
    for (size_t i = 0; i < state.size(); ++i) {
        ControllerState& s = state[i];
        if (i >= controllers.size() || !controllers[i].connected) {
            s = ControllerState();
            continue;
        }
        const Controller& c = controllers[i];
        s.connected = true;
        s.previousDPad = s.dPad;
        s.dPad = c.dPad;
        s.leftStick = c.leftStick;
        s.rightStick = c.rightStick;
        s.trigger = c.trigger;
        for (int b = 0; b < 32; ++b) {
            const uint8_t before = (s.buttons[b] & 0x80) ? 0x40 : 0;
            s.buttons[b] = before | (c.buttonsDown.count(b) ? 0x80 : 0);
        }
    }
    return true;
}

// Prefers the highest matching key that has a character, else the highest match, else 0. With 200
// (no character) and 65 (a character) both matching, it returns 65.
int ScriptedInputManager::Scan(uint8_t mask, uint8_t want, wchar_t* character) const {
    int highest = 0;
    for (int key = 255; key >= 0; --key) {
        if ((Bits(key) & mask) != want) {
            continue;
        }
        if (characterOf[key] != 0) {
            if (character) {
                *character = characterOf[key];
            }
            return key;
        }
        if (highest == 0) {
            highest = key;
        }
    }
    return highest;
}

bool ScriptedInputManager::WasAnyKeyPressed() {
    for (int key = 0; key < 256; ++key) {
        if (WasKeyPressed(key)) {
            return true;
        }
    }
    return false;
}

int ScriptedInputManager::PressedKey() {
    return Scan(0xC0, 0x80, nullptr);
}

wchar_t ScriptedInputManager::PressedCharacter() {
    wchar_t character = 0;
    Scan(0xC0, 0x80, &character);
    return character;
}

bool ScriptedInputManager::IsAnyKeyHeld() {
    for (int key = 0; key < 256; ++key) {
        if (IsKeyHeld(key)) {
            return true;
        }
    }
    return false;
}

int ScriptedInputManager::HeldKey() {
    return Scan(0x80, 0x80, nullptr);
}

wchar_t ScriptedInputManager::HeldCharacter() {
    wchar_t character = 0;
    Scan(0x80, 0x80, &character);
    return character;
}

// Sets both positions, so the jump itself does not count as movement at the next Update.
bool ScriptedInputManager::SetMousePosition(KRN::Point position) {
    if (!running) {
        return false;
    }
    warps.push_back(position);
    mousePosition = position;
    nextMousePosition = position;
    return true;
}

// With several directions in `d`, the press comes when the last of them goes down: for 3, going
// from 1 to 3 counts.
bool ScriptedInputManager::WasDPadPressed(int c, unsigned d) {
    return Valid(c) && (state[c].dPad & d) == d && (state[c].previousDPad & d) != d;
}

// The release comes as soon as one of the directions in `d` is let go.
bool ScriptedInputManager::WasDPadReleased(int c, unsigned d) {
    return Valid(c) && (state[c].dPad & d) != d && (state[c].previousDPad & d) == d;
}

}  // namespace TestSupport
