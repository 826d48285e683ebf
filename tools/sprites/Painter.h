#pragma once

#include <functional>
#include <vector>

#include "common/Image.h"
#include "common/Palette.h"

// Shaded pixel-art drawing for the sprite generator. A picture is built from parts (a head,
// a hat brim, an arm ...) painted back to front. Every part is a shape with a surface
// normal per pixel; the light comes from the top-left and a little from above, and the
// lighting picks one of the four tones of the part's material. Where a part lies over an
// earlier part it gets a dark edge, so overlapping parts stay readable at 1:1 scale, and
// Finish() draws the ink outline around the whole silhouette.

struct V2 {
    float x = 0, y = 0;
    constexpr V2() = default;
    constexpr V2(float x, float y) : x(x), y(y) {}
    constexpr V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    constexpr V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    constexpr V2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const;
    V2 Normalized() const;
    // Clockwise on screen for a positive angle, as the game rotates sprites.
    V2 Rotated(float radians) const;
};

V2 Lerp(V2 a, V2 b, float t);

// Four tones of one material, darkest first.
struct Ramp {
    Palette::Rgba tone[4];
};

// The materials of the game's art, each a run of palette colours.
namespace Ramps {
inline constexpr Ramp Leather{{Palette::Night, Palette::Umber, Palette::Timber, Palette::Saddle}};
inline constexpr Ramp Timber{{Palette::Umber, Palette::Timber, Palette::Saddle, Palette::DuneShadow}};
inline constexpr Ramp Duster{{Palette::Umber, Palette::Saddle, Palette::DuneShadow, Palette::Dune}};
inline constexpr Ramp Sand{{Palette::DuneShadow, Palette::Dune, Palette::Sand, Palette::Bleached}};
inline constexpr Ramp Cloth{{Palette::Dune, Palette::Sand, Palette::Bleached, Palette::White}};
inline constexpr Ramp Rust{{Palette::RustDark, Palette::Rust, Palette::Clay, Palette::Ember}};
inline constexpr Ramp SageCoat{{Palette::Ink, Palette::SageDark, Palette::Sage, Palette::Scrub}};
inline constexpr Ramp Sage{{Palette::SageDark, Palette::Sage, Palette::Scrub, Palette::Sand}};
inline constexpr Ramp Steel{{Palette::Slate, Palette::Steel, Palette::Sky, Palette::Haze}};
inline constexpr Ramp Chrome{{Palette::Steel, Palette::Sky, Palette::Haze, Palette::White}};
inline constexpr Ramp Skin{{Palette::SkinDark, Palette::Skin, Palette::SkinLight, Palette::Bleached}};
inline constexpr Ramp Blood{{Palette::BloodDark, Palette::Blood, Palette::Clay, Palette::Ember}};
inline constexpr Ramp Crimson{{Palette::Night, Palette::BloodDark, Palette::Blood, Palette::Clay}};
inline constexpr Ramp Black{{Palette::Ink, Palette::Night, Palette::Slate, Palette::Steel}};
inline constexpr Ramp Dark{{Palette::Ink, Palette::Night, Palette::Umber, Palette::Timber}};
inline constexpr Ramp Rad{{Palette::RadDark, Palette::Rad, Palette::RadGlow, Palette::White}};
inline constexpr Ramp Grey{{Palette::GreyDark, Palette::Grey, Palette::GreyLight, Palette::White}};
inline constexpr Ramp GreyDeep{{Palette::Night, Palette::GreyDark, Palette::Grey, Palette::GreyLight}};
inline constexpr Ramp Fire{{Palette::Rust, Palette::Clay, Palette::Ember, Palette::Bleached}};
inline constexpr Ramp Slate{{Palette::Ink, Palette::Slate, Palette::Steel, Palette::Sky}};
// The classes' own materials. Browns, sands and sage are the colours of the ground, so the
// parts that make a character's silhouette are drawn in the light blues, greys, whites and
// reds the ground never uses: a character stands apart from the road, the sand and the scrub
// alike. They are light as well, because bandits are drawn multiplied by a dark red: only
// art with a strong red channel stays bright enough to read on the darkest ground.
inline constexpr Ramp SkyCoat{{Palette::Steel, Palette::Steel, Palette::Sky, Palette::Haze}};
inline constexpr Ramp Felt{{Palette::GreyDark, Palette::Grey, Palette::GreyLight, Palette::White}};
inline constexpr Ramp Ash{{Palette::GreyDark, Palette::Grey, Palette::Grey, Palette::GreyLight}};
inline constexpr Ramp CoolCloth{{Palette::Grey, Palette::GreyLight, Palette::White, Palette::White}};
inline constexpr Ramp Boot{{Palette::GreyDark, Palette::GreyDark, Palette::Grey, Palette::GreyLight}};
inline constexpr Ramp RedVest{{Palette::BloodDark, Palette::Blood, Palette::Blood, Palette::Clay}};
inline constexpr Ramp Wrap{{Palette::Grey, Palette::GreyLight, Palette::White, Palette::White}};
inline constexpr Ramp RedCoat{{Palette::BloodDark, Palette::Blood, Palette::Blood, Palette::Clay}};
inline constexpr Ramp BrightSteel{{Palette::Grey, Palette::GreyLight, Palette::White, Palette::White}};
}  // namespace Ramps

