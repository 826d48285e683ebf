#pragma once

#include "sprites/AnimationFile.h"
#include "sprites/Humans.h"

// The people's animation files: each class's walk, idle and melee swing (and the brawler's
// chainsaw arm), and Jane's walk and idle.

// Figure units to pixels for the five classes; Jane is half as large again.
inline constexpr float kClassScale = 1.4f;
inline constexpr float kJaneScale = kClassScale * 1.5f;

AnimationFile ClassAnimations(HumanKind kind);
AnimationFile JaneAnimations();

// One frame of a class in the given pose, 64 x 48 with the anchor in the middle.
FrameArt ClassFrame(HumanKind kind, const HumanPose& pose);
