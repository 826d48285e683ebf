#pragma once

#include "common/Image.h"

// The two instructions pages, 800 x 600 each, drawn at (0, 0). The game draws its buttons
// ("Back" / "Next", "Back" / "Play" or "Resume") and the marker in the band below y 545.

// Page 1: the controls as the game binds them, keyboard and mouse beside the controller.
Image PaintControlsScreen();

// Page 2: the five classes with their skills (and its stronger tiers) and passives by level.
Image PaintClassesScreen();
