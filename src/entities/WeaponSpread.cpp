#include "entities/WeaponSpread.h"

#include <algorithm>
#include <cmath>

#include "framework/MathFunctions.h"
#include "framework/Random.h"

namespace WeaponSpread {

namespace {

constexpr int kJitterDegrees = 20;
constexpr int kStormDegrees = 45;

float Jitter() {
    return static_cast<float>(KRN::Random::Next() % kJitterDegrees - kJitterDegrees / 2);
}

}  // namespace

float Cone(float spreadDegrees) {
    // A divisor above every draw leaves the draw as it is, so wider cones are cut there.
    const double whole = std::min(std::trunc(static_cast<double>(spreadDegrees)), KRN::Random::kMax + 1.0);
    float cone = 0.0f;
    if (whole >= 1.0) {
        cone = static_cast<float>(KRN::Random::Next() % static_cast<int>(whole));
    }
    const float degrees = cone - spreadDegrees / 2.0f + Jitter();
    return KRN::DegreesToRadians(degrees);
}

float Storm() {
    const float cone = static_cast<float>(KRN::Random::Next() % kStormDegrees);
    const float degrees = cone - static_cast<float>(kStormDegrees) / 2.0f + Jitter();
    return KRN::DegreesToRadians(degrees);
}

}  // namespace WeaponSpread
