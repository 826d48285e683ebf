/*
 * Shows a damage amount that drifts and fades. The constructor fixes colour and velocity; Update
 * then derives the opacity from the remaining life and asks for removal once, when that life is
 * used up.
 */
#include "entities/HitMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GraphicsManager.h"
#include "framework/MathFunctions.h"
#include "framework/Random.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

constexpr int kDriftJitterDegrees = 20;

}  // namespace

HitMarker::HitMarker(int amount, KRN::Point at, float angle, KRN::Color tint) : amount(amount) {
    position = at;
    color = tint;
    // The remainder runs from 0 to 19, so taking off 10 gives −10 to 9 degrees, converted because
    // the angle is in radians.
    const float jitter =
        static_cast<float>(KRN::Random::Next() % kDriftJitterDegrees - kDriftJitterDegrees / 2);
    const double direction = static_cast<double>(angle + KRN::DegreesToRadians(jitter));
    velocity = KRN::Vector(static_cast<float>(std::cos(direction)), static_cast<float>(std::sin(direction))) *
               kSpeed;
}

void HitMarker::Update(float elapsedSeconds) {
    life -= kFadePerSecond * elapsedSeconds;
    // After one second life is 0.7 and alpha 178. Life can drop below zero before removal, and a
    // negative float must not reach the cast to uint8_t.
    const float alpha = std::clamp(std::trunc(255.0f * life), 0.0f, 255.0f);
    color.alpha = static_cast<uint8_t>(alpha);
    if (life <= 0.0f && !destroyRequested) {
        destroyRequested = true;
        KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
    }
    Entity::Update(elapsedSeconds);
}

void HitMarker::Render() {
    const std::string text = "-" + std::to_string(amount);
    KRN::GraphicsManager::GetInstance()->DrawString(text.c_str(), position, color, 0.0f);
}
