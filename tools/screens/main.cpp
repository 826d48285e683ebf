// Generates the menu-screen pictures under resources/graphics/ and the review sheets under
// docs/: a contact sheet of the fonts, pointers, icon and screens, and a main-menu mock-up.
#include <cstdio>
#include <string>

#include "ClassFigures.h"
#include "ContactSheet.h"
#include "CreditsScreen.h"
#include "InstructionsScreens.h"
#include "MenuMockup.h"
#include "NewGameScreen.h"

// Run it from the directory that holds resources/ and docs/, since the paths are relative. The
// game pictures are saved first because the mock-ups load two of them back from disk. A failure is
// reported and counted but does not stop the run, and any failure makes the exit code 1.
int main() {
    int failures = 0;
    // Captures by reference so that each failed write adds to the shared failure count.
    auto save = [&](const Image& image, const std::string& path) {
        if (!image.SavePng(path)) {
            std::fprintf(stderr, "screens: cannot write %s\n", path.c_str());
            ++failures;
        }
    };
    save(PaintNewGameScreen(), "resources/graphics/Tarnholm New Game Screen.png");
    save(PaintControlsScreen(), "resources/graphics/Tarnholm PC Controls Screen.png");
    save(PaintClassesScreen(), "resources/graphics/Tarnholm Character Classes Screen.png");
    save(PaintCreditsScreen(), "resources/graphics/Credits Screen.png");
    Image mockup;
    // The second test runs only if painting succeeded, so a failed mock-up is not saved.
    if (!PaintMainMenuMockup(mockup, 1, false) || !mockup.SavePng("docs/main-menu-mockup.png")) {
        std::fprintf(stderr, "screens: cannot draw the main menu mock-up\n");
        ++failures;
    }
    Image newGame;
    if (!PaintNewGameMockup(newGame, 2, 1) || !newGame.SavePng("docs/screens-new-game.png")) {
        std::fprintf(stderr, "screens: cannot draw the new-game mock-up\n");
        ++failures;
    }
    // The pair is two 800-pixel screens wide, showing the credits at two scroll positions side by
    // side.
    Image creditsA, creditsB, creditsPair(1600, 600);
    if (!PaintCreditsMockup(creditsA, 100) || !PaintCreditsMockup(creditsB, -650)) {
        std::fprintf(stderr, "screens: cannot draw the credits mock-up\n");
        ++failures;
    }
    creditsPair.Blit(creditsA, 0, 0);
    creditsPair.Blit(creditsB, 800, 0);
    save(creditsPair, "docs/screens-credits.png");
    if (!PaintContactSheet().SavePng("docs/screens.png")) {
        std::fprintf(stderr, "screens: cannot write the contact sheet\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
