/*
 * Converts null-terminated text between UTF-8 and wide strings, one code point at a time. Both
 * directions share IsCodePoint as the test for a valid character but treat bad input differently:
 * Utf8ToWide stops at the first error, while WideToUtf8 substitutes a character and carries on.
 * Each clears its output first.
 */
#include "framework/sdl/WideText.h"

#include <cstdint>

namespace KRN::KRN_IMPLEMENTATION {

// With 16-bit wide characters, values above 0xFFFF would be cut off by the cast in Utf8ToWide.
static_assert(sizeof(wchar_t) == 4, "a wide character holds one code point");

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Surrogates, 0xD800 to 0xDFFF, are excluded because they are halves of UTF-16 pairs and not
// characters.
bool IsCodePoint(uint32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

// On Invalid or TooLong, out still holds the characters decoded before the stop, so callers must
// look at the result first.
WideTextResult Utf8ToWide(const char* text, size_t capacity, std::wstring& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (bytes[i] != 0) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        uint32_t value = 0;
        // The lowest value that needs this many bytes. The bytes C0 AF decode to 0x2F, below 0x80,
        // and are refused as overlong.
        uint32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return WideTextResult::Invalid;
        }
        for (size_t k = 1; k < length; ++k) {
            // The terminator is not a continuation byte, so this never reads past it.
            if (!IsContinuation(bytes[i + k])) {
                return WideTextResult::Invalid;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = value << 6 | (bytes[i + k] & 0x3F);
        }
        if (value < smallest || !IsCodePoint(value)) {
            return WideTextResult::Invalid;
        }
        // Leaves room for the terminator: capacity 4 admits three characters. Empty text converts
        // at any capacity.
        if (out.size() + 1 >= capacity) {
            return WideTextResult::TooLong;
        }
        out.push_back(static_cast<wchar_t>(value));
        i += length;
    }
    return WideTextResult::Converted;
}

bool WideToUtf8(const wchar_t* text, std::string& out) {
    out.clear();
    bool valid = true;
    for (size_t i = 0; text[i] != 0; ++i) {
        // The unsigned cast turns a negative wide character into a large value, which IsCodePoint
        // rejects.
        const uint32_t value = static_cast<uint32_t>(text[i]);
        if (!IsCodePoint(value)) {
            valid = false;
            out.push_back('?');
        } else if (value < 0x80) {
            out.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            // The shift binds tighter than the OR: 0xE9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | value >> 6));
            out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else if (value < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | value >> 12));
            out.push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | value >> 18));
            out.push_back(static_cast<char>(0x80 | (value >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
    return valid;
}

}  // namespace KRN::KRN_IMPLEMENTATION
