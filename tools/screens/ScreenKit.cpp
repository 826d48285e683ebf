/*
 * Supplies the font faces, text styles and box ornaments that the menu pictures share. The
 * ornaments draw straight into the caller's image and mostly work from the outside in, each
 * smaller rectangle covering the middle of the one before, so the order of the fills matters.
 * ToPalette belongs at the end of a painter, once the blended text edges exist.
 */
#include "ScreenKit.h"

namespace {

// Constructed at program start, so a ScreenFonts object must not be a global in another source
// file, where it could be built before this string.
const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/";

// Adding a half rounds to the nearest pixel: 35 * 1.25 = 43.75 becomes 44.
int Stretch(int size, float factor) {
    return int(float(size) * factor + 0.5f);
}

}  // namespace

ScreenFonts::ScreenFonts(float v)
    : small(DejaVu + "DejaVuSans.ttf", 12, Stretch(12, v), FontFace::Rendering::Mono),
      bold(DejaVu + "DejaVuSans-Bold.ttf", 13, Stretch(13, v), FontFace::Rendering::Mono),
      button(DejaVu + "DejaVuSerifCondensed-Bold.ttf", 24, Stretch(24, v), FontFace::Rendering::Mono),
      title(DejaVu + "DejaVuSerifCondensed-Bold.ttf", 35, Stretch(35, v), FontFace::Rendering::Mono),
      label(DejaVu + "DejaVuSerifCondensed-Bold.ttf", 18, Stretch(18, v), FontFace::Rendering::Mono),
      heading(DejaVu + "DejaVuSerifCondensed-Bold.ttf", 56, Stretch(56, v), FontFace::Rendering::Mono) {}

TextStyle Shadowed(Palette::Rgba fill) {
    TextStyle style;
    style.fill = fill;
    style.shadowOffset = 1;
    style.letterSpacing = 0;
    return style;
}

TextStyle Outlined(Palette::Rgba fill) {
    TextStyle style;
    style.fill = fill;
    style.outlineWidth = 1;
    style.shadowOffset = 1;
    return style;
}

void Panel(Image& image, int x, int y, int w, int h, Palette::Rgba fill) {
    using namespace Palette;
    // From the edge inwards this leaves 1 pixel of ink, 3 of timber and 1 of ink, so the usable
    // area starts 5 pixels in.
    image.FillRect(x, y, w, h, Ink);
    image.FillRect(x + 1, y + 1, w - 2, h - 2, Timber);
    image.FillRect(x + 1, y + 1, w - 2, 1, Saddle);
    image.FillRect(x + 1, y + 1, 1, h - 2, Saddle);
    image.FillRect(x + 4, y + 4, w - 8, h - 8, Ink);
    image.FillRect(x + 5, y + 5, w - 10, h - 10, fill);
    // Rivets in the corners of the frame.
    for (auto [cx, cy] :
         {std::pair{x + 2, y + 2}, {x + w - 4, y + 2}, {x + 2, y + h - 4}, {x + w - 4, y + h - 4}}) {
        image.FillRect(cx, cy, 2, 2, Sand);
        image.Set(cx + 1, cy + 1, Umber);
    }
}

void Frame(Image& image, int x, int y, int w, int h, Palette::Rgba colour) {
    image.StrokeRect(x, y, w, h, Palette::Ink);
    image.StrokeRect(x + 1, y + 1, w - 2, h - 2, colour);
    image.StrokeRect(x + 2, y + 2, w - 4, h - 4, Palette::Ink);
}

void Plate(Image& image, int x, int y, int w, int h, Palette::Rgba fill) {
    using namespace Palette;
    image.FillRect(x, y, w, h, Ink);
    image.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
    image.FillRect(x + 1, y + 1, w - 2, 1, Sand);
    image.FillRect(x + 1, y + h - 2, w - 2, 1, Umber);
}

void Rule(Image& image, int x, int y, int w, Palette::Rgba colour) {
    // The line stops short of the diamonds: at x 48 and width 290 it covers 52 to 333, and the
    // diamonds are centred on 50 and 335. They also reach one pixel above and below y.
    image.FillRect(x + 4, y, w - 8, 1, colour);
    for (int end : {x + 2, x + w - 3}) {
        image.FillRect(end - 1, y, 3, 1, colour);
        image.Set(end, y - 1, colour);
        image.Set(end, y + 1, colour);
    }
}

void ToPalette(Image& image) {
    image.Quantize();
}