// How one part is shaded and edged.
struct Style {
    // How strongly the surface bends away at its rim: 0 is flat, 1 a sphere.
    float dome = 1.0f;
    // Added to the lighting before the tone is picked: positive is lighter overall.
    float bias = 0.0f;
    // A dark edge where this part lies over an earlier one.
    bool edge = true;
    // The edge colour; transparent means the part's own darkest tone.
    Palette::Rgba edgeColour = Palette::Transparent;
    // A single tone (index into the ramp) instead of lighting, for small painted details.
    int flatTone = -1;
    // Mottling of the lighting (scales, fur, rust), as a fixed pattern of the pixel position.
    float grain = 0.0f;
    // The size in pixels of one cell of the mottling pattern.
    int grainSize = 1;
    // Every other pixel only (a checkerboard), for haze and fading smoke: the palette has no
    // half-transparent colours.
    bool dither = false;
};

class Painter {
public:
    Painter(int width, int height);

    Image& Canvas() { return canvas; }
    const Image& Canvas() const { return canvas; }

    void Ellipse(V2 centre, float rx, float ry, const Ramp& ramp, Style style = {});
    void Circle(V2 centre, float r, const Ramp& ramp, Style style = {}) {
        Ellipse(centre, r, r, ramp, style);
    }
    // An ellipse turned by `radians` (clockwise).
    void TurnedEllipse(V2 centre, float rx, float ry, float radians, const Ramp& ramp, Style style = {});
    // A round-ended limb from a to b whose radius goes from ra to rb.
    void Capsule(V2 a, V2 b, float ra, float rb, const Ramp& ramp, Style style = {});
    // One smooth limb through several joints, with a radius per joint.
    void Chain(const std::vector<V2>& joints, const std::vector<float>& radii, const Ramp& ramp,
               Style style = {});
    // A lumpy round shape (a puff of smoke, a fireball): the radius wanders by up to
    // `roughness` of itself around the rim, in a pattern picked by `seed`.
    void Blob(V2 centre, float radius, float roughness, int seed, const Ramp& ramp, Style style = {});
    // A filled polygon; `bevel` pixels along its edges turn away from the viewer.
    void Polygon(const std::vector<V2>& points, const Ramp& ramp, Style style = {}, float bevel = 3.0f);
    // One pixel in the given tone, unshaded.
    void Dot(int x, int y, Palette::Rgba colour) { canvas.Set(x, y, colour); }
    void Line(V2 a, V2 b, Palette::Rgba colour);

    // Ink outline around everything drawn so far.
    void Finish();

    // Any shape: `inside` answers whether a pixel centre belongs to it and gives its normal.
    using ShapeFunction = std::function<bool(float x, float y, float& nx, float& ny)>;
    void Shape(int left, int top, int right, int bottom, const ShapeFunction& inside, const Ramp& ramp,
               Style style);

private:
    Image canvas;
};

// A soft shadow on the ground under a standing figure: ink at a fraction of full opacity on
// the empty pixels of a disc round `centre`, fading toward its rim. A disc looks the same
// however the game turns the sprite about its centre.
void AddContactShadow(Image& canvas, V2 centre, float radius);

// The tone index (0 … 3) for a surface normal's x and y under the game's light.
int ToneFor(float nx, float ny, float bias);

// A fixed pseudo-random value in [-1, 1] for a pixel, for mottled surfaces.
float Grain(int x, int y);
