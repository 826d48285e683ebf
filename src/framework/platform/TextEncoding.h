#pragma once

#include <string>

namespace KRN::Platform {

// Wide text on this platform is UTF-32; the framework hands text to SDL as UTF-8.
// False (and `out` unchanged) for a null text or a value that is not a Unicode scalar.
[[nodiscard]] bool WideToUtf8(const wchar_t* text, std::string& out);
// True when the zero-terminated text is well-formed UTF-8 (no overlong forms, no surrogates).
[[nodiscard]] bool IsValidUtf8(const char* text);
// The code points of zero-terminated UTF-8 text; false (and `out` unchanged) when it is not
// well-formed.
[[nodiscard]] bool Utf8ToCodePoints(const char* text, std::u32string& out);

}  // namespace KRN::Platform
