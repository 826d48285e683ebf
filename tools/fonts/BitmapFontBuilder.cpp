/*
 * Renders a face's printable ASCII characters, packs them into one page image and describes that
 * page as a bitmap font in XML. Build runs BuildAtSize, measures the fit text with the result and
 * repeats at smaller sizes until it fits. Each pass replaces the page, the glyph list and the ink
 * height, so later calls see only the last size. Measure, FontXml and Write all read those results
 * and are useful only after Build has succeeded.
 */
#include "BitmapFontBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

constexpr int PagePadding = 2;  // keeps scaled glyphs from sampling their neighbours

// Returns the smallest power of two not below the value: 122 gives 128, 128 stays 128, and
// anything up to 1 gives 1.
int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

// A glyph's painted box with the column of its pen origin.
struct Cell {
    char id = 0;
    Image image;
    int yOffset = 0;
};

}  // namespace

BitmapFontBuilder::BitmapFontBuilder(BitmapFontSpec spec) : spec(std::move(spec)) {}

// Characters outside the built range add nothing, and before the first build every text measures
// 0. Each character has a single entry, so the scan counts it once.
int BitmapFontBuilder::Measure(const std::string& text) const {
    int width = 0;
    for (char c : text) {
        for (const PlacedGlyph& g : glyphs) {
            if (g.id == c) {
                width += g.width;
            }
        }
    }
    return width;
}

bool BitmapFontBuilder::Build() {
    if (!BuildAtSize()) {
        return false;
    }
    // The spec itself is changed, so PixelSize reports the size finally used. The first pass has
    // to come before the loop because Measure needs its glyphs. Size 8 ends the shrinking whether
    // or not the text fits.
    while (!spec.fitText.empty() && Measure(spec.fitText) > spec.fitWidth && spec.pixelSize > 8) {
        --spec.pixelSize;
        if (!BuildAtSize()) {
            return false;
        }
    }
    // Lines may touch but must not overlap by more than a descender's tip.
    if (inkHeight > spec.lineHeight + 2) {
        // Tested after the shrinking, so only the final size counts. A line height of 40 accepts
        // up to 42 rows.
        error = spec.name + ": glyphs are " + std::to_string(inkHeight) + " rows tall, line height is " +
                std::to_string(spec.lineHeight);
        return false;
    }
    return true;
}

