#pragma once

#include "common/Image.h"

// The menu pointer: a 32 x 32 arrow whose tip is pixel (0, 0), because the game draws the
// cursor with its top-left corner at the mouse position.
Image PaintCursor();

// The in-game crosshair: 50 x 50, centred on the pointer (the game draws it at mouse - (25, 25)).
Image PaintCrosshair();
