/*
 * Draws random variations of numbers and colours from the shared generator and narrows
 * floating-point results to a byte or to the int range. VaryColor sends each channel through Vary
 * and then LowByte. Vary and Spread take at most one Uniform draw each, and none when their range
 * is empty.
 */
#include "content/ParticleRandom.h"

#include <cmath>

#include "framework/Random.h"

namespace ParticleRandom {

float Uniform() {
    return static_cast<float>(KRN::Random::Next()) / static_cast<float>(KRN::Random::kMax);
}

float Vary(float value, float fraction) {
    if (fraction < 0.0001f) {
        return value;
    }
    const float low = value - fraction * value;
    const float high = value + fraction * value;
    if (low >= high) {
        return value;
    }
    return low + (high - low) * Uniform();
}

float Spread(float x) {
    if (x <= -x) {
        return x;
    }
    return -x + 2.0f * x * Uniform();
}

KRN::Color VaryColor(KRN::Color color, float fraction) {
    KRN::Color varied;
    varied.red = LowByte(Vary(static_cast<float>(color.red), fraction));
    varied.blue = LowByte(Vary(static_cast<float>(color.blue), fraction));
    varied.green = LowByte(Vary(static_cast<float>(color.green), fraction));
    varied.alpha = LowByte(Vary(static_cast<float>(color.alpha), fraction));
    return varied;
}

uint8_t LowByte(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Converting a double outside 0 to 255 to uint8_t is undefined in C++, so the wrap is done in
    // floating point first: 300 leaves 44, and -1 leaves -1, which becomes 255.
    double remainder = std::fmod(std::trunc(value), 256.0);
    if (remainder < 0.0) {
        remainder += 256.0;
    }
    return static_cast<uint8_t>(remainder);
}

int64_t Truncate(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double limit = 2147483647.0;
    if (value > limit) {
        return static_cast<int64_t>(limit);
    }
    if (value < -limit - 1.0) {
        return static_cast<int64_t>(-limit - 1.0);
    }
    return static_cast<int64_t>(value);
}

}  // namespace ParticleRandom
