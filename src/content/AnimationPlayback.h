#pragma once

#include <string>

// How far an object has got through the animation it plays. Owned by each animated object;
// it names its animation, so it stays valid while the library is reloaded.
class AnimationPlayback {
public:
    // Starts `name` from its first frame.
    void SetAnimation(const std::string& name);

    const std::string& GetAnimationName() const { return animationName; }
    void SetAnimationName(const std::string& name) { animationName = name; }
    int GetCurrentFrame() const { return currentFrame; }
    void SetCurrentFrame(int frame) { currentFrame = frame; }
    float GetElapsed() const { return elapsed; }
    void SetElapsed(float seconds) { elapsed = seconds; }
    bool IsFinished() const { return finished; }
    void SetFinished(bool value) { finished = value; }

private:
    std::string animationName;
    int currentFrame = 0;
    float elapsed = 0.0f;
    bool finished = false;
};
