#pragma once

#include <cstddef>
#include <string>

// File names reach the audio manager as UTF-8 or as wide strings; on this platform a wide
// character is one Unicode code point and the file system takes UTF-8.
namespace KRN::KRN_IMPLEMENTATION {

enum class WideTextResult { Converted, Invalid, TooLong };

// Decodes strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF). The result
// must fit in `capacity` wide characters counting the terminator.
WideTextResult Utf8ToWide(const char* text, size_t capacity, std::wstring& out);

// Encodes as UTF-8. False when a character is not a Unicode code point; it is then written as
// '?', so the text can still be shown.
bool WideToUtf8(const wchar_t* text, std::string& out);

}  // namespace KRN::KRN_IMPLEMENTATION
