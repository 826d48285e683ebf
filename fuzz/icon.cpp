// Feeds arbitrary bytes to the window-icon file reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/platform/IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<KRN::Platform::IconImage> image = KRN::Platform::SelectIconImage(bytes, 48);
    // The offset is tested first so that the subtraction cannot wrap. With 100 bytes and offset
    // 90, an image size of 20 exceeds the remaining 10 and traps.
    if (image && (image->offset > size || image->size > size - image->offset)) {
        __builtin_trap();
    }
    return 0;
}
