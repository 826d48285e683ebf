#include "MenuMockup.h"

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
    for (int row = 0; row < 5; ++row) {
        button.Draw(out, playChoices ? secondLevel[row] : firstLevel[row], 50, 50 + row * 50, 1.0f);
    }
    // The marker pulses; the mock-up shows it at full strength.
    title.Draw(out, "I", 40, selectedRow * 50 + 47, 0.8f);
    Image cursor;
    if (Image::LoadPng("resources/graphics/cursorTex.png", cursor)) {
        out.Blit(cursor, 130, 62 + selectedRow * 50);
    }
    return true;
}
