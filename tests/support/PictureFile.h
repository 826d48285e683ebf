#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// A PNG's pixels as the tests compare them: 0xAARRGGBB, row by row.
struct PictureFile {
    int width = 0;
    int height = 0;
    // Whether the file has its own alpha channel (the game loads it without a colour key).
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool Opaque(int x, int y) const { return Inside(x, y) && (At(x, y) >> 24) != 0; }
};

// Reads a picture through SDL_image; false when it cannot be read.
[[nodiscard]] bool LoadPictureFile(const std::string& path, PictureFile& picture);

}  // namespace TestSupport
