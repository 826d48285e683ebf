// Feeds arbitrary bytes to the class information reader of the new-game screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/platform/DebugOutput.h"
#include "menus/ClassInfoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    const ClassTexts texts =
        ParseClassInfo(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    (void)texts;
    return 0;
}
