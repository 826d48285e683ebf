#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace KRN::Platform {

// One image inside a Windows icon file.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // Within the file's bytes.
    size_t offset = 0;
    size_t size = 0;
    bool isPng = false;
    // Where its 16-byte directory entry starts.
    size_t directoryEntry = 0;
};

// Picks the image of the wanted size (the deepest colour if there are several), or else
// the largest one. Nothing when the bytes are not an icon file or the chosen image does not
// lie inside them.
std::optional<IconImage> SelectIconImage(std::string_view bytes, int wantedSize);

}  // namespace KRN::Platform
