// The world and save file reader: any bytes either load or are rejected with a debug line,
// and whatever loads is written back into a file that loads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/platform/DebugOutput.h"
#include "gameplay/WorldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    const auto world = ParseWorldFile(reinterpret_cast<const char*>(data), size, "fuzz.xml");
    if (world) {
        const std::string written = WriteWorldFile(*world);
        const auto again = ParseWorldFile(written.data(), written.size(), "rewritten.xml");
        if (!again || again->layers != world->layers || again->tiles.size() != world->tiles.size() ||
            again->spawns.size() != world->spawns.size() || again->objectives != world->objectives) {
            __builtin_trap();
        }
    }
    return 0;
}
