#pragma once

#include <string>
#include <vector>

#include "common/FontFace.h"
#include "common/Image.h"

// What one bitmap font of the game is made from.
struct BitmapFontSpec {
    std::string name;      // file base: <name>.fnt and <name>_0.png
    std::string faceName;  // written into the font file for reference
    std::string fontPath;  // the TrueType file
    int pixelSize = 12;
    int lineHeight = 16;  // the font's `size`: line feed advance; a space advances half of it
    TextStyle style;
    // Boxes cut to the ink plus the style's letter spacing (pixel-font spacing) instead of the
    // face's own advances; outlined fonts need it, or the outlines double the gaps.
    bool inkSpacing = false;
    // Characters drawn from another face (the title's "I" is a narrow marker bar).
    std::string markerCharacters;
    std::string markerFontPath;
    int pageWidth = 256;
    // When set, the pixel size shrinks from pixelSize until this text fits in fitWidth.
    std::string fitText;
    int fitWidth = 0;
};

// One glyph placed on the page, in the font file's terms.
struct PlacedGlyph {
    char id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int yOffset = 0;
};

// Renders every printable ASCII character (0x20 … 0x7E) of a face into one page: white glyphs,
// with the style's dark outline and shadow, on opaque black (the colour key the game loads font
// pages with). The advance of a glyph is its box width, so the letter spacing is baked in.
class BitmapFontBuilder {
public:
    explicit BitmapFontBuilder(BitmapFontSpec spec);

    [[nodiscard]] bool Build();
    int PixelSize() const { return spec.pixelSize; }
    // Width of a text in this font as the game measures it (sum of glyph box widths).
    int Measure(const std::string& text) const;
    const Image& Page() const { return page; }
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    const std::string& Error() const { return error; }

    std::string FontXml() const;
    // Writes <folder>/<name>.fnt and <folder>/<name>_0.png.
    [[nodiscard]] bool Write(const std::string& folder) const;

private:
    bool BuildAtSize();

    BitmapFontSpec spec;
    Image page;
    std::vector<PlacedGlyph> glyphs;
    std::string error;
    int inkHeight = 0;
};
