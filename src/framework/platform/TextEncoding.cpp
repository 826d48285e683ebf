/*
 * Converts zero-terminated text from wide characters to UTF-8 and from UTF-8 to code points,
 * refusing whatever is not a Unicode scalar value. Both converters build their result in a local
 * string and move it to the caller's only after the whole text has passed. The validity check is a
 * decode whose result is dropped.
 */
#include "framework/platform/TextEncoding.h"

#include <cstdint>

namespace KRN::Platform {

namespace {

bool IsScalar(uint32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Expects a value IsScalar has accepted. Each byte after the first carries six bits: U+20AC
// becomes E2 82 AC.
void Append(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

bool WideToUtf8(const wchar_t* text, std::string& out) {
    if (text == nullptr) {
        return false;
    }
    std::string converted;
    for (; *text != L'\0'; ++text) {
        const uint32_t c = static_cast<uint32_t>(*text);
        // A negative wchar_t turns into a huge unsigned value in the cast and is refused here as
        // well.
        if (!IsScalar(c)) {
            return false;
        }
        Append(c, converted);
    }
    out = std::move(converted);
    return true;
}

bool Utf8ToCodePoints(const char* text, std::u32string& out) {
    if (text == nullptr) {
        return false;
    }
    std::u32string decoded;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char lead = *p;
        int length = 0;
        uint32_t c = 0;
        if (lead < 0x80) {
            decoded.push_back(lead);
            ++p;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            // A terminator here fails the continuation test, so nothing past it is read.
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (p[i] & 0x3F);
        }
        // The least value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong. IsScalar then refuses ED A0 80, a surrogate, and F4 90 80 80, which
        // is 0x110000.
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < smallest || !IsScalar(c)) {
            return false;
        }
        decoded.push_back(static_cast<char32_t>(c));
        p += length;
    }
    out = std::move(decoded);
    return true;
}

bool IsValidUtf8(const char* text) {
    std::u32string ignored;
    return Utf8ToCodePoints(text, ignored);
}

}  // namespace KRN::Platform
