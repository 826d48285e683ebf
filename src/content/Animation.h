#pragma once

#include <string>
#include <vector>

#include "framework/Geometry.h"
#include "framework/Handles.h"

// One picture of an animation, cut from the animation's sprite sheet. The frame-local
// rectangles and points are measured from the top-left of `renderRect`.
struct AnimationFrame {
    float duration = 0.0f;
    KRN::Rectangle renderRect;
    KRN::Rectangle collisionRect;
    KRN::Rectangle activeRect;
    // Placed on the owner's position; the pivot of rotation.
    KRN::Point anchor;
    // Where a held weapon or a projectile starts.
    KRN::Point weaponPoint;
    std::string event;
};

// A named sequence of frames from one sprite sheet.
struct Animation {
    KRN::TextureHandle texture;
    std::string name;
    bool looping = true;
    std::vector<AnimationFrame> frames;
};
