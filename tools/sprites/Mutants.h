#pragma once

#include "sprites/AnimationFile.h"

// The wasteland's mutants seen from above, facing up: the mutant dog, the radioactive ant,
// the lizard and the huge Radzilla. Their weapon point is where their bite, slash or spit
// starts (the mouth or the claws), because the game never draws a mutant's weapon.

AnimationFile MuttAnimations();
AnimationFile RadiantAnimations();
AnimationFile RazardAnimations();
AnimationFile RadzillaAnimations();
