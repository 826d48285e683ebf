// Generates the game's four bitmap fonts under resources/graphics/fonts/ from Debian's DejaVu
// faces: hinted one-bit rendering for crisp pixel glyphs, white faces (the game tints them) with
// a dark outline or shadow baked in so that text reads over the backdrop and the world.
//   font       general text (class texts, HUD level numbers)
//   fontThick  bold in-game text (dialogue, tutorial, objectives, screens)
//   button     menu buttons
//   title      screen titles and the blinking "I" marker
#include <cstdio>

#include "BitmapFontBuilder.h"

namespace {

const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/";

std::vector<BitmapFontSpec> Specs() {
    std::vector<BitmapFontSpec> specs;

    BitmapFontSpec font;
    font.name = "font";
    font.faceName = "DejaVu Sans";
    font.fontPath = DejaVu + "DejaVuSans.ttf";
    font.pixelSize = 12;
    font.lineHeight = 15;
    font.style.shadowOffset = 1;
    specs.push_back(font);

    BitmapFontSpec thick;
    thick.name = "fontThick";
    thick.faceName = "DejaVu Sans Bold";
    thick.fontPath = DejaVu + "DejaVuSans-Bold.ttf";
    thick.pixelSize = 13;
    thick.lineHeight = 18;
    thick.style.shadowOffset = 1;
    thick.inkSpacing = true;
    thick.style.letterSpacing = 1;
    specs.push_back(thick);

    BitmapFontSpec button;
    button.name = "button";
    button.faceName = "DejaVu Serif Condensed Bold";
    button.fontPath = DejaVu + "DejaVuSerifCondensed-Bold.ttf";
    button.pixelSize = 24;
    button.lineHeight = 30;
    button.style.outlineWidth = 1;
    button.style.shadowOffset = 1;
    button.inkSpacing = true;
    button.pageWidth = 512;
    specs.push_back(button);

    BitmapFontSpec title;
    title.name = "title";
    title.faceName = "DejaVu Serif Condensed Bold";
    title.fontPath = DejaVu + "DejaVuSerifCondensed-Bold.ttf";
    title.pixelSize = 40;
    title.lineHeight = 40;
    title.style.outlineWidth = 1;
    title.style.shadowOffset = 2;
    title.inkSpacing = true;
    title.style.letterSpacing = 0;
    title.markerCharacters = "I";
    title.markerFontPath = DejaVu + "DejaVuSansCondensed-Bold.ttf";
    // The main menu draws the title 200 pixels from the right edge.
    title.fitText = "Tarnholm";
    title.fitWidth = 196;
    title.pageWidth = 512;
    specs.push_back(title);
    return specs;
}

}  // namespace

int main() {
    const std::string folder = "resources/graphics/fonts";
    int failures = 0;
    for (const BitmapFontSpec& spec : Specs()) {
        BitmapFontBuilder builder(spec);
        if (!builder.Build() || !builder.Write(folder)) {
            std::fprintf(stderr, "fonts: %s failed: %s\n", spec.name.c_str(), builder.Error().c_str());
            ++failures;
            continue;
        }
        int total = 0;
        for (const PlacedGlyph& g : builder.Glyphs()) {
            total += g.width;
        }
        std::printf("fonts: %s.fnt  %d px, %d glyphs, mean advance %.1f px, page %dx%d\n", spec.name.c_str(),
                    builder.PixelSize(), int(builder.Glyphs().size()),
                    double(total) / builder.Glyphs().size(), builder.Page().Width(), builder.Page().Height());
    }
    return failures == 0 ? 0 : 1;
}
