// Generates the menu art under resources/: the backdrop behind every menu, the arrow cursor,
// the in-game crosshair, the window icon (ICO with a PNG twin) and the default options file;
// and the installed game's icon for the desktop, in the icon theme's sizes, under
// packaging/icons/.
#include <cstdio>
#include <string>

#include "Backdrop.h"
#include "Icon.h"
#include "Pointers.h"
#include "framework/platform/FileSystem.h"
#include "menus/OptionsFile.h"

namespace {

int failures = 0;

void Save(const Image& image, const std::string& path) {
    if (!image.SavePng(path)) {
        std::fprintf(stderr, "menuart: cannot write %s\n", path.c_str());
        ++failures;
    }
}

}  // namespace

int main() {
    Save(PaintBackdrop(), "resources/graphics/background.png");
    Save(PaintCursor(), "resources/graphics/cursorTex.png");
    Save(PaintCrosshair(), "resources/graphics/crossHairs.png");

    // The 48-pixel image first: SDL's icon reader takes the first of equal colour depth.
    const Image icon48 = PaintIcon(48);
    if (!WriteIco("resources/graphics/tarnholmIcon.ico", {icon48, PaintIcon(32), PaintIcon(16)})) {
        std::fprintf(stderr, "menuart: cannot write the icon\n");
        ++failures;
    }
    Save(icon48, "resources/graphics/tarnholmIcon.png");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        Save(PaintIcon(size), "packaging/icons/" + side + "x" + side + ".png");
    }

    // The game's own defaults, written as the game writes its options file.
    if (!KRN::Platform::WriteFileAtomically(OptionsFile::kDefaultsPath, FormatOptionsText(OptionsValues()))) {
        std::fprintf(stderr, "menuart: cannot write the options file\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
