/*
 * Composes 800 x 600 pictures of three game screens from image, font and text files on disk. Each
 * painter loads the files it cannot do without before it touches the output, so a false result
 * leaves the caller's image as it was. It then starts a fresh canvas and lays the backdrop down
 * first, with everything else on top. The new-game and credits painters read pictures that main
 * saves earlier in the same run, so those must be written first.
 */
#include "MenuMockup.h"

#include <fstream>
#include <string>

#include "BitmapText.h"

bool PaintMainMenuMockup(Image& out, int selectedRow, bool playChoices) {
    Image backdrop;
    BitmapText title, button;
    if (!Image::LoadPng("resources/graphics/background.png", backdrop) ||
        !title.Load("resources/graphics/fonts/title.fnt") ||
        !button.Load("resources/graphics/fonts/button.fnt")) {
        return false;
    }
    out = Image(800, 600, Palette::Ink);
    // The game draws the backdrop with its top-left at (800 - width, 600 - height).
    out.Blit(backdrop, 800 - backdrop.Width(), 600 - backdrop.Height());
    title.Draw(out, "Tarnholm", 800 - 200, 50, 1.0f);
    const char* firstLevel[] = {"Play", "Instructions", "Options", "Credits", "Exit"};
    const char* secondLevel[] = {"New Game", "Load Game", "", "", "Back"};
    // Both label lists need five entries because the loop indexes either one. "Exit" and "Back"
    // share index 4 and so the same place, y 50 + 4 * 50 = 250.
    for (int row = 0; row < 5; ++row) {
        button.Draw(out, playChoices ? secondLevel[row] : firstLevel[row], 50, 50 + row * 50, 1.0f);
    }
    // The marker pulses; the mock-up shows it at full strength.
    title.Draw(out, "I", 40, selectedRow * 50 + 47, 0.8f);
    Image cursor;
    // The cursor is optional: if it fails to load, the picture goes without it and the result is
    // still true.
    if (Image::LoadPng("resources/graphics/cursorTex.png", cursor)) {
        out.Blit(cursor, 130, 62 + selectedRow * 50);
    }
    return true;
}

namespace {

// A rectangle outline `width` pixels wide inside (left, top)-(right, bottom), as the game's
// DrawRectangle draws its border.
void Border(Image& out, int left, int top, int right, int bottom, int width, Palette::Rgba colour) {
    // Each pass moves in by one pixel and shrinks by two, so the rings nest. From 47 to 133 at
    // width 3 they are 86, 84 and 82 wide, starting at 47, 48 and 49.
    for (int i = 0; i < width; ++i) {
        out.StrokeRect(left + i, top + i, right - left - 2 * i, bottom - top - 2 * i, colour);
    }
}

}  // namespace

bool PaintNewGameMockup(Image& out, int selectedClass, int selectedDifficulty) {
    Image backdrop, picture;
    BitmapText title, button, font;
    if (!Image::LoadPng("resources/graphics/background.png", backdrop) ||
        !Image::LoadPng("resources/graphics/Tarnholm New Game Screen.png", picture) ||
        !title.Load("resources/graphics/fonts/title.fnt") ||
        !button.Load("resources/graphics/fonts/button.fnt") ||
        !font.Load("resources/graphics/fonts/font.fnt")) {
        return false;
    }
    out = Image(800, 600, Palette::Ink);
    out.Blit(backdrop, 800 - backdrop.Width(), 600 - backdrop.Height());
    out.Blit(picture, 0, 0);
    // Class 2 gives a frame from x 2 * 92 + 47 = 231 to 317.
    Border(out, selectedClass * 92 + 47, 110, selectedClass * 92 + 133, 219, 3, Palette::White);
    Border(out, selectedDifficulty * 92 + 47, 391, selectedDifficulty * 92 + 133, 500, 3, Palette::White);
    title.Draw(out, "I", 490, 398, 0.8f);
    button.Draw(out, "Back", 500, 500, 1.0f);
    button.Draw(out, "Begin", 500, 400, 1.0f);
    std::ifstream info("resources/Class Info.txt");
    std::string line;
    // The loop body is empty because reading is the work: class 2 reads three lines and keeps the
    // third.
    for (int i = 0; i <= selectedClass && std::getline(info, line); ++i) {
    }
    const size_t first = line.find('\t');
    const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    // The line needs two tabs. Its first field is the summary under the cards, and the other two
    // are joined by a line break in the details box. Without both tabs the texts are left out and
    // the result is still true.
    if (second != std::string::npos) {
        font.Draw(out, line.substr(0, first), 50, 230, 1.0f);
        font.Draw(out, line.substr(first + 1, second - first - 1) + "\n" + line.substr(second + 1), 520, 130,
                  1.0f);
    }
    return true;
}

bool PaintCreditsMockup(Image& out, int scrollY) {
    Image backdrop, credits;
    if (!Image::LoadPng("resources/graphics/background.png", backdrop) ||
        !Image::LoadPng("resources/graphics/Credits Screen.png", credits)) {
        return false;
    }
    out = Image(800, 600, Palette::Ink);
    out.Blit(backdrop, 800 - backdrop.Width(), 600 - backdrop.Height());
    for (int y = 0; y < 600; ++y) {
        // Works backwards from each screen row to a source row, so squashing leaves no gaps. With
        // scrollY 100, row 199 reads 99 / 0.8 = 123.75, cut to row 123. Rows above scrollY ask for
        // negative source rows, so Get has to accept coordinates outside the picture.
        const int sourceY = int(float(y - scrollY) / 0.8f);
        for (int x = 0; x < 800; ++x) {
            out.Blend(x, y, credits.Get(x + 50, sourceY));
        }
    }
    return true;
}
