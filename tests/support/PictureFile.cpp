/*
 * Decodes an image file into 32-bit ARGB pixels packed without gaps, whatever format and row
 * padding the file's own surface had.
 */
#include "support/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace TestSupport {

bool LoadPictureFile(const std::string& path, PictureFile& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return false;
    }
    // Read before the conversion: ARGB8888 has an alpha mask of its own, so afterwards every
    // picture would seem to have alpha.
    picture.hasAlpha = loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    // Copied row by row, since pitch counts bytes and may exceed width × 4.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, picture.pixels.begin() + static_cast<size_t>(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace TestSupport
