#pragma once

#include <string>

#include "common/FontFace.h"
#include "common/Image.h"

// What the menu pictures share: the faces of the game's bitmap fonts (so text in a picture
// matches the text the game draws over it) and the panel, frame and plate styles.
struct ScreenFonts {
    // pixelHeight stretches the faces vertically (the credits are shown squashed to 0.8).
    explicit ScreenFonts(float verticalStretch = 1.0f);
    FontFace small;    // as font.fnt
    FontFace bold;     // as fontThick.fnt
    FontFace button;   // as button.fnt
    FontFace title;    // as title.fnt
    FontFace label;    // between button and bold, for card labels
    FontFace heading;  // a larger title face for headings
};

TextStyle Shadowed(Palette::Rgba fill = Palette::White);
TextStyle Outlined(Palette::Rgba fill = Palette::White);

// A dark panel with a timber frame and an ink outline.
void Panel(Image& image, int x, int y, int w, int h, Palette::Rgba fill = Palette::Night);
// A thin inset frame in a colour, for cards.
void Frame(Image& image, int x, int y, int w, int h, Palette::Rgba colour);
// A button plate behind a label the game draws.
void Plate(Image& image, int x, int y, int w, int h, Palette::Rgba fill);
// A horizontal rule with small diamonds at its ends.
void Rule(Image& image, int x, int y, int w, Palette::Rgba colour);

// Replaces every colour by its nearest palette colour (alpha kept), so text edges and shadows
// stay inside the palette.
void ToPalette(Image& image);
