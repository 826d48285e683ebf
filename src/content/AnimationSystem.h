#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "content/Animation.h"
#include "content/AnimationPlayback.h"
#include "framework/Color.h"
#include "framework/Geometry.h"

// The library of every loaded animation, keyed by name. Game objects own an
// AnimationPlayback each and advance, draw and query it through here.
class AnimationSystem {
public:
    // Longest path opened for an animation file or a sprite sheet, in characters.
    static constexpr size_t kMaxPathLength = 258;

    static AnimationSystem* GetInstance();
    virtual ~AnimationSystem();

    // Adds every animation of "resources\\xml\\" + fileName. False when the file cannot be
    // read or parsed, or stops at a malformed element (the animations before it stay).
    bool LoadAnimation(const std::string& fileName);
    // The reading part of LoadAnimation, for text already in memory; `source` names the
    // text in the debug line of a failure.
    bool LoadAnimationText(const char* text, size_t size, const std::string& source);
    // The sprite sheets the animations of "resources\\xml\\" + fileName name, each once in
    // the order they come (nothing when the file cannot be read or parsed): for decoding them
    // ahead of LoadAnimation. The sheet colour key is kSheetColorKey.
    static std::vector<std::string> SheetsOf(const std::string& fileName);
    static constexpr KRN::Color kSheetColorKey = KRN::Color(0, 0, 0, 0);
    // Hands every sprite sheet back to the graphics manager and forgets every animation.
    void UnloadAll();

    // Advances at most one frame per call; the rest of the time stays in the playback.
    void Update(AnimationPlayback& playback, float elapsedSeconds) const;
    void Restart(AnimationPlayback& playback) const;
    // Draws the current frame with its anchor on `position`, rotated about the anchor.
    void Render(const AnimationPlayback& playback, KRN::Point position, float rotation, KRN::Color tint,
                KRN::Size scale) const;

    // The current frame's collision rectangle placed for an owner at `position`: its corner
    // is turned about the position by `rotation`, the rectangle itself is not rotated.
    KRN::Rectangle CollisionRect(const AnimationPlayback& playback, KRN::Point position,
                                 float rotation) const;
    // The same rectangle for a frame drawn with its anchor on `position` and turned by
    // `rotation` about it: the rectangle keeps its size and stays upright, and its middle
    // turns with the picture, so it covers what the turned frame shows there. Unturned it is
    // CollisionRect's.
    KRN::Rectangle TurnedCollisionRect(const AnimationPlayback& playback, KRN::Point position,
                                       float rotation) const;
    KRN::Rectangle ActiveRect(const AnimationPlayback& playback, float x, float y) const;
    KRN::Point WeaponPoint(const AnimationPlayback& playback, float x, float y) const;
    KRN::Point AnchorPoint(const AnimationPlayback& playback, float x, float y) const;

    // The animation of that name, or null.
    const Animation* Find(const std::string& name) const;
    size_t Count() const { return animations.size(); }

protected:
    AnimationSystem() = default;

private:
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The playback's current frame, or null when its animation is missing or the frame
    // index lies outside it.
    const AnimationFrame* CurrentFrame(const AnimationPlayback& playback) const;

    std::map<std::string, Animation> animations;
};
