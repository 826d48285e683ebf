/*
 * Translates SDL scancodes into virtual-key codes and gives those codes printable names. CodeOf
 * computes the keys that form runs and looks up the rest in kFixedCodes. SideIndependentCode then
 * turns a left or right modifier code into the generic one, and IsTracked tells whether a code
 * lies in the tracked ranges. Every nonzero code that CodeOf or SideIndependentCode returns lies
 * in one of those ranges, so a code added to the tables needs a range that covers it too. The
 * functions keep no state apart from the name table, which is built on first use.
 */
#include "framework/sdl/VirtualKeyMap.h"

#include <cstdio>
#include <string>

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// One scancode and its code. Several scancodes may share a code, as Return and keypad Enter share
// 0x0D, so the table cannot be reversed to find the key.
struct ScancodeCode {
    SDL_Scancode scancode;
    int code;
};

// Everything but letters, digits, function keys and the keypad digits, which are ranges.
constexpr ScancodeCode kFixedCodes[] = {
    {SDL_SCANCODE_RETURN, 0x0D},      {SDL_SCANCODE_ESCAPE, 0x1B},       {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},         {SDL_SCANCODE_SPACE, 0x20},        {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB},      {SDL_SCANCODE_LEFTBRACKET, 0xDB},  {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC},   {SDL_SCANCODE_NONUSHASH, 0xDC},    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},  {SDL_SCANCODE_GRAVE, 0xC0},        {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE},      {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_SCROLLLOCK, 0x91},   {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D},      {SDL_SCANCODE_HOME, 0x24},         {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_DELETE, 0x2E},      {SDL_SCANCODE_END, 0x23},          {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_RIGHT, 0x27},       {SDL_SCANCODE_LEFT, 0x25},         {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_UP, 0x26},          {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_MINUS, 0x6D},     {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_ENTER, 0x0D},    {SDL_SCANCODE_KP_COMMA, 0x6C},     {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    {SDL_SCANCODE_APPLICATION, 0x5D}, {SDL_SCANCODE_MENU, 0x5D},         {SDL_SCANCODE_EXECUTE, 0x2B},
    {SDL_SCANCODE_HELP, 0x2F},        {SDL_SCANCODE_SELECT, 0x29},       {SDL_SCANCODE_CANCEL, 0x03},
    {SDL_SCANCODE_CLEAR, 0x0C},       {SDL_SCANCODE_SYSREQ, 0x2C},       {SDL_SCANCODE_MUTE, 0xAD},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},   {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_LSHIFT, 0xA0},      {SDL_SCANCODE_LALT, 0xA4},         {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RCTRL, 0xA3},       {SDL_SCANCODE_RSHIFT, 0xA1},       {SDL_SCANCODE_RALT, 0xA5},
    {SDL_SCANCODE_RGUI, 0x5C},        {SDL_SCANCODE_AUDIONEXT, 0xB0},    {SDL_SCANCODE_AUDIOPREV, 0xB1},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2},   {SDL_SCANCODE_AUDIOPLAY, 0xB3},    {SDL_SCANCODE_AUDIOMUTE, 0xAD},
    {SDL_SCANCODE_MEDIASELECT, 0xB5}, {SDL_SCANCODE_MAIL, 0xB4},         {SDL_SCANCODE_CALCULATOR, 0xB7},
    {SDL_SCANCODE_COMPUTER, 0xB6},    {SDL_SCANCODE_AC_SEARCH, 0xAA},    {SDL_SCANCODE_AC_HOME, 0xAC},
    {SDL_SCANCODE_WWW, 0xAC},         {SDL_SCANCODE_AC_BACK, 0xA6},      {SDL_SCANCODE_AC_FORWARD, 0xA7},
    {SDL_SCANCODE_AC_STOP, 0xA9},     {SDL_SCANCODE_AC_REFRESH, 0xA8},   {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},
    {SDL_SCANCODE_SLEEP, 0x5F},
};

// Without Num Lock the keypad digits are the navigation keys they are labelled with.
constexpr int kKeypadNavigation[10] = {0x2D, 0x23, 0x28, 0x22, 0x25, 0x0C, 0x27, 0x24, 0x26, 0x21};

// The inclusive ranges of codes the edge scheme tracks.
constexpr int kTrackedRanges[][2] = {{1, 6},     {8, 9},     {12, 13},   {16, 20},   {27, 27},
                                     {32, 57},   {65, 93},   {95, 135},  {144, 145}, {160, 183},
                                     {186, 192}, {219, 223}, {226, 226}, {246, 251}, {253, 254}};

