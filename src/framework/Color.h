#pragma once

#include <cstdint>

namespace KRN {

// Four 8-bit channels, stored alpha first. Packed for the renderer as ARGB with shifts,
// never by reinterpreting memory, so the result does not depend on byte order.
struct Color {
    uint8_t alpha = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue)
        : alpha(255), red(red), green(green), blue(blue) {}
    constexpr Color(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
        : alpha(alpha), red(red), green(green), blue(blue) {}

    constexpr uint32_t Packed() const {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
    }
    constexpr bool operator==(const Color& other) const { return Packed() == other.Packed(); }
};

namespace Colors {
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Orange{255, 64, 0};
inline constexpr Color Yellow{255, 255, 0};
inline constexpr Color Green{0, 255, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Purple{128, 0, 255};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Gray{128, 128, 128};
}  // namespace Colors

}  // namespace KRN
