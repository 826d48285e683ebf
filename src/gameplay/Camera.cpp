/*
 * Combines a base position, a smoothed look-ahead and a random shake into the translation that
 * draws the world. Center sets the position, Update moves the look-ahead and renews the shake, and
 * GetTransform adds them up afresh on each call. GetViewRect uses the same position and look-ahead
 * with the opposite sign, so the two formulas have to change together.
 */
#include "gameplay/Camera.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "framework/MathFunctions.h"
#include "framework/Random.h"

void Camera::SetPosition(float x, float y) {
    position = KRN::Point(x, y);
}

void Camera::Center(KRN::Point characterPosition, KRN::Size characterSize) {
    const Game* game = Game::GetInstance();
    const float halfWidth = static_cast<float>(game->GetScreenWidth() / 2);
    const float halfHeight = static_cast<float>(game->GetScreenHeight() / 2);
    // On a screen 800 wide, a character 50 wide at x = 1000 gives -(1000 - 350) = -650, which
    // draws it at 350.
    SetPosition(-(characterPosition.x - (halfWidth - characterSize.width)),
                -(characterPosition.y - (halfHeight - characterSize.height)));
}

void Camera::Update(float elapsedSeconds, std::optional<KRN::Vector> drivenVelocity) {
    if (drivenVelocity) {
        lookTarget = drivenVelocity->ToPoint();
        // Measured to the full velocity, before the length limit below: from rest, a velocity of
        // 300 adds 0.003, so this update covers 0.0006 of the way to a target 40 long.
        const float distance = (lookTarget - lookAhead).Length();
        if (distance > 1.0f) {
            acceleration += distance / 100000.0f;
        } else {
            acceleration = std::max(acceleration - 0.1f, 0.0f);
        }
        acceleration = std::clamp(acceleration, 0.0f, maxAcceleration);
        const float targetLength = lookTarget.ToVector().Length();
        // A standing character has length 0 and so never reaches the division.
        if (targetLength > maxLookAhead) {
            lookTarget = (lookTarget.ToVector() * (maxLookAhead / targetLength)).ToPoint();
        }
        const float fraction = acceleration / maxAcceleration;
        lookAhead = KRN::Point(lookAhead.x + (lookTarget.x - lookAhead.x) * fraction,
                               lookAhead.y + (lookTarget.y - lookAhead.y) * fraction);
    }
    if (shakeTime > 0.0f) {
        // The update that brings the time to zero or below still draws an offset; the next one
        // clears it.
        shakeTime -= elapsedSeconds;
        DrawShakeOffset();
    } else {
        shakeOffset = KRN::Vector(0.0f, 0.0f);
    }
}

KRN::Rectangle Camera::GetViewRect() const {
    const float left = lookAhead.x - position.x;
    const float top = lookAhead.y - position.y;
    const Game* game = Game::GetInstance();
    return KRN::Rectangle(left, top, left + static_cast<float>(game->GetScreenWidth()),
                          top + static_cast<float>(game->GetScreenHeight()));
}

KRN::Transform Camera::GetTransform() {
    transform = KRN::Transform::Translation(position.x + shakeOffset.x - lookAhead.x,
                                            position.y + shakeOffset.y - lookAhead.y);
    return transform;
}

void Camera::Shake(int magnitude, float seconds) {
    shakeMagnitude = magnitude;
    shakeTime = seconds;
    DrawShakeOffset();
}

void Camera::DrawShakeOffset() {
    const float angle = KRN::DegreesToRadians(static_cast<float>(KRN::Random::Next() % 360));
    // A magnitude of 0 has nowhere to go (and must not divide by zero).
    const float length =
        shakeMagnitude == 0 ? 0.0f : static_cast<float>(KRN::Random::Next() % shakeMagnitude);
    // A magnitude of 5 gives whole lengths below 5, and a magnitude of 1 leaves the view still.
    shakeOffset = KRN::Vector(static_cast<float>(std::cos(static_cast<double>(angle))),
                              static_cast<float>(std::sin(static_cast<double>(angle)))) *
                  length;
}
