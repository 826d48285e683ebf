#pragma once

#include <cstdint>

// The one palette every image of the game is drawn from (32 colours plus transparency).
// Generators name colours by role; images the game tints use only the greys and white.
namespace Palette {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

constexpr Rgba Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

inline constexpr Rgba Transparent{0, 0, 0, 0};

// outline and deepest shadow
inline constexpr Rgba Ink = Hex(0x1a1214);
inline constexpr Rgba Night = Hex(0x2b1f24);
// dark earth and timber
inline constexpr Rgba Umber = Hex(0x4a3328);
inline constexpr Rgba Timber = Hex(0x6b4a32);
inline constexpr Rgba Saddle = Hex(0x8c6239);
// sand and dust
inline constexpr Rgba DuneShadow = Hex(0xa87b4f);
inline constexpr Rgba Dune = Hex(0xc99a62);
inline constexpr Rgba Sand = Hex(0xe0bf84);
inline constexpr Rgba Bleached = Hex(0xf2dfb0);
// rust and clay
inline constexpr Rgba RustDark = Hex(0x6e2e1f);
inline constexpr Rgba Rust = Hex(0x9c4a2a);
inline constexpr Rgba Clay = Hex(0xc46e3c);
inline constexpr Rgba Ember = Hex(0xe89a4a);
// scrub and cactus
inline constexpr Rgba SageDark = Hex(0x3b4a2f);
inline constexpr Rgba Sage = Hex(0x5e7040);
inline constexpr Rgba Scrub = Hex(0x8a9a5b);
// sky, water, steel
inline constexpr Rgba Slate = Hex(0x33404f);
inline constexpr Rgba Steel = Hex(0x52657a);
inline constexpr Rgba Sky = Hex(0x7fa3b8);
inline constexpr Rgba Haze = Hex(0xbcd3d9);
// radiation: the one loud colour, only where there is danger
inline constexpr Rgba RadDark = Hex(0x2f6b1f);
inline constexpr Rgba Rad = Hex(0x5fbf2a);
inline constexpr Rgba RadGlow = Hex(0xb8f25a);
// blood and danger
inline constexpr Rgba BloodDark = Hex(0x5a1016);
inline constexpr Rgba Blood = Hex(0xa3222b);
// skin
inline constexpr Rgba SkinDark = Hex(0x8a5a3c);
inline constexpr Rgba Skin = Hex(0xc88f64);
inline constexpr Rgba SkinLight = Hex(0xe8bd94);
// greys for art the game tints
inline constexpr Rgba GreyDark = Hex(0x5c5c5c);
inline constexpr Rgba Grey = Hex(0x9a9a9a);
inline constexpr Rgba GreyLight = Hex(0xcfcfcf);
inline constexpr Rgba White = Hex(0xffffff);

inline constexpr Rgba All[] = {
    Ink,     Night,     Umber,    Timber,   Saddle, DuneShadow, Dune,     Sand, Bleached,  RustDark, Rust,
    Clay,    Ember,     SageDark, Sage,     Scrub,  Slate,      Steel,    Sky,  Haze,      RadDark,  Rad,
    RadGlow, BloodDark, Blood,    SkinDark, Skin,   SkinLight,  GreyDark, Grey, GreyLight, White};

// The palette colour nearest to an arbitrary colour (alpha kept), for quantising shaded art.
Rgba Nearest(Rgba colour);
bool Contains(Rgba colour);

}  // namespace Palette
