#pragma once

#include "common/Image.h"

// The review sheet of the item art on sand: every weapon held (barrel up) in its grey and in
// each quality's tint, multiplied as the game tints it, then lying on the ground the same
// way, each also at 3x; then every other item image at its size and at 3x, drawn as the game
// draws it (the radiation pool tinted green, the page arrows cut to their shown section).
Image PaintItemSheet();
