#include "menus/OptionsState.h"

#include <climits>
#include <cstddef>
#include <optional>

OptionsState* OptionsState::GetInstance() {
    static OptionsState instance;
    return &instance;
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal integer as a stream extracts one: leading white space, an optional sign, at
// least one digit. Out of the int range counts as unreadable. Moves `at` past what it read.
std::optional<int> ReadInteger(std::string_view text, size_t& at) {
    size_t i = at;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    size_t digits = 0;
    bool overflow = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            overflow = value > static_cast<long long>(INT_MAX) + 1;
        }
        ++digits;
        ++i;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    at = i;
    if (negative) {
        value = -value;
    }
    if (overflow || value > INT_MAX || value < INT_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Moves `at` past the next comma; false when there is none.
bool SkipPastComma(std::string_view text, size_t& at) {
    const size_t comma = text.find(',', at);
    if (comma == std::string_view::npos) {
        at = text.size();
        return false;
    }
    at = comma + 1;
    return true;
}

}  // namespace

OptionsValues ParseOptionsText(std::string_view text, OptionsValues current) {
    size_t at = 0;
    if (const std::optional<int> music = ReadInteger(text, at)) {
        current.musicVolume = *music;
    }
    if (!SkipPastComma(text, at)) {
        return current;
    }
    if (const std::optional<int> sfx = ReadInteger(text, at)) {
        current.sfxVolume = *sfx;
    }
    if (!SkipPastComma(text, at)) {
        return current;
    }
    const std::optional<int> fullscreen = ReadInteger(text, at);
    if (fullscreen && (*fullscreen == 0 || *fullscreen == 1)) {
        current.fullscreen = *fullscreen == 1;
    }
    return current;
}
