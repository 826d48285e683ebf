// Generates the menu-screen pictures under resources/graphics/ and the review sheets under
// docs/: a contact sheet of the fonts, pointers, icon and screens, and a main-menu mock-up.
#include <cstdio>

#include "ContactSheet.h"
#include "MenuMockup.h"

int main() {
    int failures = 0;
    Image mockup;
    if (!PaintMainMenuMockup(mockup, 1, false) || !mockup.SavePng("docs/main-menu-mockup.png")) {
        std::fprintf(stderr, "screens: cannot draw the main menu mock-up\n");
        ++failures;
    }
    if (!PaintContactSheet().SavePng("docs/screens.png")) {
        std::fprintf(stderr, "screens: cannot write the contact sheet\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
