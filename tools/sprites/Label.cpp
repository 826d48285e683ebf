/*
 * Opens one font face at a fixed pixel height, then blends strings into an image glyph by glyph. A
 * failed step in the constructor leaves a null handle, and both the destructor and Draw test for
 * it, so a writer without its font draws nothing and returns 0.
 */
#include "sprites/Label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
}

struct LabelWriter::Library {
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
};

LabelWriter::LabelWriter(int pixelHeight) : library(new Library), pixelHeight(pixelHeight) {
    if (FT_Init_FreeType(&library->freetype) != 0) {
        library->freetype = nullptr;
        return;
    }
    if (FT_New_Face(library->freetype, kFontPath, 0, &library->face) != 0) {
        library->face = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(library->face, 0, static_cast<FT_UInt>(pixelHeight));
}

LabelWriter::~LabelWriter() {
    // The face goes first: closing FreeType also frees its faces, so the handle would dangle
    // afterwards.
    if (library->face != nullptr) {
        FT_Done_Face(library->face);
    }
    if (library->freetype != nullptr) {
        FT_Done_FreeType(library->freetype);
    }
    delete library;
}

int LabelWriter::Draw(Image& image, int x, int y, const std::string& text, Palette::Rgba colour) const {
    FT_Face face = library->face;
    if (face == nullptr) {
        return 0;
    }
    // FreeType counts in 64ths of a pixel, hence the shifts by 6. Adding the ascender makes y the
    // top of the line, not the baseline.
    const int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
    int penX = x;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (coverage == 0) {
                    continue;
                }
                Palette::Rgba ink = colour;
                // Coverage scales the colour's own alpha: alpha 128 at coverage 128 gives 64.
                ink.a = static_cast<uint8_t>(colour.a * coverage / 255);
                image.Blend(penX + glyph->bitmap_left + static_cast<int>(column),
                            baseline - glyph->bitmap_top + static_cast<int>(row), ink);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return penX - x;
}
