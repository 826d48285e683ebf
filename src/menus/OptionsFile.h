#pragma once

#include <optional>
#include <string>
#include <string_view>

// The three settings as the options file stores them: "music,sfx,fullscreen", for example
// "50,50,0" (volumes 0 … 100, full screen 0 or 1).
struct OptionsValues {
    int musicVolume = 50;
    int sfxVolume = 50;
    bool fullscreen = false;

    bool operator==(const OptionsValues&) const = default;
};

// The settings in an options file's text: three decimal integers separated by commas (white
// space around each is allowed), the volumes within 0 … 100 and full screen 0 or 1. Anything
// else is a damaged file: empty.
std::optional<OptionsValues> ParseOptionsText(std::string_view text);
// The text ParseOptionsText reads: "50,50,0".
std::string FormatOptionsText(const OptionsValues& values);

// Where the settings live. The game ships its defaults as "resources/Options.txt"; the
// player's own settings are read from and written to Options.txt in the "Tarnholm" folder of
// the user's configuration folder, so an installed game in a read-only folder keeps them.
namespace OptionsFile {

inline constexpr const char* kDefaultsPath = "resources/Options.txt";
inline constexpr const char* kFileName = "Options.txt";

// The player's file; empty when the platform has no configuration folder.
std::string UserPath();
// The player's settings, else the shipped defaults. A damaged file counts as the built-in
// defaults (50, 50, windowed), with one debug line. Empty when neither file can be read.
std::optional<OptionsValues> Load();
// Writes the player's file (its folder made when missing) so that a crash mid-write keeps the
// old one. False when nothing was written.
bool Save(const OptionsValues& values);
// Removes what writes killed mid-way left in the player's folder. Run at start-up.
void RemoveLeftovers();

}  // namespace OptionsFile