// The digit on a keypad key, or -1 for any other key. SDL numbers the keypad 1 to 9 and then 0, so
// 0 needs its own test and the rest are counted from 1.
int KeypadDigit(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_KP_0) {
        return 0;
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    return -1;
}

}  // namespace

// The ranges are tested first and the fixed table last. Num Lock matters just for the keypad
// digits and the keypad period; the other keys ignore it.
int VirtualKeyMap::CodeOf(SDL_Scancode scancode, bool numLockOn) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Both sides run alphabetically without gaps, so the offset carries over: W is 22 after A
        // and gives 0x41 + 22 = 0x57.
        return 0x41 + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return 0x31 + (scancode - SDL_SCANCODE_1);
    }
    // SDL places 0 after 9, while the codes place 0x30 before 0x31, so 0 cannot be part of the
    // range above.
    if (scancode == SDL_SCANCODE_0) {
        return 0x30;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return 0x70 + (scancode - SDL_SCANCODE_F1);
    }
    // F13 does not follow F12 in SDL's numbering, so there are two ranges, although the codes run
    // on: F12 gives 0x7B and F13 gives 0x7C.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return 0x7C + (scancode - SDL_SCANCODE_F13);
    }
    const int digit = KeypadDigit(scancode);
    if (digit >= 0) {
        // Keypad 7 gives 0x67 with Num Lock on, and kKeypadNavigation[7] = 0x24, the code of Home,
        // with it off.
        return numLockOn ? 0x60 + digit : kKeypadNavigation[digit];
    }
    if (scancode == SDL_SCANCODE_KP_PERIOD) {
        // The keypad period follows the same rule: decimal with Num Lock on, Delete (0x2E) with it
        // off.
        return numLockOn ? 0x6E : 0x2E;
    }
    // A linear search is enough for a table this small, and its order does not matter because no
    // scancode is listed twice.
    for (const ScancodeCode& entry : kFixedCodes) {
        if (entry.scancode == scancode) {
            return entry.code;
        }
    }
    return 0;
}

// Takes the codes CodeOf gives for the modifier keys. A generic code passed in gives 0 as well, so
// the result must not be fed back in.
int VirtualKeyMap::SideIndependentCode(int code) {
    switch (code) {
        case 0xA0:
        case 0xA1:
            return 0x10;
        case 0xA2:
        case 0xA3:
            return 0x11;
        case 0xA4:
        case 0xA5:
            return 0x12;
        default:
            return 0;
    }
}

// Both ends of a range count. 94 lies between {65, 93} and {95, 135} and so is untracked, and so
// are 0, negative codes and codes above 254.
bool VirtualKeyMap::IsTracked(int code) {
    for (const auto& range : kTrackedRanges) {
        if (code >= range[0] && code <= range[1]) {
            return true;
        }
    }
    return false;
}

