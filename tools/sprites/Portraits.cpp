/*
 * Paints a bust portrait and a skill icon for a HumanKind, with some kinds sharing a drawing.
 * Portrait and SkillIcon run the same way: a switch picks a drawing function, which paints on its
 * own Painter; Finish completes that canvas, and PaintInside lays it over a tile from Backdrop.
 * Because the art is cut off at the tile's ink border, drawings may spill past the edge. Busts go
 * through Space, which turns 110-unit coordinates into pixels, while icons use the pixels of a 128
 * grid directly. Parts are painted back to front, so moving a call changes what hides what.
 */
#include "sprites/Portraits.h"

#include <algorithm>
#include <cmath>

#include "sprites/Painter.h"
#include "sprites/Skills.h"

namespace {

constexpr float kPi = 3.14159265f;

// Draws in a 110-unit square, scaled to the picture's size.
class Space {
public:
    // Keeps a reference to the painter, which must outlive this object. The factor k is pixels per
    // unit: a 220-pixel picture gives 2, so unit (55, 50) lands on pixel (110, 100).
    Space(Painter& painter, float size) : painter(painter), k(size / 110.0f) {}

    V2 At(V2 u) const { return u * k; }
    void Ellipse(V2 c, float rx, float ry, const Ramp& ramp, Style style = {}) const {
        painter.Ellipse(At(c), rx * k, ry * k, ramp, Scaled(style));
    }
    void Circle(V2 c, float r, const Ramp& ramp, Style style = {}) const { Ellipse(c, r, r, ramp, style); }
    void Capsule(V2 a, V2 b, float ra, float rb, const Ramp& ramp, Style style = {}) const {
        painter.Capsule(At(a), At(b), ra * k, rb * k, ramp, Scaled(style));
    }
    void Chain(const std::vector<V2>& joints, const std::vector<float>& radii, const Ramp& ramp,
               Style style = {}) const {
        // Joints and radii are paired by index and the loop runs over the joints, so `radii` needs
        // at least as many entries.
        std::vector<V2> points;
        std::vector<float> scaled;
        for (size_t i = 0; i < joints.size(); ++i) {
            points.push_back(At(joints[i]));
            scaled.push_back(radii[i] * k);
        }
        painter.Chain(points, scaled, ramp, Scaled(style));
    }
    void Polygon(const std::vector<V2>& units, const Ramp& ramp, Style style = {}, float bevel = 3.0f) const {
        std::vector<V2> points;
        for (const V2& u : units) {
            points.push_back(At(u));
        }
        // The bevel is a length in units like the points, so it has to be scaled with them.
        painter.Polygon(points, ramp, Scaled(style), bevel * k);
    }
    void Blob(V2 c, float r, float roughness, int seed, const Ramp& ramp, Style style = {}) const {
        // Roughness and seed are not lengths, so they pass through unscaled.
        painter.Blob(At(c), r * k, roughness, seed, ramp, Scaled(style));
    }
    // A small round dot that stays at least a pixel.
    void Dot(V2 c, float r, Palette::Rgba colour) const {
        const Ramp flat{{colour, colour, colour, colour}};
        // The stubble's 0.45-unit dots would shrink to a radius of 0.26 in a 64-pixel picture; the
        // floor of 0.6 keeps them visible.
        painter.Circle(At(c), std::max(0.6f, r * k), flat, {.edge = false, .flatTone = 0});
    }
    void Line(V2 a, V2 b, float width, Palette::Rgba colour) const {
        const Ramp flat{{colour, colour, colour, colour}};
        // Width is the full thickness, so half of it becomes the radius at both ends. A 1.2-unit
        // line in a 64-pixel picture comes to a radius of 0.35 and is raised to 0.5, about one
        // pixel across.
        painter.Capsule(At(a), At(b), std::max(0.5f, width * k / 2), std::max(0.5f, width * k / 2), flat,
                        {.edge = false, .flatTone = 0});
    }

private:
    // Changes its own copy of the style. Grain size is a whole number of pixels: a size of 2
    // becomes 1 at k = 0.5, and would round to 0 at k = 0.2 without the floor of 1.
    Style Scaled(Style style) const {
        style.grainSize = std::max(1, static_cast<int>(std::lround(style.grainSize * k)));
        return style;
    }
    Painter& painter;
    float k;
};

// ---------------------------------------------------------------------------------------
// Backdrops.

bool InRoundedSquare(float x, float y, float size, float radius) {
    // Clamping finds the nearest point of the inner square whose corners are the arc centres; the
    // pixel is inside if that point is within the radius. With size 128 and radius 15.36, (0.5,
    // 64) is 14.86 away and inside, while (0.5, 0.5) is about 21 away and outside. The radius must
    // not exceed half the size, as std::clamp needs its bounds in order.
    const float cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Shifts the point by the border and tests it against a smaller rounded square: size 128 with
// border 4 gives a 120-pixel square with a corner radius of 12.56. The factor 0.12 has to match
// the one in Backdrop, or the ink ring changes width at the corners.
bool InsideBorder(float x, float y, float size, float border) {
    const float radius = size * 0.12f;
    return InRoundedSquare(x - border, y - border, size - 2 * border, radius - border * 0.7f);
}

// Copies the opaque pixels of `art` onto the tile, inside its border only.
void PaintInside(Image& tile, const Image& art, float border) {
    // Reads the art at the tile's own coordinates, so it must be at least as large as the tile. A
    // pixel with any alpha replaces the tile's pixel without blending. The border should be the
    // one given to Backdrop, so that the art stops where the ink starts.
    const float size = static_cast<float>(tile.Width());
    for (int y = 0; y < tile.Height(); ++y) {
        for (int x = 0; x < tile.Width(); ++x) {
            if (art.Get(x, y).a != 0 && InsideBorder(x + 0.5f, y + 0.5f, size, border)) {
                tile.Set(x, y, art.Get(x, y));
            }
        }
    }
}

// A rounded tile with an ink border, shaded from the ramp's light tone at the top to its
// dark tone at the bottom, the steps dithered.
Image Backdrop(int size, const Ramp& ramp, float border) {
    Image image(size, size);
    const float radius = size * 0.12f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!InRoundedSquare(px, py, size, radius)) {
                continue;
            }
            // The outer outline has already passed, so failing the inner one means the pixel lies
            // in the ring between them.
            if (!InsideBorder(px, py, static_cast<float>(size), border)) {
                image.Set(x, y, Palette::Ink);
                continue;
            }
            // Light from the top-left: the level falls towards the bottom-right.
            const float level = 2.6f - 2.4f * (0.7f * py + 0.3f * px) / size;
            // The level runs from about 2.6 at the top-left to about 0.2 at the bottom-right. The
            // middle of the tile has 1.4 and stays flat at tone 1; a level of 1.7 lifts every
            // other pixel to tone 2, which makes a checkerboard between two bands.
            int tone = static_cast<int>(std::floor(level));
            const float fraction = level - tone;
            if (fraction > 0.5f && ((x + y) & 1) == 0) {
                ++tone;
            }
            // A level near 2.6 can be lifted to 3, so the clamp brings it back to 2. The fourth
            // tone of a backdrop ramp is therefore never read here.
            image.Set(x, y, ramp.tone[std::clamp(tone, 0, 2)]);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------
// Busts, seen from the front. The face parts every class shares.

void Face(const Space& s, const Ramp& skin, Palette::Rgba brow, bool squint) {
    // Ears, head, then eyes, brows, nose and mouth.
    s.Ellipse({35.5f, 53}, 3.5f, 6, skin, {.dome = 0.8f});
    s.Ellipse({74.5f, 53}, 3.5f, 6, skin, {.dome = 0.8f});
    // The head overlaps the inner edges of the ears, so it follows them. Its chin ends at y = 72
    // and hides the top of a neck painted earlier.
    s.Ellipse({55, 50}, 18, 22, skin, {.dome = 0.75f, .bias = 0.08f});
    // The eyes sit 7.5 units either side of the centre line at x = 55. An open eye is built from
    // white, pupil and glint, each smaller than the one under it; a squint is a single ink stroke.
    for (float x : {47.5f, 62.5f}) {
        if (squint) {
            s.Line({x - 3.5f, 52}, {x + 3.5f, 52}, 1.6f, Palette::Ink);
        } else {
            s.Ellipse({x, 52}, 3.4f, 2.2f, Ramps::Cloth, {.edge = false, .flatTone = 3});
            s.Circle({x + 0.6f, 52.2f}, 1.6f, Ramps::Dark, {.edge = false, .flatTone = 0});
            s.Dot({x + 1.3f, 51.4f}, 0.5f, Palette::White);
        }
        s.Line({x - 4, 47}, {x + 4, x < 55 ? 46.0f : 46.0f}, 2.2f, brow);
    }
    s.Polygon({{55, 52}, {58, 61}, {53, 61}}, skin, {.edge = false, .flatTone = 0}, 0);
    // The mouth lies at y = 67.5, so whatever covers or replaces it, such as the sniper's scarf or
    // the medic's smile, has to be painted after Face.
    s.Line({50, 67.5f}, {60, 67.5f}, 1.6f, skin.tone[0]);
}

void Shoulders(const Space& s, const Ramp& cloth, float width) {
    // The centre is on the picture's bottom edge, so just the upper half shows, rising to y = 79.
    s.Ellipse({55, 110}, width, 31, cloth, {.dome = 0.8f, .bias = 0.05f});
}

// Runs down to y = 90, below the top of the shoulders, so no gap opens between them. Busts that
// use it call it after the shoulders and before Face, which covers its upper end.
void Neck(const Space& s, const Ramp& skin, float radius) {
    s.Capsule({55, 68}, {55, 90}, radius, radius, skin);
}

void GunslingerBust(const Space& s) {
    Shoulders(s, Ramps::SkyCoat, 44);
    // Duster collar turned up and a blood-red bandana.
    s.Polygon({{22, 92}, {40, 80}, {46, 110}, {20, 110}}, Ramps::SkyCoat, {.bias = 0.15f}, 3);
    s.Polygon({{88, 92}, {70, 80}, {64, 110}, {90, 110}}, Ramps::SkyCoat, {.bias = 0.05f}, 3);
    Neck(s, Ramps::Skin, 9);
    s.Polygon({{40, 78}, {70, 78}, {66, 88}, {55, 100}, {44, 88}}, Ramps::Blood, {.dome = 0.8f}, 4);
    Face(s, Ramps::Skin, Palette::Umber, true);
    // Stubble on the jaw, shadow under the brim.
    for (int y = 60; y < 72; y += 2) {
        for (int x = 42; x < 69; x += 2) {
            // Keeps the dots inside an ellipse round (55, 58) and below y = 62. Rows 66 and 70
            // shift by one unit to stagger the pattern. At y = 70 the second term is already 0.96,
            // so just x = 54 and 56 pass, and they are drawn at 55 and 57.
            if ((x - 55) * (x - 55) / 200.0f + (y - 58) * (y - 58) / 150.0f < 1.0f && y > 62) {
                s.Dot({x + (y % 4 ? 1.0f : 0.0f), float(y)}, 0.45f, Palette::SkinDark);
            }
        }
    }
    // Dithering lets the forehead show through the darkest skin tone. The strip reaches y = 42 and
    // the brim, painted later, ends at about 41, so a thin line of shade is left under it.
    s.Polygon({{37, 33}, {73, 33}, {72, 42}, {38, 42}}, Ramps::Skin,
              {.edge = false, .flatTone = 0, .dither = true}, 0);
    // Cigarillo with a glowing tip.
    s.Capsule({58, 68}, {68, 71}, 1.2f, 1.2f, Ramps::Sand, {.edge = false, .flatTone = 2});
    s.Dot({69, 71.2f}, 1.0f, Palette::Ember);
    // The hat: a creased crown with a band over a wide, curled brim.
    s.Polygon({{38, 34}, {40, 12}, {49, 7}, {55, 11}, {61, 7}, {70, 12}, {72, 34}}, Ramps::Ash,
              {.dome = 0.8f, .bias = 0.05f}, 6);
    s.Line({55, 12}, {55, 26}, 1.6f, Palette::GreyDark);
    s.Polygon({{39, 26}, {71, 26}, {71.5f, 32}, {38.5f, 32}}, Ramps::Blood, {.flatTone = 0}, 0);
    // The brim comes last because it has to cover the crown's lower edge at y = 34 and the top of
    // the shadow strip.
    s.Polygon(
        {{12, 30}, {30, 33}, {55, 34}, {80, 33}, {98, 30}, {96, 38}, {80, 40}, {55, 41}, {30, 40}, {14, 38}},
        Ramps::Felt, {.dome = 0.7f, .bias = 0.0f}, 3);
}

// No Neck is painted here, since hood and scarf fill the space under the chin. The rifle goes
// first so that shoulders and hood overlap it, and the scarf and goggles go last, over the face
// and hood.
void SniperBust(const Space& s) {
    // The rifle slung over the right shoulder, behind the hood.
    s.Capsule({74, 108}, {100, 8}, 3, 2.2f, Ramps::Slate, {.dome = 0.8f});
    s.Capsule({82, 70}, {92, 32}, 3.5f, 3.5f, Ramps::Dark, {.dome = 0.9f, .bias = 0.1f});
    s.Circle({92, 32}, 4, Ramps::Steel, {.dome = 0.9f});
    Shoulders(s, Ramps::Ash, 45);
    s.Capsule({30, 88}, {78, 112}, 3, 3, Ramps::Leather, {.dome = 0.6f});
    // Hood round the face.
    s.Ellipse({55, 50}, 27, 31, Ramps::Sage, {.dome = 0.8f, .bias = -0.05f});
    // This is 2 units wider than the head on each side and 4 lower at the chin, so a band of shade
    // is left between hood and skin once Face is painted.
    s.Ellipse({55, 52}, 20, 24, Ramps::Dark, {.edge = false, .flatTone = 1});
    Face(s, Ramps::Skin, Palette::Umber, true);
    // Scarf pulled over the mouth, goggles pushed up on the hood.
    s.Polygon({{35, 58}, {75, 58}, {72, 76}, {55, 82}, {38, 76}}, Ramps::SageCoat,
              {.dome = 0.8f, .bias = 0.2f}, 4);
    s.Line({40, 66}, {70, 66}, 1.2f, Palette::SageDark);
    s.Capsule({32, 36}, {78, 36}, 2.5f, 2.5f, Ramps::Leather, {.dome = 0.6f});
    for (float x : {46.0f, 64.0f}) {
        s.Circle({x, 35}, 7, Ramps::Steel, {.dome = 0.8f, .edgeColour = Palette::Ink});
        s.Circle({x, 35}, 4.8f, Ramps::Steel, {.dome = 0.5f, .bias = 0.35f});
        s.Dot({x - 2, 33}, 1.2f, Palette::White);
    }
    s.Polygon({{44, 16}, {66, 16}, {55, 6}}, Ramps::Sage, {.bias = 0.1f}, 3);
}

// Uses an ellipse of its own instead of Shoulders. Its half-width of 56 spans the whole 110-unit
// picture, and its centre below the bottom edge puts the top at y = 82.
void BrawlerBust(const Space& s) {
    // Bare, massive shoulders under a blood-red vest.
    s.Ellipse({55, 118}, 56, 36, Ramps::Skin, {.dome = 0.8f, .bias = 0.05f});
    s.Polygon({{32, 88}, {48, 88}, {52, 112}, {26, 112}}, Ramps::RedVest, {.dome = 0.7f}, 4);
    s.Polygon({{78, 88}, {62, 88}, {58, 112}, {84, 112}}, Ramps::RedVest, {.dome = 0.7f}, 4);
    s.Line({10, 100}, {24, 110}, 2.0f, Palette::SkinDark);
    Neck(s, Ramps::Skin, 14);
    // A broad jaw, then the face with a scar over one eye.
    s.Polygon({{37, 52}, {73, 52}, {70, 70}, {60, 76}, {50, 76}, {40, 70}}, Ramps::Skin, {.dome = 0.7f}, 6);
    // Face follows the jaw, whose corners still stick out past the narrowing oval of the head and
    // square it off.
    Face(s, Ramps::Skin, Palette::RustDark, false);
    // The scar passes x = 46 at eye height, y = 52, so it crosses the eye centred on 47.5. It must
    // follow Face or the eye would cover it.
    s.Line({41, 44}, {50, 58}, 1.6f, Palette::BloodDark);
    s.Line({50, 70}, {60, 69}, 1.8f, Palette::SkinDark);
    // The mohawk crest.
    s.Polygon({{49, 32}, {51, 12}, {55, 5}, {59, 12}, {61, 32}}, Ramps::Rust, {.dome = 0.8f, .bias = 0.1f},
              4);
}

void MedicBust(const Space& s) {
    // Ginger hair down to the shoulders behind the head.
    s.Capsule({36, 50}, {32, 88}, 8, 6, Ramps::Rust, {.dome = 0.8f});
    s.Capsule({74, 50}, {78, 88}, 8, 6, Ramps::Rust, {.dome = 0.8f});
    Shoulders(s, Ramps::CoolCloth, 44);
    s.Polygon({{30, 88}, {48, 84}, {55, 110}, {24, 110}}, Ramps::CoolCloth, {.bias = 0.15f}, 3);
    s.Polygon({{80, 88}, {62, 84}, {55, 110}, {86, 110}}, Ramps::CoolCloth, {.bias = 0.05f}, 3);
    Neck(s, Ramps::Skin, 8);
    // Stethoscope round the neck.
    s.Chain({{44, 80}, {42, 96}, {50, 104}}, {1.4f, 1.4f, 1.4f}, Ramps::Steel, {.dome = 0.7f});
    s.Chain({{66, 80}, {68, 96}, {60, 104}}, {1.4f, 1.4f, 1.4f}, Ramps::Steel, {.dome = 0.7f});
    s.Circle({55, 104}, 3, Ramps::Chrome, {.dome = 0.9f});
    // The hair is 4 units wider than the head on each side and 6 higher, so a ginger rim remains
    // after Face covers the middle. The cap later hides the top of it.
    s.Ellipse({55, 44}, 22, 22, Ramps::Rust, {.dome = 0.8f, .bias = 0.05f});
    Face(s, Ramps::Skin, Palette::RustDark, false);
    // Round glasses and a small smile.
    for (float x : {47.5f, 62.5f}) {
        const Ramp rim{{Palette::Steel, Palette::Steel, Palette::Steel, Palette::Steel}};
        // The rims are rings of 24 dots, one every 15 degrees, because a filled ellipse would hide
        // the eyes already painted by Face.
        for (int a = 0; a < 24; ++a) {
            const float t = a * 2 * kPi / 24;
            s.Dot({x + std::cos(t) * 5.2f, 52 + std::sin(t) * 4.4f}, 0.7f, rim.tone[0]);
        }
    }
    s.Line({52, 52}, {58, 52}, 1.0f, Palette::Steel);
    s.Line({51, 67}, {55, 68.5f}, 1.4f, Palette::BloodDark);
    s.Line({55, 68.5f}, {59, 67}, 1.4f, Palette::BloodDark);
    // Cap with a red cross.
    s.Polygon({{35, 36}, {38, 22}, {46, 16}, {64, 16}, {72, 22}, {75, 36}, {55, 33}}, Ramps::CoolCloth,
              {.dome = 0.8f, .bias = 0.1f}, 5);
    // Two flat bars centred on (55, 25) make the cross. Neither has an edge, so no seam shows
    // where they overlap.
    s.Polygon({{52.5f, 18}, {57.5f, 18}, {57.5f, 32}, {52.5f, 32}}, Ramps::Blood,
              {.edge = false, .flatTone = 1}, 0);
    s.Polygon({{48, 22.5f}, {62, 22.5f}, {62, 27.5f}, {48, 27.5f}}, Ramps::Blood,
              {.edge = false, .flatTone = 1}, 0);
}

// Portrait uses this bust for Cyborg and for Jane; their pictures differ in the backdrop.
void CyborgBust(const Space& s) {
    Shoulders(s, Ramps::Slate, 45);
    // Chrome pauldrons and neck cables.
    s.Ellipse({24, 98}, 18, 13, Ramps::Chrome, {.dome = 0.9f});
    s.Ellipse({86, 98}, 18, 13, Ramps::Chrome, {.dome = 0.9f});
    s.Line({16, 94}, {32, 92}, 1.4f, Palette::Steel);
    s.Line({78, 92}, {94, 94}, 1.4f, Palette::Steel);
    Neck(s, Ramps::Skin, 9);
    s.Capsule({60, 70}, {66, 92}, 2.2f, 2.2f, Ramps::Slate, {.dome = 0.8f});
    s.Capsule({52, 72}, {47, 92}, 1.8f, 1.8f, Ramps::Rad, {.dome = 0.6f});
    Face(s, Ramps::Skin, Palette::Umber, false);
    // Chrome plate over the right half of the face with the glowing eye, and a steel skullcap.
    s.Polygon({{55, 26}, {73, 32}, {74, 60}, {66, 72}, {55, 74}}, Ramps::Chrome,
              {.dome = 0.8f, .bias = 0.05f}, 5);
    // The seam follows the plate's straight side, which is the centre line of the face.
    s.Line({55, 28}, {55, 74}, 1.4f, Palette::Slate);
    for (V2 rivet : {V2{59, 34}, V2{70, 40}, V2{70, 60}, V2{60, 70}}) {
        s.Dot(rivet, 0.9f, Palette::Steel);
    }
    // The plate has just covered the shared eye at x = 62.5, so a new one is stacked on top of it:
    // black socket, lit iris, white point.
    s.Circle({63, 52}, 5, Ramps::Black, {.edge = false, .flatTone = 0});
    s.Circle({63, 52}, 3.6f, Ramps::Rad, {.edge = false, .flatTone = 2});
    s.Dot({63, 52}, 1.4f, Palette::White);
    s.Ellipse({55, 34}, 19, 12, Ramps::Steel, {.dome = 0.9f, .bias = 0.1f});
    s.Line({38, 36}, {72, 36}, 1.2f, Palette::Slate);
}

Ramp BackdropFor(HumanKind kind) {
    switch (kind) {
        case HumanKind::Gunslinger:
            return {{Palette::RustDark, Palette::Rust, Palette::Clay, Palette::Ember}};
        case HumanKind::Sniper:
            return {{Palette::Ink, Palette::SageDark, Palette::Sage, Palette::Scrub}};
        case HumanKind::Brawler:
            return {{Palette::Night, Palette::BloodDark, Palette::RustDark, Palette::Rust}};
        case HumanKind::Medic:
            return {{Palette::Slate, Palette::Steel, Palette::Sky, Palette::Haze}};
        case HumanKind::Cyborg:
            return {{Palette::Ink, Palette::Night, Palette::Slate, Palette::Steel}};
        case HumanKind::Jane:
            break;
    }
    // Jane arrives here through her break, as would a value outside the enum, so every path
    // returns a ramp. With no default label, compilers that check switches can warn when a kind is
    // added.
    return {{Palette::Night, Palette::BloodDark, Palette::Blood, Palette::Clay}};
}

// ---------------------------------------------------------------------------------------
// Skill icons, painted on a 128 grid and doubled, so they share the sprites' chunky pixels.

void BulletStormSymbol(Painter& p) {
    const V2 c{64, 64};
    // Wind arcs round a revolver cylinder, bullets flying out of the spin.
    for (int k = 0; k < 3; ++k) {
        // The three arcs start 120 degrees apart. Over seven joints each turns by 1.92 radians
        // while its radius grows from 30 to 57 and its thickness falls from 4.5 to 1.2, so it
        // tapers as it spirals outward.
        const float a0 = k * 2 * kPi / 3;
        std::vector<V2> joints;
        std::vector<float> radii;
        for (int i = 0; i <= 6; ++i) {
            const float a = a0 + i * 0.32f;
            const float r = 30 + i * 4.5f;
            joints.push_back(c + V2{std::cos(a), std::sin(a)} * r);
            radii.push_back(4.5f - i * 0.55f);
        }
        p.Chain(joints, radii, Ramps::Cloth, {.dome = 0.6f, .bias = 0.2f});
    }
    for (int k = 0; k < 6; ++k) {
        const float a = k * kPi / 3 + 0.5f;
        const V2 d{std::cos(a), std::sin(a)};
        const V2 side{-d.y, d.x};
        // Everything on a bullet is measured back from its tip along d: the nose is the last 4
        // pixels, the case ends 12 back, and the streak ends 24 back. That is still 28 out along
        // d, clear of the cylinder's radius of 22.
        const V2 tip = c + d * 52 + side * 6;
        p.Capsule(tip - d * 12, tip - d * 3, 3.2f, 3.2f, Ramps::Rust, {.dome = 0.8f, .bias = 0.3f});
        p.Capsule(tip - d * 4, tip, 3.0f, 1.2f, Ramps::Steel, {.dome = 0.8f, .bias = 0.2f});
        p.Capsule(tip - d * 24, tip - d * 14, 0.8f, 0.8f, Ramps::Cloth, {.edge = false, .flatTone = 2});
    }
    p.Circle(c, 22, Ramps::Steel, {.dome = 0.9f, .bias = 0.05f});
    for (int k = 0; k < 6; ++k) {
        const float a = k * kPi / 3;
        // Chambers 12 from the centre with a radius of 5 reach 17, which keeps them inside the
        // cylinder.
        p.Circle(c + V2{std::cos(a), std::sin(a)} * 12, 5, Ramps::Dark, {.dome = 0.6f, .bias = -0.1f});
        p.Circle(c + V2{std::cos(a), std::sin(a)} * 12, 3, Ramps::Fire, {.dome = 0.6f, .bias = 0.1f});
    }
    p.Circle(c, 3.5f, Ramps::Slate, {.dome = 0.8f});
}

void ChainsawSymbol(Painter& p) {
    // The saw is built along d, which points up and to the right because y grows downwards, and
    // along `side`, its perpendicular. Changing d turns the bar, teeth, housing and handle
    // together.
    const V2 d = V2{1, -1}.Normalized();
    const V2 side{-d.y, d.x};
    const V2 hub{38, 90};
    const V2 barStart = hub + d * 10, barEnd = hub + d * 74;
    p.Capsule(barStart, barEnd, 13, 11, Ramps::Dark, {.dome = 0.4f, .bias = 0.1f});
    p.Capsule(barStart, barEnd, 9.5f, 8, Ramps::Chrome, {.dome = 0.8f, .edgeColour = Palette::Ink});
    for (int i = 0; i < 22; ++i) {
        const float t = i * 3.2f;
        for (float s : {-1.0f, 1.0f}) {
            // Teeth come in pairs, 3.2 apart, on both sides of the bar. Their distance from the
            // axis falls from 11 to about 9.3 to follow the bar's taper, and the outer point leans
            // 1.8 forward.
            const V2 tooth = barStart + d * t + side * (s * (11.0f - t * 0.025f));
            p.Polygon({tooth - d * 1.2f, tooth + d * 1.2f, tooth + side * (s * 3.0f) + d * 1.8f}, Ramps::Grey,
                      {.edge = false, .flatTone = 2}, 0);
        }
    }
    p.Capsule(barStart + d * 6, barEnd - d * 8, 2, 2, Ramps::Steel, {.edge = false, .flatTone = 1});
    // Motor housing with a pull handle.
    std::vector<V2> housing;
    for (V2 corner : {V2{-20, -16}, V2{20, -16}, V2{22, 18}, V2{-22, 18}}) {
        // Maps a corner from the housing's own axes to the saw's: x runs along `side`, and y is
        // negated so that -16 becomes 16 towards the bar. The bar starts 10 from the hub, so the
        // housing covers its end.
        housing.push_back(hub + side * corner.x + d * -corner.y);
    }
    p.Polygon(housing, Ramps::Rust, {.dome = 0.8f, .edgeColour = Palette::Ink}, 6);
    p.Circle(hub, 8, Ramps::Steel, {.dome = 0.9f});
    p.Capsule(hub - d * 14 - side * 14, hub - d * 14 + side * 14, 3.5f, 3.5f, Ramps::Dark, {.dome = 0.8f});
    // Sparks off the tip.
    for (int i = 0; i < 7; ++i) {
        // The sparks are 0.9 radians apart and 10 to 22 pixels from the tip, each pointing
        // straight away from it.
        const V2 spark = barEnd + V2{std::cos(i * 0.9f), std::sin(i * 0.9f)} * (10 + i * 2.0f);
        p.Capsule(spark, spark + V2{std::cos(i * 0.9f), std::sin(i * 0.9f)} * 4, 1, 1, Ramps::Fire,
                  {.edge = false, .flatTone = 3});
    }
}

void LaserSymbol(Painter& p) {
    const V2 c{64, 64};
    // A beam across the scope's crosshair.
    const V2 d = V2{1, -0.55f}.Normalized();
    // Three capsules on the same line, narrower and lighter each time, make a glow with a bright
    // core. The widest runs off the grid at its ends and is trimmed by PaintInside.
    p.Capsule(c - d * 70, c + d * 70, 7, 7, Ramps::Rad, {.edge = false, .flatTone = 1, .dither = true});
    p.Capsule(c - d * 70, c + d * 70, 4.5f, 4.5f, Ramps::Rad, {.edge = false, .flatTone = 2});
    p.Capsule(c - d * 70, c + d * 70, 2, 2, Ramps::Rad, {.edge = false, .flatTone = 3});
    p.Shape(0, 0, 127, 127,
            [&](float x, float y, float& nx, float& ny) {
                const V2 v = V2{x, y} - c;
                const float r = v.Length();
                if (r < 38 || r > 48) {
                    return false;
                }
                // The normal grows from -1 at r = 38 through 0 at 43 to 1 at 48, along the line
                // from the centre, so the flat ring is shaded like a round tube.
                const V2 n = v.Normalized() * ((r - 43) / 5);
                nx = n.x;
                ny = n.y;
                return true;
            },
            Ramps::Steel, {.dome = 0.8f, .edgeColour = Palette::Ink});
    for (int k = 0; k < 4; ++k) {
        const V2 a = V2{1, 0}.Rotated(k * kPi / 2);
        // Each bar reaches 2 pixels into the ring's inner edge at 38, so they join, and starts 12
        // out to leave room for the centre dot.
        p.Capsule(c + a * 12, c + a * 40, 2, 2, Ramps::Slate, {.edge = false, .flatTone = 0});
    }
    p.Circle(c, 7, Ramps::Rad, {.edge = false, .flatTone = 3});
    p.Circle(c, 4, Ramps::Cloth, {.edge = false, .flatTone = 3});
}

void NukeSymbol(Painter& p) {
    const V2 c{64, 64};
    // A radiation sign behind a missile diving in.
    p.Circle(c, 46, Ramps::Rad, {.dome = 0.5f, .bias = 0.15f});
    for (int k = 0; k < 3; ++k) {
        const float a = -kPi / 2 + k * 2 * kPi / 3;
        // A wedge has nine points: one at radius 11, seven along the arc at 41, and one back at
        // 11. It spans 0.55 radians either side of its middle, and the first wedge points straight
        // up.
        std::vector<V2> wedge{c + V2{std::cos(a - 0.55f), std::sin(a - 0.55f)} * 11};
        for (int s = 0; s <= 6; ++s) {
            const float b = a - 0.55f + s * 1.1f / 6;
            wedge.push_back(c + V2{std::cos(b), std::sin(b)} * 41);
        }
        wedge.push_back(c + V2{std::cos(a + 0.55f), std::sin(a + 0.55f)} * 11);
        p.Polygon(wedge, Ramps::Dark, {.edge = false, .flatTone = 0}, 0);
    }
    p.Circle(c, 8, Ramps::Dark, {.edge = false, .flatTone = 0});
    const V2 d = V2{1, 1}.Normalized();
    const V2 side{-d.y, d.x};
    const V2 nose = c + d * 30;
    const V2 tail = c - d * 40;
    p.Blob(tail - d * 10, 12, 0.3f, 3, Ramps::Fire, {.dome = 0.6f});
    p.Blob(tail - d * 6, 7, 0.3f, 5, Ramps::Fire, {.dome = 0.4f, .bias = 0.4f, .edge = false});
    for (float s : {-1.0f, 1.0f}) {
        p.Polygon({tail + d * 16 + side * (s * 7), tail + side * (s * 18), tail - d * 4 + side * (s * 16),
                   tail + d * 2 + side * (s * 7)},
                  Ramps::Rust, {.dome = 0.7f}, 3);
    }
    // The body stops 10 short of the nose, but its round end has a radius of 10 and reaches it.
    // The red cone starts 14 back so that it covers that end.
    p.Capsule(tail, nose - d * 10, 10, 10, Ramps::Chrome, {.dome = 0.9f});
    p.Capsule(nose - d * 14, nose, 10, 2.5f, Ramps::Blood, {.dome = 0.9f, .bias = 0.1f});
    p.Capsule(c - d * 8 + side * 9, c - d * 8 - side * 9, 2.5f, 2.5f, Ramps::Rad,
              {.edge = false, .flatTone = 2});
}

void AmbulanceSymbol(Painter& p) {
    // Siren glow behind the van, which speeds in from the right.
    p.Circle({60, 64}, 40, Ramps::Blood, {.edge = false, .flatTone = 2, .dither = true});
    p.Circle({60, 64}, 28, Ramps::Blood, {.edge = false, .flatTone = 3, .dither = true});
    // The van's picture is 128 x 64, so an offset of 32 centres it vertically on the grid.
    p.Canvas().Blit(AmbulanceTopView(), 0, 32);
}

// Kept apart from BackdropFor because the sniper, brawler and Jane get different colours behind
// their icons; the other three kinds use the same ramps in both.
Ramp IconBackdropFor(HumanKind kind) {
    switch (kind) {
        case HumanKind::Gunslinger:
            return {{Palette::RustDark, Palette::Rust, Palette::Clay, Palette::Ember}};
        case HumanKind::Sniper:
            return {{Palette::Ink, Palette::Night, Palette::SageDark, Palette::Sage}};
        case HumanKind::Brawler:
            return {{Palette::Night, Palette::BloodDark, Palette::Blood, Palette::Clay}};
        case HumanKind::Medic:
            return {{Palette::Slate, Palette::Steel, Palette::Sky, Palette::Haze}};
        case HumanKind::Cyborg:
            return {{Palette::Ink, Palette::Night, Palette::Slate, Palette::Steel}};
        case HumanKind::Jane:
            break;
    }
    return {{Palette::Night, Palette::Umber, Palette::Timber, Palette::Saddle}};
}

}  // namespace

Image Portrait(HumanKind kind, int size) {
    Painter bust(size, size);
    const Space s(bust, static_cast<float>(size));
    switch (kind) {
        case HumanKind::Gunslinger:
            GunslingerBust(s);
            break;
        case HumanKind::Sniper:
            SniperBust(s);
            break;
        case HumanKind::Brawler:
            BrawlerBust(s);
            break;
        case HumanKind::Medic:
            MedicBust(s);
            break;
        case HumanKind::Cyborg:
        case HumanKind::Jane:
            CyborgBust(s);
            break;
    }
    // The bust has a canvas of its own, so Finish works on the figure alone, before the backdrop
    // is behind it.
    bust.Finish();
    // The border grows with the picture but never drops below 2 pixels: 220 gives 4, while 64
    // would give 1.2 and is held at 2.
    const float border = std::max(2.0f, size / 55.0f);
    Image portrait = Backdrop(size, BackdropFor(kind), border);
    PaintInside(portrait, bust.Canvas(), border);
    return portrait;
}

Image SkillIcon(HumanKind kind) {
    constexpr int grid = 128;
    Painter symbol(grid, grid);
    switch (kind) {
        case HumanKind::Gunslinger:
            BulletStormSymbol(symbol);
            break;
        case HumanKind::Sniper:
            LaserSymbol(symbol);
            break;
        case HumanKind::Brawler:
            ChainsawSymbol(symbol);
            break;
        case HumanKind::Medic:
            AmbulanceSymbol(symbol);
            break;
        case HumanKind::Cyborg:
        case HumanKind::Jane:
            // The cyborg and Jane share this symbol and are told apart by the tile colour.
            NukeSymbol(symbol);
            break;
    }
    symbol.Finish();
    // The same border of 4 goes to Backdrop and PaintInside, so the symbol ends at the ink.
    Image tile = Backdrop(grid, IconBackdropFor(kind), 4);
    PaintInside(tile, symbol.Canvas(), 4);
    // Enlarging comes last, so the border and the dither are doubled along with the symbol.
    return tile.Scaled(2);
}
