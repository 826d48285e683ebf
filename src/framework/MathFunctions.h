#pragma once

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

}  // namespace KRN
