/*
 * Paints the credits from top to bottom on an oversized canvas, then copies out the used height. A
 * running y is shared with the section helper, which draws at it and moves it on, so the order of
 * the calls is the order on the picture. Vertical distances pass through Tall and the figures
 * through Stretched, while horizontal distances stay as they are, because the later squash affects
 * the height alone.
 */
#include "CreditsScreen.h"

#include <string>

#include "ClassFigures.h"
#include "ScreenKit.h"

namespace {

using namespace Palette;

constexpr float Squash = 1.25f;  // undoes the game's vertical scale of 0.8
constexpr int Centre = 450;

// Converts rows as seen on screen to rows painted, rounding to the nearest: Tall(26) is 33.
int Tall(int rows) {
    return int(float(rows) * Squash + 0.5f);
}

TextStyle Lettering(Rgba fill, int outline) {
    TextStyle style;
    style.fill = fill;
    style.outlineWidth = outline;
    style.shadowOffset = 1;
    return style;
}

// Doubles a figure across and stretches it 2.5 times down, so it looks doubled once squashed.
Image Stretched(const Image& figure) {
    Image out(figure.Width() * 2, int(float(figure.Height()) * 2 * Squash));
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            out.Set(x, y, figure.Get(x / 2, int(float(y) / (2 * Squash))));
        }
    }
    return out;
}

}  // namespace

Image PaintCreditsScreen() {
    ScreenFonts fonts(Squash);
    const TextPainter heading(fonts.heading), title(fonts.title), label(fonts.label), bold(fonts.bold);
    // The canvas height is an upper limit for y; the present text ends at 2570, so added sections
    // have to keep the total within 4000.
    Image credits(900, 4000);
    int y = Tall(40);

    heading.Draw(credits, "Tarnholm", Centre, y, Lettering(Bleached, 2), Align::Centre);
    y += Tall(70);
    label.Draw(credits, "A tale of the wasteland", Centre, y, Lettering(Sand, 1), Align::Centre);
    y += Tall(90);

    auto section = [&](const std::string& role, const std::string& names) {
        label.Draw(credits, role, Centre, y, Lettering(Ember, 1), Align::Centre);
        y += Tall(26);
        size_t start = 0;
        // The <= lets the last name through, as it has no line feed after it; start then becomes
        // size + 1 and ends the loop. An empty string would still draw one blank line.
        while (start <= names.size()) {
            size_t end = names.find('\n', start);
            if (end == std::string::npos) {
                end = names.size();
            }
            label.Draw(credits, names.substr(start, end - start), Centre, y, Lettering(Bleached, 1),
                       Align::Centre);
            y += Tall(26);
            start = end + 1;
        }
        y += Tall(34);
    };
    section("Made by", "the Tarnholm team");
    section("Game design", "the Tarnholm team");
    section("Programming", "the Tarnholm team");
    section("Art and animation", "the Tarnholm team");
    section("Music and sound", "the Tarnholm team");
    section("World and writing", "the Tarnholm team");
    section("Testing", "the Tarnholm team");

    // The cast: the five classes side by side.
    y += Tall(20);
    title.Draw(credits, "Starring", Centre, y, Lettering(Bleached, 1), Align::Centre);
    y += Tall(60);
    for (int i = 0; i < PlayableClassCount; ++i) {
        // Five cells of 140 centred on 450, each with an 80 wide figure and 30 free on both sides:
        // the figures start at 130, 270 and so on to 690.
        const int x = Centre - 5 * 70 + i * 140 + 30;
        credits.Blit(Stretched(PaintClassFigure(PlayableClass(i))), x, y);
        // x + 40 is the middle of the figure, and Tall(112) is 140, ten rows under its 130 painted
        // rows.
        bold.Draw(credits, std::string("The ") + ClassName(PlayableClass(i)), x + 40, y + Tall(112),
                  Lettering(Bleached, 1), Align::Centre);
    }
    y += Tall(170);
    section("and", "Jane, tyrant of the compound\nthe Gatling Gun Guy\nthe Buzzsaw Berserker\nRadzilla");
    section("with", "MUTts, Radiants and Razards\nbandits of every stripe");
    section("and the good folk of",
            "Bobville, Fudge and Jamestown\nArea 15 and The Outskirts\nThat Place and That Other Place");

    y += Tall(20);
    section("Built with", "SDL 2, FFmpeg, TinyXML-2 and FreeType");
    section("Lettering", "the DejaVu fonts");

    y += Tall(120);
    title.Draw(credits, "Thanks for playing!", Centre, y, Lettering(Bleached, 1), Align::Centre);
    y += Tall(60);
    label.Draw(credits, "See you out in the wastes, partner.", Centre, y, Lettering(Sand, 1), Align::Centre);
    y += Tall(200);

    Image out(900, y);
    out.BlitRegion(credits, 0, 0, 900, y, 0, 0);
    ToPalette(out);
    return out;
}
