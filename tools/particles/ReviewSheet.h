#pragma once

#include "common/CanvasGraphics.h"
#include "common/Image.h"

// The review sheet of the particle effects: each effect loaded from its shipped file through
// the game's particle library, run by the game's own emitter for a few seconds of 60 frames
// a second, placed and driven as the game places and drives it (on a character, above a
// head, trailing a vehicle, in screen space), and painted at chosen moments. Effects on
// characters are painted under a stand-in figure, as the game draws them under characters.
// The menu dust runs over the real backdrop.
Image PaintParticleSheet(CanvasGraphics& graphics);
