#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one place that turns save names into files. A save's name is 1 … 16 ASCII letters and
// digits; its file is that name followed by ".xml" in the save folder ("Tarnholm" under the
// roaming data folder). Every path to a save is built here from a checked name, so no name a
// player types or a file lists can reach outside the folder or another file. The list shows
// only regular files (no links) named exactly that way whose contents pass the world file's
// checks and name a Player spawn of one of the five classes: what is listed can be loaded.
namespace SaveFiles {

inline constexpr size_t kMaxNameLength = 16;
inline constexpr const char* kFolderName = "Tarnholm";
inline constexpr const char* kExtension = ".xml";

// A character a save name may hold: an ASCII letter or digit.
bool IsNameCharacter(wchar_t c);
// 1 … 16 name characters.
bool IsValidName(std::string_view name);

// The save folder with a trailing '/'; empty when the platform has no data folder.
std::string Folder();
// Makes the save folder when it is missing; true when it exists afterwards.
bool CreateFolder();
// The file of the save `name`; empty for a name that is not valid or without a folder.
std::optional<std::string> PathFor(std::string_view name);

// What the save and load screens show of one save.
struct SaveSlot {
    std::string name;
    // The root's "currentObjective" ("" when absent).
    std::string objective;
    // The Player spawn's class, level and difficulty.
    std::string className;
    std::optional<int> level;
    std::optional<int> difficulty;
    // When the file was last written (seconds since 1970), and that moment in local time.
    int64_t writeTime = 0;
    std::string date;

    // "Level: 7", or "" without a level.
    std::string LevelText() const;
    // "Easy", "Medium", "Hard", or "" for none.
    std::string DifficultyText() const;
};

// The saves in the folder, in name order.
std::vector<SaveSlot> List();
// The save `name` as List would show it; empty when List would not show it.
std::optional<SaveSlot> Read(std::string_view name);
// Removes the save `name`'s file; false when the name is not valid or nothing was removed.
bool Delete(std::string_view name);

// Removes what saves killed mid-write left behind (their temporary files). Run at start-up.
int RemoveLeftovers();

}  // namespace SaveFiles
