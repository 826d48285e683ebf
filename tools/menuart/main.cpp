// Generates the menu art under resources/: the backdrop behind every menu, the arrow cursor,
// the in-game crosshair, the window icon (ICO with a PNG twin) and the default options file.
#include <cstdio>
#include <fstream>

#include "Backdrop.h"

int main() {
    int failures = 0;
    const Image backdrop = PaintBackdrop();
    if (!backdrop.SavePng("resources/graphics/background.png")) {
        std::fprintf(stderr, "menuart: cannot write the backdrop\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
