/*
 * Puts an object's playback at the start of a named animation.
 */
#include "content/AnimationPlayback.h"

void AnimationPlayback::SetAnimation(const std::string& name) {
    animationName = name;
    currentFrame = 0;
    elapsed = 0.0f;
    finished = false;
}
