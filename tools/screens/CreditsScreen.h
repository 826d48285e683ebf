#pragma once

#include "common/Image.h"

// The credits picture: 900 wide and tall, scrolled up over the menu backdrop. The game draws
// it at x -50 (so the middle 800 columns are on screen) squashed to 0.8 of its height, so
// everything here is painted 1.25 times taller than it should look. The background is
// transparent and the lettering outlined, so the backdrop and its dust show through.
Image PaintCreditsScreen();
