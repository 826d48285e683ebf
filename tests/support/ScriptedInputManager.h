#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/InputManager.h"

namespace TestSupport {

// An input manager driven by the test: set what is down, then call Update, and the edge
// queries answer as the real manager would for that frame (bit 7 now, bit 6 before).
class ScriptedInputManager : public KRN::InputManager {
public:
    struct Controller {
        bool connected = true;
        KRN::Vector leftStick;
        KRN::Vector rightStick;
        float trigger = 0.0f;
        unsigned dPad = 0;
        std::set<int> buttonsDown;
    };

    // What the next Update samples.
    std::set<int> keysDown;
    KRN::Point nextMousePosition;
    std::vector<Controller> controllers;
    // Characters typed by keys, for PressedCharacter (unset keys type nothing).
    std::array<wchar_t, 256> characterOf{};

    // What the next Update hands out as typed text, for several presses between two frames;
    // when unset, the keys that went down at that update in ascending order, each with its
    // character from `characterOf` (one key a frame is all the edges can tell).
    std::optional<std::vector<KRN::TypedKey>> nextTypedText;

    void Press(int key) { keysDown.insert(key); }
    void Lift(int key) { keysDown.erase(key); }

    bool Initialize() override { return running = true; }
    bool Update() override;
    bool Terminate() override {
        running = false;
        return true;
    }
    bool WasKeyPressed(int key) override { return Bits(key) == 0x80; }
    bool IsKeyHeld(int key) override { return (Bits(key) & 0x80) != 0; }
    bool IsKeyFree(int key) override { return running && (Bits(key) & 0x80) == 0; }
    bool WasKeyReleased(int key) override { return Bits(key) == 0x40; }
    bool WasAnyKeyPressed() override;
    int PressedKey() override;
    wchar_t PressedCharacter() override;
    const std::vector<KRN::TypedKey>& TypedText() override { return running ? typedText : kNothingTyped; }
    bool IsAnyKeyHeld() override;
    int HeldKey() override;
    wchar_t HeldCharacter() override;
    const wchar_t* KeyName(int key) override { return key >= 0 && key < 256 ? L"Key" : L"Invalid"; }
    KRN::Point MousePosition() override { return running ? mousePosition : KRN::Point(); }
    bool SetMousePosition(KRN::Point position) override;
    KRN::Vector MouseMovement() override { return running ? mouseMovement : KRN::Vector(); }
    bool CheckForNewControllers() override { return false; }
    bool IsControllerAttached(int c) override { return Valid(c) && state[c].connected; }
    KRN::Vector LeftStick(int c) override { return Valid(c) ? state[c].leftStick : KRN::Vector(); }
    KRN::Vector RightStick(int c) override { return Valid(c) ? state[c].rightStick : KRN::Vector(); }
    float TriggerValue(int c) override { return Valid(c) ? state[c].trigger : 0.0f; }
    unsigned DPadDirection(int c) override { return Valid(c) ? state[c].dPad : 0; }
    bool WasDPadPressed(int c, unsigned d) override;
    bool IsDPadHeld(int c, unsigned d) override { return Valid(c) && (state[c].dPad & d) == d; }
    bool IsDPadFree(int c, unsigned d) override { return Valid(c) && (state[c].dPad & d) != d; }
    bool WasDPadReleased(int c, unsigned d) override;
    bool WasButtonPressed(int c, int b) override { return ButtonBits(c, b) == 0x80; }
    bool IsButtonHeld(int c, int b) override { return (ButtonBits(c, b) & 0x80) != 0; }
    bool IsButtonFree(int c, int b) override {
        return Valid(c) && b >= 0 && b < 32 && !(ButtonBits(c, b) & 0x80);
    }
    bool WasButtonReleased(int c, int b) override { return ButtonBits(c, b) == 0x40; }
    void SetTypeableCharacters(const std::wstring& characters) override { typeable = characters; }

    std::vector<KRN::Point> warps;  // every SetMousePosition
    int updates = 0;
    std::optional<std::wstring> typeable;  // the last SetTypeableCharacters
    bool running = true;

private:
    struct ControllerState {
        bool connected = false;
        KRN::Vector leftStick;
        KRN::Vector rightStick;
        float trigger = 0.0f;
        unsigned dPad = 0;
        unsigned previousDPad = 0;
        std::array<uint8_t, 32> buttons{};
    };

    uint8_t Bits(int key) const { return running && key >= 0 && key < 256 ? keys[key] : 0; }
    bool Valid(int c) const { return running && c >= 0 && static_cast<size_t>(c) < state.size(); }
    uint8_t ButtonBits(int c, int b) const { return Valid(c) && b >= 0 && b < 32 ? state[c].buttons[b] : 0; }
    int Scan(uint8_t mask, uint8_t want, wchar_t* character) const;

    static inline const std::vector<KRN::TypedKey> kNothingTyped;

    std::array<uint8_t, 256> keys{};
    std::vector<KRN::TypedKey> typedText;
    std::vector<ControllerState> state;
    KRN::Point mousePosition;
    KRN::Vector mouseMovement;
};

}  // namespace TestSupport
