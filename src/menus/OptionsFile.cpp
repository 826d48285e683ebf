/*
 * Reads and writes the player's settings as one short line of text. ParseOptions does the strict
 * reading and describes the first fault it finds; ParseOptionsText drops that description, while
 * ParseOptionsFile reports it with the path and line. Load tries the player's file, then the
 * shipped defaults, then the built-in values. Save creates the folder and replaces the file
 * atomically with the text from FormatOptionsText, which ParseOptions can read back.
 */
#include "menus/OptionsFile.h"

#include <cstddef>

#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

constexpr const char* kFolderName = "Tarnholm";
constexpr int kMaximumVolume = 100;
// More digits than any valid value has: the number is refused before it can overflow.
constexpr size_t kMaximumDigits = 6;

// Spelled out instead of calling isspace, so the result depends neither on the locale nor on char
// being signed.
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
    // White space is skipped before the sign and after the digits but not between them, so " +50 "
    // is 50 and "- 5" is refused. The position may have moved even when nothing is returned.
    SkipSpace(text, at);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int value = 0;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Leading zeros count as digits too: "0000050" has seven and is refused. Six digits give
        // at most 999999, which fits an int.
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
    // "-0" yields 0 and so passes as a volume; other negative numbers are left for the range
    // checks in ParseOptions.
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

// Why a text is no options file, and where.
struct Damage {
    // Points to a string literal, so it stays valid after ParseOptions and its table of names are
    // gone.
    const char* setting = "";
    size_t at = 0;
    std::string reason;
};

int LineAt(std::string_view text, size_t at) {
    int line = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

// The three settings, or nothing with the damage described.
std::optional<OptionsValues> ParseOptions(std::string_view text, Damage& damage) {
    const char* const names[] = {"music volume", "sound-effect volume", "full screen"};
    int values[3] = {0, 0, 0};
    size_t starts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // Skipped here as well as in ReadInteger, so that the recorded start is the number itself
        // and a report names its line, not the line of the comma before it.
        SkipSpace(text, at);
        starts[i] = at;
        const std::optional<int> value = ReadInteger(text, at);
        if (!value) {
            damage = {names[i], starts[i],
                      "not a number of at most " + std::to_string(kMaximumDigits) + " digits"};
            return std::nullopt;
        }
        values[i] = *value;
        if (i < 2 && !ReadComma(text, at)) {
            damage = {names[i], at, "no comma after it"};
            return std::nullopt;
        }
    }
    // ReadInteger has already passed white space after the last number, so a final line break is
    // accepted, while "50,50,0,1" stops at the third comma and is refused.
    if (at != text.size()) {
        damage = {"full screen", at, "more text after the three settings"};
        return std::nullopt;
    }
    // Ranges are checked once the whole text has been read, so a malformed text is reported before
    // an excessive volume. When both volumes are bad, the music volume is the one named.
    if (!IsVolume(values[0]) || !IsVolume(values[1])) {
        const int bad = IsVolume(values[0]) ? 1 : 0;
        damage = {names[bad], starts[bad], "a volume must be 0 to 100"};
        return std::nullopt;
    }
    if (values[2] != 0 && values[2] != 1) {
        damage = {names[2], starts[2], "must be 0 or 1"};
        return std::nullopt;
    }
    return OptionsValues{values[0], values[1], values[2] == 1};
}

// The settings of a file, or nothing with one debug line naming the place.
std::optional<OptionsValues> ParseOptionsFile(const std::optional<std::string>& text,
                                              const std::string& path) {
    if (!text) {
        KRN::Platform::DebugOutput(
            "!!! OptionsFile::Load - cannot read %s; the default settings are used !!!\n", path.c_str());
        return std::nullopt;
    }
    Damage damage;
    std::optional<OptionsValues> values = ParseOptions(*text, damage);
    if (!values) {
        KRN::Platform::RejectData("OptionsFile::Load", path,
                                  KRN::Platform::DataPlace{damage.setting, LineAt(*text, damage.at)},
                                  damage.reason + "; the default settings are used");
    }
    return values;
}

}  // namespace

std::optional<OptionsValues> ParseOptionsText(std::string_view text) {
    Damage damage;
    return ParseOptions(text, damage);
}

// Does not check ranges: a volume outside 0 to 100 would be written as it is and then refused by
// the next Load.
std::string FormatOptionsText(const OptionsValues& values) {
    return std::to_string(values.musicVolume) + "," + std::to_string(values.sfxVolume) + "," +
           (values.fullscreen ? "1" : "0");
}

namespace OptionsFile {

namespace {

std::string UserFolder() {
    const std::string config = KRN::Platform::ConfigFolder();
    // An empty result stands for "no configuration folder". Joining the name to an empty string
    // would instead give a path at the root of the file system.
    return config.empty() ? std::string() : config + "/" + kFolderName;
}

}  // namespace

std::string UserPath() {
    const std::string folder = UserFolder();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

std::optional<OptionsValues> Load() {
    const std::string user = UserPath();
    // Checked first so that a player without a file yet, the normal case on a first run, causes no
    // debug line.
    const bool userFileExists = !user.empty() && KRN::Platform::PathExists(user);
    if (userFileExists) {
        if (const std::optional<OptionsValues> values =
                ParseOptionsFile(KRN::Platform::ReadWholeFile(user), user)) {
            return values;
        }
    }
    // Reached when the player's file is absent, unreadable or damaged. A damaged player's file
    // therefore falls back to the shipped defaults first, and the built-in 50, 50, windowed apply
    // only if those fail too.
    const std::optional<std::string> defaults = KRN::Platform::ReadWholeFile(kDefaultsPath);
    if (defaults) {
        if (const std::optional<OptionsValues> values = ParseOptionsFile(defaults, kDefaultsPath)) {
            return values;
        }
        return OptionsValues();
    }
    // A damaged player's file without shipped defaults: the built-in ones.
    return userFileExists ? std::optional<OptionsValues>(OptionsValues()) : std::nullopt;
}

bool Save(const OptionsValues& values) {
    const std::string folder = UserFolder();
    // The folder must exist before the file can be written into it, so a failure here ends the
    // save without touching an older file.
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
