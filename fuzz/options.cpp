// Feeds arbitrary bytes to the options-file reader: what it accepts is in range and reads
// back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menus/OptionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<OptionsValues> read =
        ParseOptionsText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) {
        return 0;
    }
    if (read->musicVolume < 0 || read->musicVolume > 100 || read->sfxVolume < 0 || read->sfxVolume > 100) {
        std::abort();
    }
    if (ParseOptionsText(FormatOptionsText(*read)) != read) {
        std::abort();
    }
    return 0;
}
