#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// One option the program understands. Adding an option is one row in kCommandLineOptions
// (CommandLine.cpp); the code that acts on it asks the parsed command line with Has and
// Argument.
struct CommandLineOption {
    // The option as typed, with its two dashes: "--record".
    const char* name;
    // The names of its arguments, separated by spaces ("FILE", "CLASS DIFFICULTY"); empty
    // for a switch. Their count is how many words follow the option. An argument named FILE
    // is a path: a relative one is taken from the folder the game was started in.
    const char* arguments;
    // One line for the usage text.
    const char* help;
    // The options this one only makes sense with, any one of them, separated by spaces
    // ("--fast" needs "--replay" or "--bot"), or null.
    const char* needs = nullptr;
};

// The options the program takes, in the order the usage lists them.
std::span<const CommandLineOption> ProgramOptions();

// The parsed command line. Tests parse their own, over their own table if they like; the
// program's own is reached through GetInstance once RunApplication has parsed it.
class CommandLine {
public:
    // What the caller does after Parse: start the game, or print `text` and exit.
    enum class Action { Run, PrintAndExit, UsageError };
    struct ParseResult {
        Action action = Action::Run;
        // --help and --version: the text for stdout; a usage error: the message and the usage
        // for stderr.
        std::string text;
        int exitCode = 0;
    };

    static constexpr int kExitUsage = 2;

    static CommandLine* GetInstance();

    explicit CommandLine(std::span<const CommandLineOption> options = ProgramOptions());

    // Reads the words after the program's name. Nothing is kept from an earlier Parse.
    // Relative FILE arguments are made absolute from `workingFolder` (kept as typed when it
    // is empty).
    ParseResult Parse(std::span<const char* const> words, const std::string& workingFolder = {});

    bool Has(std::string_view name) const;
    // The option's index-th argument, or empty when the option was not given.
    std::string Argument(std::string_view name, size_t index = 0) const;

    // The usage text every option's row is listed in, ending with a line feed.
    std::string Usage() const;
    // For options whose arguments are checked where they are used: the message and the usage
    // for stderr, exit code 2, as Parse gives them.
    ParseResult UsageError(const std::string& message) const;
    static std::string Version();

private:
    struct Given {
        const CommandLineOption* option;
        std::vector<std::string> arguments;
    };
    const Given* Find(std::string_view name) const;
    const CommandLineOption* FindOption(std::string_view name) const;

    std::span<const CommandLineOption> options;
    std::vector<Given> given;
};
