#pragma once

#include <functional>
#include <string>
#include <vector>

// Where the game's data (the resources folder and world.xml) is found. The data paths the
// game opens are relative; once the folder is found it becomes the working folder, so they
// are read from it wherever the game was started.
namespace DataFolder {

// The environment variable a player or packager sets to point at the data.
inline constexpr const char* kVariable = "TARNHOLM_DATA";
// An installed game keeps its data here, relative to the executable's folder.
inline constexpr const char* kInstalledBesideExecutable = "../share/tarnholm";

// The places asked, as the running program sees them; an empty one is skipped.
struct Places {
    std::string variable;          // $TARNHOLM_DATA
    std::string executableFolder;  // where the executable lives
    std::string workingFolder;     // where the game was started
};

struct Search {
    // The folder with the data; empty when none has it.
    std::string found;
    // Every folder asked, in order, each with the reason it was asked.
    std::vector<std::string> looked;
};

// True when the folder holds the game's data: it has a "resources" folder.
bool HoldsData(const std::string& folder);

// Asks, in order: $TARNHOLM_DATA, the executable's ../share/tarnholm (an installed game), the
// executable's own folder (a build tree), then the working folder. The first that holds data
// wins; the same folder is asked once.
Search Find(const Places& places, const std::function<bool(const std::string&)>& holdsData = HoldsData);

// The places of this process.
Places ThisProcess();

// What the player is told when no folder holds the data: where it looked and what to do.
std::string NotFoundMessage(const Search& search);

}  // namespace DataFolder
