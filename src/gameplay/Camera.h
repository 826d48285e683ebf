#pragma once

#include <optional>

#include "framework/Geometry.h"
#include "framework/Transform.h"

// Decides which part of the world is on screen: keeps the driven character near the middle,
// lets the view run a little ahead of its movement and shakes the view on hits. Adding the
// camera's translation to a world point gives its screen point.
class Camera {
public:
    // Seconds are not involved: the look-ahead closes on its target by a fraction per update.
    static constexpr float kMaxAcceleration = 5.0f;
    static constexpr float kMaxLookAhead = 40.0f;

    void SetPosition(float x, float y);
    // Puts a character at `position` with `size` near the middle of the screen.
    void Center(KRN::Point position, KRN::Size size);
    // Once per frame, also while paused. `drivenVelocity` is the velocity of the character the
    // player drives, when there is one; without it the look-ahead stays where it is.
    void Update(float elapsedSeconds, std::optional<KRN::Vector> drivenVelocity);
    // The part of the world on screen (Game's screen size), without the shake.
    KRN::Rectangle GetViewRect() const;
    // World to screen, with the shake.
    KRN::Transform GetTransform();
    void Shake(int magnitude, float seconds);

    KRN::Point GetPosition() const { return position; }
    KRN::Vector GetShakeOffset() const { return shakeOffset; }
    float GetShakeTime() const { return shakeTime; }
    int GetShakeMagnitude() const { return shakeMagnitude; }
    KRN::Point GetLookAhead() const { return lookAhead; }
    KRN::Point GetLookTarget() const { return lookTarget; }
    float GetAcceleration() const { return acceleration; }

private:
    void DrawShakeOffset();

    KRN::Point position;
    KRN::Vector shakeOffset;
    KRN::Transform transform;
    float shakeTime = 0.0f;
    int shakeMagnitude = 0;
    KRN::Point lookAhead;
    KRN::Point lookTarget;
    float maxAcceleration = kMaxAcceleration;
    float maxLookAhead = kMaxLookAhead;
    float acceleration = 0.0f;
};
