#pragma once

#include <SDL.h>

#include <array>

namespace KRN::KRN_IMPLEMENTATION {

// Physical keys (SDL scancodes) as the game's virtual-key codes. Keys map by position on a
// US layout, so W/A/S/D stay where a player's fingers expect on any layout; the character a
// key types comes from the layout instead, through SDL's text input.
struct VirtualKeyMap {
    // Virtual-key code of a scancode, 0 when it has none. The generic Shift/Control/Alt codes
    // are not listed: they follow from either side's key (SideIndependentCode).
    static int CodeOf(SDL_Scancode scancode, bool numLockOn);
    // 0x10 for 0xA0/0xA1, 0x11 for 0xA2/0xA3, 0x12 for 0xA4/0xA5, 0 otherwise.
    static int SideIndependentCode(int code);
    // Whether the edge scheme tracks a code at all (codes outside the known ranges stay up).
    static bool IsTracked(int code);
};

// "Left Mouse Button", "Escape", "F1", ...; "Unknown 0x3A" for an unnamed code, "Invalid"
// outside 0 … 255.
const wchar_t* VirtualKeyName(int code);

}  // namespace KRN::KRN_IMPLEMENTATION
