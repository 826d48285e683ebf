#include "NewGameScreen.h"

#include "ClassFigures.h"
#include "ScreenKit.h"

namespace {

using namespace Palette;

constexpr int ClassTop = 60, SlotBottom = 169, DifficultyTop = 341;
int SlotLeft(int i) {
    return 92 * i - 3;
}

// The inside of a card between the game's 3-pixel frames: a dusk sky over sand.
void CardBackground(Image& image, int x, int y, int w, int h, Rgba sky, Rgba ground) {
    image.FillRect(x, y, w, h, sky);
    for (int j = 0; j < h / 3; ++j) {
        for (int i = 0; i < w; ++i) {
            if ((i + j) % 2 == 0 && j > h / 3 - 6) {
                image.Set(x + i, y + j + h / 3, Night);
            }
        }
    }
    image.FillRect(x, y + h * 3 / 4, w, h - h * 3 / 4, ground);
    image.FillRect(x, y + h * 3 / 4, w, 1, Sand);
}

void SmallSkull(Image& image, int x, int y, Rgba bone) {
    image.FillRect(x + 1, y, 8, 6, bone);
    image.FillRect(x, y + 1, 10, 4, bone);
    image.FillRect(x + 2, y + 6, 6, 3, bone);
    image.FillRect(x + 2, y + 2, 2, 2, Ink);
    image.FillRect(x + 6, y + 2, 2, 2, Ink);
    image.Set(x + 4, y + 4, Ink);
    image.Set(x + 5, y + 4, Ink);
    image.Set(x + 3, y + 8, Ink);
    image.Set(x + 5, y + 8, Ink);
    image.Set(x + 7, y + 8, Ink);
}

// A skull at twice the pixel size, with an ink outline.
void Skull(Image& image, int x, int y) {
    Image skull(12, 11);
    SmallSkull(skull, 1, 1, Bleached);
    skull.Outline(Ink);
    image.Blit(skull.Scaled(2), x, y);
}

}  // namespace

Image PaintNewGameScreen() {
    ScreenFonts fonts;
    const TextPainter bold(fonts.bold), small(fonts.small), label(fonts.label), title(fonts.title);
    Image screen(750, 550, Transparent);
    Panel(screen, 0, 0, 750, 550, Night);

    // Heading band.
    title.Draw(screen, "New Game", 375, 6, Outlined(Bleached), Align::Centre);
    Rule(screen, 20, 48, 300, Saddle);
    Rule(screen, 430, 48, 300, Saddle);

    // Class cards with their names above.
    const Rgba accents[] = {Saddle, Sage, Rust, Blood, Steel};
    for (int i = 0; i < PlayableClassCount; ++i) {
        const int left = SlotLeft(i);
        CardBackground(screen, left + 3, ClassTop + 3, 80, SlotBottom - ClassTop - 6, Slate, DuneShadow);
        screen.FillRect(left + 3, ClassTop + 3, 80, 3, accents[i]);
        screen.Blit(PaintClassFigure(PlayableClass(i)).Scaled(2), left + 3, ClassTop + 2);
        screen.StrokeRect(left, ClassTop, 86, SlotBottom - ClassTop, Ink);
        screen.StrokeRect(left + 1, ClassTop + 1, 84, SlotBottom - ClassTop - 2, Umber);
        screen.StrokeRect(left + 2, ClassTop + 2, 82, SlotBottom - ClassTop - 4, Ink);
    }
    // The details of the highlighted class go in a box on the right.
    Frame(screen, 462, 56, 280, 62, Umber);
    bold.Draw(screen, "Class", 470, 61, Shadowed(Sand));

    // Hints under the summary line.
    Rule(screen, 20, 212, 710, Umber);
    small.DrawLines(screen,
                    "Every class has its own active skill, used with the right mouse button,\n"
                    "and passive abilities that unlock as it levels up: at levels 6, 15, 18 and 24.\n"
                    "The skill grows stronger at levels 11 and 21. Recruit townsfolk of any class\n"
                    "into your party and trigger their skills with 1, 2 and 3.",
                    20, 226, 17, Shadowed(GreyLight));

    // Difficulty cards.
    bold.Draw(screen, "Difficulty", 6, 314, Shadowed(Sand));
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* parties[] = {"party of 3", "party of 2", "party of 1"};
    const Rgba sky[] = {SageDark, RustDark, BloodDark};
    for (int d = 0; d < 3; ++d) {
        const int left = SlotLeft(d);
        CardBackground(screen, left + 3, DifficultyTop + 3, 80, 103, sky[d], Umber);
        screen.StrokeRect(left, DifficultyTop, 86, 109, Ink);
        screen.StrokeRect(left + 1, DifficultyTop + 1, 84, 107, Umber);
        screen.StrokeRect(left + 2, DifficultyTop + 2, 82, 105, Ink);
        const int skulls = d + 1;
        for (int k = 0; k < skulls; ++k) {
            Skull(screen, left + 43 - skulls * 12 + k * 24, DifficultyTop + 14);
        }
        label.Draw(screen, difficulties[d], left + 43, DifficultyTop + 50, Outlined(Bleached), Align::Centre);
        small.Draw(screen, parties[d], left + 43, DifficultyTop + 84, Shadowed(Sand), Align::Centre);
    }

    // Plates behind the game's "Begin" and "Back" labels and their marker.
    Plate(screen, 430, 344, 180, 44, Rust);
    Plate(screen, 430, 444, 180, 44, Umber);

    small.Draw(screen, "Arrows / stick: choose    Enter / A: confirm    Esc / B: back", 20, 520,
               Shadowed(Grey));
    ToPalette(screen);
    return screen;
}
