#pragma once

#include <string>
#include <vector>

// The files the game cannot do without: the fonts with their page images, the world, the
// class statistics and texts, the main menu's pictures and music. They are checked at
// start-up, so a broken installation is one clear message instead of a menu without labels
// or a black, empty world. Every other file may be missing: its loader writes one debug line
// and the game runs on without it.
namespace RequiredFiles {

// The files, relative to the data folder.
std::vector<std::string> List();

struct Problem {
    std::string file;
    // "is missing", "cannot be read", "is empty", "is not a file" or what is damaged.
    std::string what;
};

// Every required file that is not there or not readable, read from the working folder;
// the small files whose damage would break the game at once (fonts, class statistics) are
// also parsed. Empty when the game can start.
std::vector<Problem> Check();

// What the player is told: every problem, and the folder they were looked for in.
std::string Message(const std::vector<Problem>& problems, const std::string& dataFolder);

}  // namespace RequiredFiles
