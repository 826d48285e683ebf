// Feeds arbitrary bytes to the bitmap-font file reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/BitmapFont.h"
#include "framework/platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    BitmapFont::Description description;
    (void)BitmapFont::Parse(std::string(reinterpret_cast<const char*>(data), size), description, "fuzz.fnt");
    for (const auto& [id, glyph] : description.glyphs) {
        // Every glyph kept must lie in a page, with a size that cannot be negative.
        if (glyph.source.left < 0.0f || glyph.source.Width() < 0.0f || glyph.source.Height() < 0.0f) {
            __builtin_trap();
        }
    }
    return 0;
}
