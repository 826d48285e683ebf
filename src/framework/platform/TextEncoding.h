#pragma once

#include <string>

namespace KRN::Platform {

// Wide text on this platform is UTF-32; the framework hands text to SDL as UTF-8.
// False (and `out` unchanged) for a null text or a value that is not a Unicode scalar.
[[nodiscard]] bool WideToUtf8(const wchar_t* text, std::string& out);
// True when the zero-terminated text is well-formed UTF-8 (no overlong forms, no surrogates).
[[nodiscard]] bool IsValidUtf8(const char* text);

}  // namespace KRN::Platform
