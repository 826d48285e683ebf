#pragma once

#include "common/Image.h"
#include "sprites/AnimationFile.h"

// The skills' pictures: Jane's charging unicorn, the medic's ambulance in its three looks,
// the sniper's beams, the cyborg's nuke blasts, Jane's mortar shell and radiation cloud, and
// the gunslinger's whirlwind and the nuke's missile in flight. Art the game tints (the beams,
// the small blast, the radiation) is greyscale with the shading in its brightness.

AnimationFile RadicornAnimations();
AnimationFile AmbulanceAnimations();
AnimationFile LaserAnimations();
AnimationFile NukeAnimations();
AnimationFile MortarAnimations();

// 256 x 256, a dust vortex centred on (128, 128).
Image Whirlwind();
// 32 x 64, nose up.
Image Missile();
// The plain ambulance from above, 128 x 64, driving left.
Image AmbulanceTopView();
