/*
 * Lays out fonts, pointer images and screen thumbnails from top to bottom on one large picture,
 * reading the files under resources/graphics. A running y marks the next free row, and in the
 * picture sections a running x marks the next free column, so the sections must stay in drawing
 * order. An image or sample font that fails to load is skipped before either moves, which closes
 * its gap. Captions depend on fontThick.fnt; without it the layout is the same, just unlabelled.
 */
#include "ContactSheet.h"

#include <string>

#include "BitmapText.h"

namespace {

using namespace Palette;

// Nearest-neighbour shrink by an integer factor, for thumbnails.
Image Shrunk(const Image& image, int factor) {
    Image out(image.Width() / factor, image.Height() / factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Samples near the middle of the block: with factor 4, output column 0 reads source
            // column 2 and column 1 reads column 6. The rounded-down output size keeps these reads
            // inside the source.
            out.Set(x, y, image.Get(x * factor + factor / 2, y * factor + factor / 2));
        }
    }
    return out;
}

// Both ends are included, so 0x41 to 0x5A gives the 26 capitals.
std::string PrintableAscii(int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c) {
        text += char(c);
    }
    return text;
}

}  // namespace

Image PaintContactSheet() {
    Image sheet(1600, 1560, Night);
    BitmapText label;
    const bool haveLabel = label.Load("resources/graphics/fonts/fontThick.fnt");
    auto caption = [&](const std::string& text, int x, int y) {
        if (haveLabel) {
            label.Draw(sheet, text, x, y, 1.0f, Sand);
        }
    };

    // Fonts: the whole printable range in three lines, at 1x and at 2x.
    int y = 10;
    for (const char* name : {"font", "fontThick", "button", "title"}) {
        BitmapText font;
        if (!font.Load(std::string("resources/graphics/fonts/") + name + ".fnt")) {
            continue;
        }
        caption(std::string(name) + ".fnt", 10, y);
        y += 22;
        const std::string lines = PrintableAscii(0x21, 0x40) + "\n" + PrintableAscii(0x41, 0x60) + "\n" +
                                  PrintableAscii(0x61, 0x7E);
        font.Draw(sheet, lines, 10, y, 1.0f);
        // The size can be negative in a font file, so the row spacing below uses its magnitude.
        const int size = font.Size() < 0 ? -font.Size() : font.Size();
        font.Draw(sheet, "Tarnholm: Load Game? 'E' 1/2/3", 10, y + 3 * size + 4, 1.0f, Ember);
        // Room for three character lines and the sample line: at size 20 the sample starts at y +
        // 64 and the next block at y + 90.
        y += 4 * size + 10;
        const std::string big = PrintableAscii(0x41, 0x5A) + "\n" + PrintableAscii(0x61, 0x7A);
        // At 2x the pen still moves a whole line per line feed, so draw the lines one by one.
        font.Draw(sheet, PrintableAscii(0x41, 0x5A), 10, y, 2.0f);
        font.Draw(sheet, PrintableAscii(0x61, 0x7A), 10, y + 2 * size, 2.0f);
        y += 4 * size + 16;
    }

    // Pointers and icon, at 1x and 4x, on sand and on night.
    int x = 10;
    const int row = y + 24;
    caption("cursor, crosshair and icon (1x and 4x, on sand and on night)", 10, y);
    for (const char* file : {"cursorTex.png", "crossHairs.png", "tarnholmIcon.png"}) {
        Image image;
        if (!Image::LoadPng(std::string("resources/graphics/") + file, image)) {
            continue;
        }
        for (Rgba ground : {Sand, Night}) {
            // Holds the 1x and 4x copies with 10 pixels before, between and after: a 32 wide image
            // takes 190, and x then moves on by 200.
            sheet.FillRect(x, row, image.Width() * 4 + image.Width() + 30, image.Height() * 4 + 20, ground);
            sheet.Blit(image, x + 10, row + 10);
            sheet.Blit(image.Scaled(4), x + image.Width() + 20, row + 10);
            x += image.Width() * 5 + 40;
        }
    }
    // A fixed step, so panels fit for images up to 50 tall, as 4 * 50 + 20 is 220.
    y = row + 220;

    // Thumbnails of the backdrop and the screens at a quarter of their size.
    caption("backdrop and screens (1/4 size)", 10, y);
    y += 24;
    x = 10;
    int tallest = 0;
    for (const char* file :
         {"background.png", "Tarnholm New Game Screen.png", "Tarnholm PC Controls Screen.png",
          "Tarnholm Character Classes Screen.png", "Credits Screen.png"}) {
        Image image;
        if (!Image::LoadPng(std::string("resources/graphics/") + file, image)) {
            continue;
        }
        Image thumb = Shrunk(image, 4);
        if (x + thumb.Width() > sheet.Width()) {
            x = 10;
            y += tallest + 10;
            tallest = 0;
        }
        sheet.FillRect(x - 1, y - 1, thumb.Width() + 2, thumb.Height() + 2, Ink);
        sheet.BlitRegion(thumb, 0, 0, thumb.Width(), std::min(thumb.Height(), sheet.Height() - y - 10), x, y);
        x += thumb.Width() + 12;
        tallest = std::max(tallest, std::min(thumb.Height(), 300));
    }
    return sheet;
}
