#include "NewGameScreen.h"

#include "ClassFigures.h"
#include "ScreenKit.h"

namespace {

using namespace Palette;

// The picture covers the whole 800 x 600 screen, drawn at (0, 0). Where the game puts its
// frames round the chosen class and difficulty: slots 92 pixels apart from x 47, the class
// band at y 110 ... 219, the difficulty band at y 391 ... 500. The panel frames them all.
constexpr int ClassTop = 110, SlotBottom = 219, DifficultyTop = 391;
constexpr int PanelLeft = 16, PanelTop = 16, PanelWidth = 800 - 2 * PanelLeft,
              PanelHeight = 600 - 2 * PanelTop;
int SlotLeft(int i) {
    return 92 * i + 47;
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
    Image screen(800, 600, Transparent);
    Panel(screen, PanelLeft, PanelTop, PanelWidth, PanelHeight, Night);

    // Heading band.
    title.Draw(screen, "New Game", 400, 56, Outlined(Bleached), Align::Centre);
    Rule(screen, 48, 98, 290, Saddle);
    Rule(screen, 462, 98, 290, Saddle);

    // Class cards with their names above.
    const Rgba accents[] = {Sky, Grey, Blood, White, Steel};
    for (int i = 0; i < PlayableClassCount; ++i) {
        const int left = SlotLeft(i);
        CardBackground(screen, left + 3, ClassTop + 3, 80, SlotBottom - ClassTop - 6, Slate, DuneShadow);
        screen.FillRect(left + 3, ClassTop + 3, 80, 3, accents[i]);
        screen.Blit(PaintClassFigure(PlayableClass(i)).Scaled(2), left + 3, ClassTop + 2);
        screen.StrokeRect(left, ClassTop, 86, SlotBottom - ClassTop, Ink);
        screen.StrokeRect(left + 1, ClassTop + 1, 84, SlotBottom - ClassTop - 2, Umber);
        screen.StrokeRect(left + 2, ClassTop + 2, 82, SlotBottom - ClassTop - 4, Ink);
    }
    // The details of the highlighted class go in a box on the right (the game writes them
    // at (520, 130)).
    Frame(screen, 512, 106, 256, 62, Umber);
    bold.Draw(screen, "Class", 520, 111, Shadowed(Sand));

    // Hints under the summary line (the game writes it at (50, 230)).
    Rule(screen, 48, 262, 704, Umber);
    small.DrawLines(screen,
                    "Every class has its own active skill, used with the right mouse button,\n"
                    "and passive abilities that unlock as it levels up: at levels 6, 15, 18 and 24.\n"
                    "The skill grows stronger at levels 11 and 21. Recruit townsfolk of any class\n"
                    "into your party and trigger their skills with 1, 2 and 3.",
                    70, 276, 17, Shadowed(GreyLight));

    // Difficulty cards.
    bold.Draw(screen, "Difficulty", 56, 364, Shadowed(Sand));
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

    // Plates behind the game's "Begin" (500, 400) and "Back" (500, 500) labels and their marker.
    Plate(screen, 480, 394, 180, 44, Rust);
    Plate(screen, 480, 494, 180, 44, Umber);

    small.Draw(screen, "Arrows / stick: choose    Enter / A: confirm    Esc / B: back", 70, 556,
               Shadowed(Grey));
    ToPalette(screen);
    return screen;
}
