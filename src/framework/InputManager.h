#pragma once

#include <string>
#include <vector>

#include "framework/Geometry.h"
#include "framework/InputFrame.h"

namespace KRN {

// Directional-pad bits; diagonals combine two, 0 is centred.
namespace DPad {
inline constexpr unsigned Centered = 0;
inline constexpr unsigned Up = 1;
inline constexpr unsigned Down = 2;
inline constexpr unsigned Left = 4;
inline constexpr unsigned Right = 8;
}  // namespace DPad

// Keyboard, mouse and controllers sampled once per frame. Keys are Windows virtual-key codes
// (mouse buttons 1, 2, 4, 5, 6 included); controllers are numbered from 0 in the order they
// were first found. Every query answers false, 0 or (0, 0) when not running, for a
// controller index past the records, or for a button number of 32 or more.
class InputManager {
public:
    static InputManager* GetInstance();
    static void DeleteInstance();
    // Installs a replacement (tests install a scripted fake); takes ownership.
    static void SetInstance(InputManager* replacement);
    // While a game is recorded the observer sees every frame the manager reads; while one is
    // replayed the manager takes its frames from the source instead of the devices. Null
    // for none; neither is owned.
    static void SetFrameObserver(InputFrameObserver* observer) { frameObserver = observer; }
    static void SetFrameSource(InputFrameSource* source) { frameSource = source; }

    virtual bool Initialize() = 0;
    virtual bool Update() = 0;
    virtual bool Terminate() = 0;
    virtual bool WasKeyPressed(int key) = 0;
    virtual bool IsKeyHeld(int key) = 0;
    virtual bool IsKeyFree(int key) = 0;
    virtual bool WasKeyReleased(int key) = 0;
    virtual bool WasAnyKeyPressed() = 0;
    virtual int PressedKey() = 0;
    virtual wchar_t PressedCharacter() = 0;
    // Everything typed since the last update, in order, however many keys went down between
    // two frames (a key pressed and let go in between included): one entry per key press with
    // the character it typed, or 0 for a key that types none (Backspace, Enter, an arrow), so
    // a text field can take its editing keys in their place among the characters. A held key
    // counts once: its repeats are left out. Characters the fonts cannot draw are left out.
    virtual const std::vector<TypedKey>& TypedText() = 0;
    virtual bool IsAnyKeyHeld() = 0;
    virtual int HeldKey() = 0;
    virtual wchar_t HeldCharacter() = 0;
    virtual const wchar_t* KeyName(int key) = 0;
    virtual Point MousePosition() = 0;
    virtual bool SetMousePosition(Point position) = 0;
    virtual Vector MouseMovement() = 0;
    virtual bool CheckForNewControllers() = 0;
    virtual bool IsControllerAttached(int controller) = 0;
    virtual Vector LeftStick(int controller) = 0;
    virtual Vector RightStick(int controller) = 0;
    virtual float TriggerValue(int controller) = 0;
    virtual unsigned DPadDirection(int controller) = 0;
    virtual bool WasDPadPressed(int controller, unsigned direction) = 0;
    virtual bool IsDPadHeld(int controller, unsigned direction) = 0;
    virtual bool IsDPadFree(int controller, unsigned direction) = 0;
    virtual bool WasDPadReleased(int controller, unsigned direction) = 0;
    virtual bool WasButtonPressed(int controller, int button) = 0;
    virtual bool IsButtonHeld(int controller, int button) = 0;
    virtual bool IsButtonFree(int controller, int button) = 0;
    virtual bool WasButtonReleased(int controller, int button) = 0;
    virtual ~InputManager() = default;

    // The characters PressedCharacter, HeldCharacter and TypedText may give: the ones the game's fonts can
    // draw. Any other typed character counts as none. Until it is set, every character counts.
    virtual void SetTypeableCharacters(const std::wstring& characters) { (void)characters; }

protected:
    static InputManager* instance;
    static InputFrameObserver* frameObserver;
    static InputFrameSource* frameSource;
};

}  // namespace KRN
