#include "menus/OptionsFile.h"

#include <cstddef>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

constexpr const char* kFolderName = "Tarnholm";
constexpr int kMaximumVolume = 100;
// More digits than any valid value has: the number is refused before it can overflow.
constexpr size_t kMaximumDigits = 6;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipSpace(std::string_view text, size_t& at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
}

// An optionally signed decimal integer between white space; moves `at` past it.
std::optional<int> ReadInteger(std::string_view text, size_t& at) {
    SkipSpace(text, at);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int value = 0;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (++digits > kMaximumDigits) {
            return std::nullopt;
        }
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    SkipSpace(text, at);
    return negative ? -value : value;
}

bool ReadComma(std::string_view text, size_t& at) {
    if (at < text.size() && text[at] == ',') {
        ++at;
        return true;
    }
    return false;
}

bool IsVolume(int value) {
    return value >= 0 && value <= kMaximumVolume;
}

void ReportDamaged(const std::string& path) {
    KRN::Platform::DebugOutput("!!! OptionsFile::Load - %s is damaged; the default settings are used !!!\n",
                               path.c_str());
}

}  // namespace

std::optional<OptionsValues> ParseOptionsText(std::string_view text) {
    size_t at = 0;
    const std::optional<int> music = ReadInteger(text, at);
    if (!music || !ReadComma(text, at)) {
        return std::nullopt;
    }
    const std::optional<int> sfx = ReadInteger(text, at);
    if (!sfx || !ReadComma(text, at)) {
        return std::nullopt;
    }
    const std::optional<int> fullscreen = ReadInteger(text, at);
    if (!fullscreen || at != text.size() || !IsVolume(*music) || !IsVolume(*sfx) ||
        (*fullscreen != 0 && *fullscreen != 1)) {
        return std::nullopt;
    }
    return OptionsValues{*music, *sfx, *fullscreen == 1};
}

std::string FormatOptionsText(const OptionsValues& values) {
    return std::to_string(values.musicVolume) + "," + std::to_string(values.sfxVolume) + "," +
           (values.fullscreen ? "1" : "0");
}

namespace OptionsFile {

namespace {

std::string UserFolder() {
    const std::string config = KRN::Platform::ConfigFolder();
    return config.empty() ? std::string() : config + "/" + kFolderName;
}

}  // namespace

std::string UserPath() {
    const std::string folder = UserFolder();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

std::optional<OptionsValues> Load() {
    const std::string user = UserPath();
    const bool userFileExists = !user.empty() && KRN::Platform::PathExists(user);
    if (userFileExists) {
        const std::optional<std::string> text = KRN::Platform::ReadWholeFile(user);
        if (const std::optional<OptionsValues> values = text ? ParseOptionsText(*text) : std::nullopt) {
            return values;
        }
        ReportDamaged(user);
    }
    const std::optional<std::string> defaults = KRN::Platform::ReadWholeFile(kDefaultsPath);
    if (defaults) {
        if (const std::optional<OptionsValues> values = ParseOptionsText(*defaults)) {
            return values;
        }
        ReportDamaged(kDefaultsPath);
        return OptionsValues();
    }
    // A damaged player's file without shipped defaults: the built-in ones.
    return userFileExists ? std::optional<OptionsValues>(OptionsValues()) : std::nullopt;
}

bool Save(const OptionsValues& values) {
    const std::string folder = UserFolder();
    if (folder.empty() || !KRN::Platform::CreateFolder(folder)) {
        return false;
    }
    return KRN::Platform::WriteFileAtomically(UserPath(), FormatOptionsText(values));
}

void RemoveLeftovers() {
    const std::string folder = UserFolder();
    if (!folder.empty()) {
        (void)KRN::Platform::RemoveAtomicWriteLeftovers(folder);
    }
}

}  // namespace OptionsFile
