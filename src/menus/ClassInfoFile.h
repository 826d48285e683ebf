#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menus/NewGameState.h"

// The class information file "resources/Class Info.txt": plain text, one line per class in
// the order of the new-game screen's pictures (NewGameState::kClassNames); lines after the
// fifth are not read.
inline constexpr const char* kClassInfoFile = "resources/Class Info.txt";

// The two texts of each class from the class information file: line i (of the first five)
// is cut at its first two tabs into the summary, then the details as the middle part, a line
// feed and the rest. A missing line or part gives empty text, and one debug line naming
// `source`, the class and its line.
struct ClassTexts {
    std::array<std::string, NewGameState::kClassCount> summaries;
    std::array<std::string, NewGameState::kClassCount> details;
};
ClassTexts ParseClassInfo(std::string_view text, const std::string& source);
