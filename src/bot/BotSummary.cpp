/*
 * Turns the figures gathered over a bot run into its closing line and exit code, and looks up the
 * class and difficulty names a person typed, giving back their indices. Both lookups compare words
 * through one case-blind helper and return nothing for an unknown name. No state is kept between
 * calls, so they can be made in any order.
 */
#include "bot/BotSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menus/NewGameState.h"

namespace {

// The position in this table is the difficulty index. Both the lookup by name and the lookup by
// index run up to NewGameState::kDifficultyCount, so the table needs an entry for each difficulty.
constexpr const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// Folds only the ASCII letters A to Z, so the result does not depend on the locale. The length
// check first makes b[i] valid for every i.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Clock(double seconds) {
    // Rounding to whole seconds before splitting keeps the parts consistent: 59.6 becomes 60 and
    // prints 0:01:00, never 0:00:60. In the same way 3723 prints 1:02:03. Negative times count as
    // zero.
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

const char* ResultText(BotSummary::Result result) {
    switch (result) {
        case BotSummary::Result::Won:
            return "won";
        case BotSummary::Result::Lost:
            return "lost";
        case BotSummary::Result::Stuck:
            return "stuck (no objective done for 10 game minutes)";
        case BotSummary::Result::ReachedGoal:
            return "reached the objectives asked for";
        case BotSummary::Result::Stopped:
            break;
    }
    return "stopped before the end";
}

}  // namespace

std::string BotSummary::Line() const {
    return "bot " + className + " " + BotDifficultyName(difficulty) + ": " + ResultText(result) + " after " +
           Clock(gameSeconds) + " game time, " + std::to_string(deaths) +
           (deaths == 1 ? " death" : " deaths") + ", level " + std::to_string(level) + ", reputation " +
           std::to_string(reputation) + ", objectives " + std::to_string(objectivesDone) + " of " +
           std::to_string(objectiveCount);
}

int BotSummary::ExitCode() const {
    switch (result) {
        case Result::Won:
        case Result::ReachedGoal:
        // A run that was stopped early counts as a success, so only a lost or a stuck run gives a
        // nonzero code here.
        case Result::Stopped:
            return 0;
        case Result::Lost:
            return kExitLost;
        case Result::Stuck:
            return kExitStuck;
    }
    return 0;
}

std::optional<int> BotClassIndex(std::string_view name) {
    for (int i = 0; i < NewGameState::kClassCount; ++i) {
        if (SameWord(name, NewGameState::kClassNames[i])) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> BotDifficulty(std::string_view name) {
    for (int i = 0; i < NewGameState::kDifficultyCount; ++i) {
        // The number must match exactly: "1" is taken, "01" is not.
        if (SameWord(name, kDifficultyNames[i]) || name == std::to_string(i)) {
            return i;
        }
    }
    return std::nullopt;
}

const char* BotDifficultyName(int difficulty) {
    return difficulty >= 0 && difficulty < NewGameState::kDifficultyCount ? kDifficultyNames[difficulty]
                                                                          : "?";
}
