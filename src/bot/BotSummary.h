#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a bot run ended and what it reached: the line it prints at the end.
struct BotSummary {
    enum class Result {
        // The win screen.
        Won,
        // The lose screen.
        Lost,
        // No objective was done for kStuckSeconds of game time.
        Stuck,
        // The objectives asked for (--bot-objectives) are done.
        ReachedGoal,
        // The window was closed or the game quit before the end.
        Stopped,
    };

    Result result = Result::Stopped;
    std::string className;
    int difficulty = 0;
    double gameSeconds = 0.0;
    int deaths = 0;
    int level = 0;
    int reputation = 0;
    size_t objectivesDone = 0;
    size_t objectiveCount = 0;

    // "bot Sniper Easy: won in 1:02:03 game time, 2 deaths, level 17, reputation 9300,
    // objectives 12 of 12".
    std::string Line() const;
    // The exit code of a run that ended so.
    int ExitCode() const;

    static constexpr double kStuckSeconds = 600.0;
    static constexpr int kExitLost = 4;
    static constexpr int kExitStuck = 5;
};

// The class and difficulty names the bot takes, in any case: the classes' own names and
// "Easy", "Medium", "Hard" (or 0, 1, 2). None for a name that is not one.
std::optional<int> BotClassIndex(std::string_view name);
std::optional<int> BotDifficulty(std::string_view name);
const char* BotDifficultyName(int difficulty);