// The returned pointer refers to a string in a static table that is not changed after it is built,
// so the caller may keep it and must not free it.
const wchar_t* VirtualKeyName(int code) {
    struct Named {
        int code;
        const wchar_t* name;
    };
    // Names for codes outside the computed runs. Some follow the shifted character of a US key:
    // 0xBF is "Question", and the backslash key's 0xDC is "Pipe", while "Backslash" belongs to
    // 0xE2. Being static, the list can be read by the lambda below without a capture.
    static constexpr Named kNamed[] = {
        {0x01, L"Left Mouse Button"},
        {0x02, L"Right Mouse Button"},
        {0x04, L"Middle Mouse Button"},
        {0x05, L"X1 Mouse Button"},
        {0x06, L"X2 Mouse Button"},
        {0x08, L"Backspace"},
        {0x09, L"Tab"},
        {0x0C, L"Clear"},
        {0x0D, L"Enter"},
        {0x10, L"Shift"},
        {0x11, L"Control"},
        {0x12, L"Alt"},
        {0x13, L"Pause"},
        {0x14, L"Caps Lock"},
        {0x1B, L"Escape"},
        {0x20, L"Space"},
        {0x21, L"Page Up"},
        {0x22, L"Page Down"},
        {0x23, L"End"},
        {0x24, L"Home"},
        {0x25, L"Left Arrow"},
        {0x26, L"Up Arrow"},
        {0x27, L"Right Arrow"},
        {0x28, L"Down Arrow"},
        {0x29, L"Select"},
        {0x2A, L"Print"},
        {0x2B, L"Execute"},
        {0x2C, L"Print Screen"},
        {0x2D, L"Insert"},
        {0x2E, L"Delete"},
        {0x2F, L"Help"},
        {0x5B, L"Left Windows"},
        {0x5C, L"Right Windows"},
        {0x5D, L"Applications"},
        {0x5F, L"Sleep"},
        {0x6A, L"Multiply"},
        {0x6B, L"Add"},
        {0x6C, L"Separator"},
        {0x6D, L"Subtract"},
        {0x6E, L"Decimal"},
        {0x6F, L"Divide"},
        {0x90, L"Num Lock"},
        {0x91, L"Scroll Lock"},
        {0xA0, L"Left Shift"},
        {0xA1, L"Right Shift"},
        {0xA2, L"Left Control"},
        {0xA3, L"Right Control"},
        {0xA4, L"Left Alt"},
        {0xA5, L"Right Alt"},
        {0xA6, L"Browser Back"},
        {0xA7, L"Browser Forward"},
        {0xA8, L"Browser Refresh"},
        {0xA9, L"Browser Stop"},
        {0xAA, L"Browser Search"},
        {0xAB, L"Browser Favorites"},
        {0xAC, L"Browser Home"},
        {0xAD, L"Volume Mute"},
        {0xAE, L"Volume Down"},
        {0xAF, L"Volume Up"},
        {0xB0, L"Media Next Track"},
        {0xB1, L"Media Previous Track"},
        {0xB2, L"Media Stop"},
        {0xB3, L"Media Play / Pause"},
        {0xB4, L"Launch Mail"},
        {0xB5, L"Select Media"},
        {0xB6, L"Launch Application 1"},
        {0xB7, L"Launch Application 2"},
        {0xBA, L"Semicolon"},
        {0xBB, L"Plus"},
        {0xBC, L"Comma"},
        {0xBD, L"Minus"},
        {0xBE, L"Period"},
        {0xBF, L"Question"},
        {0xC0, L"Tilde"},
        {0xDB, L"Open Bracket"},
        {0xDC, L"Pipe"},
        {0xDD, L"Close Bracket"},
        {0xDE, L"Quote"},
        {0xDF, L"OEM 8"},
        {0xE2, L"Backslash"},
        {0xF6, L"Attn"},
        {0xF7, L"CrSel"},
        {0xF8, L"ExSel"},
        {0xF9, L"Erase EOF"},
        {0xFA, L"Play"},
        {0xFB, L"Zoom"},
        {0xFD, L"PA1"},
        {0xFE, L"OEM Clear"},
    };
    // Built once: every name is at most 31 characters.
    static const std::array<std::wstring, 256> kTable = [] {
        std::array<std::wstring, 256> table;
        // Every slot first gets a placeholder, so a code that no later step names still has text:
        // 0x03, which CodeOf gives for the Cancel key, stays "Unknown 0x03".
        for (int i = 0; i < 256; ++i) {
            wchar_t buffer[32];
            std::swprintf(buffer, 32, L"Unknown 0x%02X", i);
            table[i] = buffer;
        }
        // Digits fill two runs: 7 goes to 0x37 as "7" and to 0x67 as "NumPad 7".
        for (int d = 0; d <= 9; ++d) {
            table[0x30 + d] = std::wstring(1, static_cast<wchar_t>(L'0' + d));
            table[0x60 + d] = L"NumPad " + std::wstring(1, static_cast<wchar_t>(L'0' + d));
        }
        for (int l = 0; l < 26; ++l) {
            table[0x41 + l] = std::wstring(1, static_cast<wchar_t>(L'A' + l));
        }
        for (int f = 1; f <= 24; ++f) {
            // f starts at 1, hence the base 0x6F: F1 lands on 0x70 and F24 on 0x87, matching
            // CodeOf.
            table[0x6F + f] = L"F" + std::to_wstring(f);
        }
        // Runs last, so an entry here would win over a computed name. At present the list and the
        // computed runs do not overlap.
        for (const Named& named : kNamed) {
            table[named.code] = named.name;
        }
        return table;
    }();
    // The table has exactly 256 entries, so this test must come before the index below. It also
    // catches negative codes.
    if (code < 0 || code > 255) {
        return L"Invalid";
    }
    return kTable[code].c_str();
}

}  // namespace KRN::KRN_IMPLEMENTATION
