/*
 * Turns a font file into glyph masks and paints text from them onto an image. The constructor
 * opens the face through FreeType and measures the printable ASCII extents, from which the text
 * painter later derives its baseline. Drawing goes character by character: the glyph is rendered
 * to a coverage mask, the mask is coloured into a small image, and that image is blended onto the
 * target. Nothing is cached, so measuring a text renders its glyphs too. A face that failed to
 * open yields empty glyphs with no advance.
 */
#include "common/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

// Owns the two FreeType handles. The face goes first because it belongs to the library, and the
// null checks let a half-opened state be destroyed as well.
struct FontFace::State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~State() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

// Opens into a local state and publishes it only when all three FreeType calls succeed. On failure
// the local is released, state stays null, IsOpen() is false and both ASCII extents remain 0.
FontFace::FontFace(const std::string& path, int pixelWidth, int pixelHeight, Rendering rendering)
    : path(path), rendering(rendering) {
    auto opened = std::make_unique<State>();
    if (FT_Init_FreeType(&opened->library) != 0 ||
        FT_New_Face(opened->library, path.c_str(), 0, &opened->face) != 0 ||
        FT_Set_Pixel_Sizes(opened->face, FT_UInt(pixelWidth), FT_UInt(pixelHeight)) != 0) {
        return;
    }
    state = std::move(opened);
    // Must run after state is set, since Render returns an empty glyph without it. Codes 33 to 126
    // leave out the space. A glyph 12 rows high with top 9 reaches 12 - 9 = 3 rows below the
    // baseline.
    for (char c = 33; c < 127; ++c) {
        const Glyph glyph = Render(c);
        asciiTop = std::max(asciiTop, glyph.top);
        asciiBottom = std::max(asciiBottom, glyph.height - glyph.top);
    }
}

// The destructor and the moves are defined here because unique_ptr needs the complete State, which
// the header only declares.
FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

FontFace::Glyph FontFace::Render(char character) const {
    Glyph glyph;
    if (!state) {
        return glyph;
    }
    const FT_Int32 flags =
        FT_LOAD_RENDER | (rendering == Rendering::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    // Going through unsigned char keeps bytes above 127 from becoming huge codes where char is
    // signed. Each byte is looked up alone, so a multi-byte UTF-8 character gives one glyph per
    // byte.
    const FT_UInt index = FT_Get_Char_Index(state->face, FT_ULong(static_cast<unsigned char>(character)));
    if (FT_Load_Glyph(state->face, index, flags) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = state->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance is in 1/64 pixels; adding 32 rounds to the nearest whole pixel, so 100 gives 132
    // >> 6 = 2.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.coverage.assign(size_t(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        // Rows are pitch bytes apart, which need not equal the width.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: x = 10
                // tests byte 1 with mask 0x20.
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                value = row[x];
            }
            glyph.coverage[size_t(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

int FontFace::Measure(const std::string& text) const {
    int width = 0;
    for (char c : text) {
        width += Render(c).advance;
    }
    return width;
}

Image PaintGlyph(const FontFace::Glyph& glyph, const TextStyle& style) {
    const int pad = style.outlineWidth;
    const int shadow = style.shadowOffset;
    // The outline needs room on both sides, the shadow only right and below: a width of 8 with
    // outline 1 and shadow 2 gives 12.
    const int w = glyph.width + 2 * pad + shadow;
    const int h = glyph.height + 2 * pad + shadow;
    Image out(std::max(w, 0), std::max(h, 0));
    // The dark layer: the outline (a disc of the outline width around every face pixel),
    // then the same shape moved by the shadow offset.
    auto darkAt = [&](int x, int y) {
        int best = 0;
        for (int dy = -pad; dy <= pad; ++dy) {
            for (int dx = -pad; dx <= pad; ++dx) {
                // The extra pad rounds the disc. Width 1 has limit 2 and keeps its diagonals;
                // width 2 has limit 6 and drops the corners, whose squared distance is 8.
                if (dx * dx + dy * dy > pad * pad + pad) {
                    continue;
                }
                best = std::max(best, int(glyph.At(x + dx, y + dy)));
            }
        }
        return best;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int gx = x - pad;
            const int gy = y - pad;
            int outline = pad > 0 ? darkAt(gx, gy) : 0;
            int dropped = 0;
            if (shadow > 0) {
                dropped = pad > 0 ? darkAt(gx - shadow, gy - shadow) : glyph.At(gx - shadow, gy - shadow);
            }
            const int face = glyph.At(gx, gy);
            Palette::Rgba colour = Palette::Transparent;
            if (dropped > 0) {
                colour = style.shadow;
                colour.a = uint8_t(dropped);
                out.Set(x, y, colour);
            }
            if (outline > 0) {
                Palette::Rgba line = style.outline;
                line.a = uint8_t(outline);
                out.Blend(x, y, line);
            }
            if (face > 0) {
                Palette::Rgba fill = style.fill;
                // Coverage scales the fill's own alpha. A fill alpha of 0 makes this blend do
                // nothing, which Draw uses to get the dark layers alone.
                fill.a = uint8_t(face * style.fill.a / 255);
                out.Blend(x, y, fill);
            }
        }
    }
    return out;
}

// Letter spacing is added after the last character too, and the result moves the pen origin for
// centred and right-aligned text.
int TextPainter::Width(const std::string& text, const TextStyle& style) const {
    int width = 0;
    for (char c : text) {
        width += face.Render(c).advance + style.letterSpacing;
    }
    return width + 2 * style.outlineWidth + style.shadowOffset;
}

int TextPainter::Draw(Image& target, const std::string& text, int x, int y, const TextStyle& style,
                      Align align) const {
    const int width = Width(text, style);
    int pen = x;
    if (align == Align::Centre) {
        pen = x - width / 2;
    } else if (align == Align::Right) {
        pen = x - width;
    }
    const int baseline = y + style.outlineWidth + face.AsciiTop();
    pen += style.outlineWidth;
    // Dark layers of every glyph first, so an outline never covers the neighbouring face.
    std::vector<std::pair<Image, std::pair<int, int>>> painted;
    for (char c : text) {
        const FontFace::Glyph glyph = face.Render(c);
        if (glyph.width > 0 && glyph.height > 0) {
            TextStyle dark = style;
            dark.fill.a = 0;
            // The painted image starts outlineWidth before the glyph, so its origin moves back by
            // that much; the face-only image has no such margin and gets it added again.
            const int gx = pen + glyph.left - style.outlineWidth;
            const int gy = baseline - glyph.top - style.outlineWidth;
            target.Blit(PaintGlyph(glyph, dark), gx, gy);
            TextStyle faceOnly = style;
            faceOnly.outlineWidth = 0;
            faceOnly.shadowOffset = 0;
            painted.push_back(
                {PaintGlyph(glyph, faceOnly), {gx + style.outlineWidth, gy + style.outlineWidth}});
        }
        pen += glyph.advance + style.letterSpacing;
    }
    for (const auto& [image, at] : painted) {
        target.Blit(image, at.first, at.second);
    }
    return width;
}

void TextPainter::DrawLines(Image& target, const std::string& text, int x, int y, int lineStep,
                            const TextStyle& style, Align align) const {
    size_t start = 0;
    // The <= lets an empty text or a trailing newline still produce a final empty line; start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        Draw(target, text.substr(start, end - start), x, y, style, align);
        y += lineStep;
        start = end + 1;
    }
}