bool BitmapFontBuilder::BuildAtSize() {
    FontFace face(spec.fontPath, spec.pixelSize, FontFace::Rendering::Mono);
    if (!face.IsOpen()) {
        error = "cannot open " + spec.fontPath;
        return false;
    }
    std::unique_ptr<FontFace> markerFace;
    if (!spec.markerFontPath.empty()) {
        markerFace =
            std::make_unique<FontFace>(spec.markerFontPath, spec.pixelSize, FontFace::Rendering::Mono);
    }
    const TextStyle& style = spec.style;
    // The outline adds rows above and below, the shadow only below: top 30, bottom 8, outline 1
    // and shadow 2 make 42.
    inkHeight = face.AsciiTop() + face.AsciiBottom() + 2 * style.outlineWidth + style.shadowOffset;

    std::vector<Cell> cells;
    for (int code = 0x20; code <= 0x7E; ++code) {
        const char c = char(code);
        Cell cell;
        cell.id = c;
        // A space has no ink to take a width from, so it gets a one-row box of half the line
        // height: 7 pixels for a line height of 15.
        if (c == ' ') {
            // Drawing advances a space by half the size on its own; measuring uses this width.
            cell.image = Image(spec.lineHeight / 2, 1, Palette::Transparent);
            cells.push_back(std::move(cell));
            continue;
        }
        // If the marker face is not set or does not open, its characters are quietly drawn from
        // the main face.
        const bool marker =
            spec.markerCharacters.find(c) != std::string::npos && markerFace && markerFace->IsOpen();
        const FontFace::Glyph glyph = marker ? markerFace->Render(c) : face.Render(c);
        const Image painted = PaintGlyph(glyph, style);
        int width = 0;
        int paintedLeft = 0;
        // Here the box follows the ink. A marker gets no letter spacing, so it stays exactly as
        // wide as its painted image.
        if (spec.inkSpacing || marker) {
            width = painted.Width() + (marker ? 0 : style.letterSpacing);
        } else {
            // The face's own advance; a glyph reaching left of its pen is moved right.
            paintedLeft = std::max(glyph.left, 0);
            // The larger of the two keeps ink that sticks out past the advance from being cut off:
            // left 1, painted width 9 and advance 8 without letter spacing give a box of 10.
            width = std::max(glyph.advance + style.letterSpacing, paintedLeft + painted.Width());
        }
        cell.image = Image(width, painted.Height(), Palette::Transparent);
        cell.image.Blit(painted, paintedLeft, 0);
        // Rows from the top of the line down to the glyph: a line top of 12 and a glyph top of 9
        // give 3. Marker glyphs use the main face's top too, so both faces share a baseline.
        cell.yOffset = face.AsciiTop() - glyph.top;
        cells.push_back(std::move(cell));
    }

    // Shelf packing in character order.
    int x = PagePadding, y = PagePadding, shelfHeight = 0;
    // Without this, a second pass would leave the larger size's glyphs in the list and Measure
    // would add both widths.
    glyphs.clear();
    for (const Cell& cell : cells) {
        // The padding on the right counts as well: at x 240, a 15-pixel glyph on a 256-pixel page
        // needs 257 and starts a new shelf below the tallest glyph of this one.
        if (x + cell.image.Width() + PagePadding > spec.pageWidth) {
            x = PagePadding;
            y += shelfHeight + PagePadding;
            shelfHeight = 0;
        }
        // Entries are added in the order of the cells, and the painting loop below relies on both
        // lists sharing their index.
        glyphs.push_back({cell.id, x, y, cell.image.Width(), cell.image.Height(), cell.yOffset});
        x += cell.image.Width() + PagePadding;
        shelfHeight = std::max(shelfHeight, cell.image.Height());
    }
    const int pageHeight = NextPowerOfTwo(y + shelfHeight + PagePadding);
    const Palette::Rgba key{0, 0, 0, 255};
    // The page can only be created now, because its height follows from the packing.
    page = Image(spec.pageWidth, pageHeight, key);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Image& image = cells[i].image;
        for (int j = 0; j < image.Height(); ++j) {
            for (int k = 0; k < image.Width(); ++k) {
                const Palette::Rgba p = image.Get(k, j);
                // Transparent pixels are skipped so that the opaque key colour stays in the gaps.
                if (p.a > 0) {
                    page.Set(glyphs[i].x + k, glyphs[i].y + j, p);
                }
            }
        }
    }
    return true;
}

// Glyph offsets are always 0 and the advance equals the box width, so the spacing the reader
// applies is what Measure adds up. Lines go through a 512-byte buffer and would be cut beyond
// that; the page line, with its file name, is appended directly instead.
std::string BitmapFontBuilder::FontXml() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font>\n";
    char line[512];
    std::snprintf(line, sizeof line,
                  "  <info face=\"%s\" size=\"%d\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"0\" "
                  "stretchH=\"100\" smooth=\"0\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"%d,%d\"/>\n",
                  spec.faceName.c_str(), spec.lineHeight, PagePadding, PagePadding);
    xml += line;
    std::snprintf(
        line, sizeof line,
        "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\"/>\n",
        spec.lineHeight, spec.lineHeight, page.Width(), page.Height());
    xml += line;
    xml += "  <pages><page id=\"0\" file=\"" + spec.name + "_0.png\"/></pages>\n";
    std::snprintf(line, sizeof line, "  <chars count=\"%zu\">\n", glyphs.size());
    xml += line;
    for (const PlacedGlyph& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "    <char id=\"%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"0\" "
                      "yoffset=\"%d\" xadvance=\"%d\" page=\"0\" chnl=\"15\"/>\n",
                      int(g.id), g.x, g.y, g.width, g.height, g.yOffset, g.width);
        xml += line;
    }
    xml += "  </chars>\n</font>\n";
    return xml;
}

// The image goes first, so if it cannot be saved no font file is written that would refer to it.
bool BitmapFontBuilder::Write(const std::string& folder) const {
    if (!page.SavePng(folder + "/" + spec.name + "_0.png")) {
        return false;
    }
    std::ofstream file(folder + "/" + spec.name + ".fnt", std::ios::binary | std::ios::trunc);
    file << FontXml();
    return bool(file);
}
