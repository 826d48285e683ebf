#pragma once

#include <climits>

namespace KRN {

inline constexpr float kDegreesToRadians = 0.01745328f;

constexpr float DegreesToRadians(float degrees) {
    return degrees * kDegreesToRadians;
}

// (b − a) × t + a.
constexpr float Lerp(float a, float b, float t) {
    return (b - a) * t + a;
}

template <typename T>
constexpr T AbsoluteDifference(T a, T b) {
    return a > b ? a - b : b - a;
}

// Strictly between the two bounds, both excluded.
template <typename T>
constexpr bool IsStrictlyInside(T value, T low, T high) {
    return low < value && value < high;
}

template <typename T>
constexpr T Max(T a, T b) {
    return a > b ? a : b;
}

template <typename T>
constexpr T Min(T a, T b) {
    return a < b ? a : b;
}

// A float turned into an int the way a cast truncates it, but defined for every value: NaN is
// 0 and values beyond the int range stop at its ends (a plain cast of those is undefined).
// Drawing goes through this, since positions and sizes come from data files.
constexpr int TruncateToInt(double value) {
    if (!(value == value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace KRN
