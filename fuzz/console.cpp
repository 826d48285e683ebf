// Feeds arbitrary bytes to the developer console's line reader: what it accepts is one of the
// five commands with exactly its number of arguments, and written back as a line it reads the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "actors/DevConsole.h"

namespace {

size_t ArgumentsOf(const std::string& name) {
    if (name == "PlayerPos") {
        return 2;
    }
    if (name == "GiveRep" || name == "SetLevel" || name == "SetHealth") {
        return 1;
    }
    if (name == "Kill") {
        return 0;
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<DevConsole::Command> command = DevConsole::ParseCommand(line);
    if (!command) {
        return 0;
    }
    if (command->arguments.size() != ArgumentsOf(command->name)) {
        std::abort();
    }
    std::string written = command->name + "(";
    for (size_t i = 0; i < command->arguments.size(); ++i) {
        written += (i > 0 ? "," : "") + std::to_string(command->arguments[i]);
    }
    written += ")";
    const std::optional<DevConsole::Command> again = DevConsole::ParseCommand(written);
    if (!again || again->name != command->name || again->arguments != command->arguments) {
        std::abort();
    }
    return 0;
}
