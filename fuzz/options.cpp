// Feeds arbitrary bytes to the options-file reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menus/OptionsState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const OptionsValues read =
        ParseOptionsText(std::string_view(reinterpret_cast<const char*>(data), size), OptionsValues{});
    (void)read;
    return 0;
}
