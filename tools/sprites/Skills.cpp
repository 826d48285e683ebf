/*
 * Builds the frames of the skill animations, and a few single pictures, out of shaded shapes. Each
 * animation loops over its frames with a new Painter, draws the pose for that index, and hands the
 * canvas to Frame together with an anchor and boxes. No state passes from one frame to the next:
 * movement comes from the index and from seeds derived from it. Where Finish is used, it runs
 * before Frame takes the picture, and flares painted after it lie over the outline. The functions
 * near the end bundle animations with their file names.
 */
#include "sprites/Skills.h"

#include <algorithm>
#include <cmath>

#include "sprites/Painter.h"

namespace {

constexpr float kPi = 3.14159265f;

void Pixel(Painter& p, V2 at, Palette::Rgba colour) {
    // Rounds down instead of cutting towards zero, so -0.5 goes to pixel -1 and not to 0, and
    // shapes that cross the edge keep even spacing.
    p.Dot(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), colour);
}

// Takes the canvas as it stands at the call, so all painting must be done by then. The weapon
// point is set to the anchor, and the active box stays empty unless one is given; just the burning
// ambulance fills it.
FrameArt Frame(Painter& painter, float duration, IntPoint anchor, IntRect collision, IntRect active = {}) {
    FrameArt frame;
    frame.picture = painter.Canvas();
    frame.duration = duration;
    frame.anchor = anchor;
    frame.weaponPoint = anchor;
    frame.collision = collision;
    frame.active = active;
    return frame;
}

// A hit box of the given size centred on the frame-local point.
IntRect CentredBox(IntPoint anchor, V2 centre, int width, int height) {
    // Turns the centre into the left and top edges that BoxAroundArt takes: a 40-pixel box round
    // (80, 80) starts at (60, 60).
    return BoxAroundArt(anchor, static_cast<int>(std::lround(centre.x - width / 2.0f)),
                        static_cast<int>(std::lround(centre.y - height / 2.0f)), width, height);
}

// A ring of the given radius and thickness.
void Ring(Painter& p, V2 centre, float radius, float thickness, const Ramp& ramp, Style style) {
    // The radius is the middle of the band, which extends half the thickness to either side. The
    // area scanned goes a little further, so rounding cannot clip the ring.
    const float reach = radius + thickness + 1;
    p.Shape(
        static_cast<int>(centre.x - reach), static_cast<int>(centre.y - reach),
        static_cast<int>(centre.x + reach), static_cast<int>(centre.y + reach),
        [&](float x, float y, float& nx, float& ny) {
            const V2 d = V2{x, y} - centre;
            const float off = d.Length() - radius;
            // Callers keep the radius above half the thickness. The centre, where d has no
            // direction, is therefore rejected here before Normalized is reached.
            if (std::abs(off) > thickness / 2) {
                return false;
            }
            // The slope runs from -dome at the inner edge through 0 in the middle to +dome at the
            // outer edge, which shades the band like a tube.
            const V2 n = d.Normalized() * (off / (thickness / 2) * style.dome);
            nx = n.x;
            ny = n.y;
            return true;
        },
        ramp, style);
}

// ---------------------------------------------------------------------------------------
// Radicorn: a white unicorn with a glowing mane, charging down the screen.

void DrawRadicorn(Painter& p, float phase) {
    // Phase covers one stride from 0 to 1, and the sine gives the same pose at both ends, so the
    // run repeats without a jump. The sway has an offset of one radian, so the tail and mane do
    // not move in step with the legs.
    const float g = std::sin(phase * 2 * kPi);
    const float sway = std::sin(phase * 2 * kPi + 1.0f) * 4;
    const V2 c{40, 64};
    const Ramp coat = Ramps::Cloth;
    // A glowing tail streaming behind (up the screen) in three strands.
    for (int strand = -1; strand <= 1; ++strand) {
        // The strands start from one point and spread with the factors 0, 0.5, 1 and 1.3 along
        // their joints. The outer two end 6.5 pixels to either side of the middle one and are a
        // little lighter.
        const float fan = strand * 5.0f;
        p.Chain({c + V2{0, -30}, c + V2{sway * 0.5f + fan * 0.5f, -43}, c + V2{sway + fan, -54},
                 c + V2{sway * 0.6f + fan * 1.3f, -61}},
                {2.5f, 3.2f, 2.6f, 1.2f}, Ramps::Rad, {.dome = 0.8f, .bias = 0.1f + 0.1f * std::abs(strand)});
    }
    // Legs in a gallop: the hind legs push back while the front legs reach forward.
    for (int side = -1; side <= 1; side += 2) {
        // The right-hand legs in the picture swing 0.7 as far as the left ones, so the pairs do
        // not look mirrored.
        const float lead = side < 0 ? 1.0f : 0.7f;
        // Down the screen is forward, so hind legs have negative offsets. With g = 1 the left
        // hooves stand at -43 and 39, stretched out; with g = -1 they are at -25 and 21, gathered
        // under the body.
        const V2 hindHoof = c + V2{side * 12.0f, -34 - g * 9 * lead};
        const V2 frontHoof = c + V2{side * 12.0f, 30 + g * 9 * lead};
        p.Chain({c + V2{side * 8.0f, -22}, c + V2{side * 12.0f, -28 - g * 4}, hindHoof}, {5, 3.2f, 2.4f},
                coat, {.dome = 0.9f});
        p.Chain({c + V2{side * 8.0f, 12}, c + V2{side * 12.0f, 20 + g * 4}, frontHoof}, {4.5f, 3, 2.3f}, coat,
                {.dome = 0.9f});
        p.Ellipse(hindHoof, 2.6f, 2.2f, Ramps::Dark, {.dome = 0.7f, .bias = 0.2f});
        p.Ellipse(frontHoof, 2.6f, 2.2f, Ramps::Dark, {.dome = 0.7f, .bias = 0.2f});
    }
    // The body is painted after the legs so that it covers their upper ends.
    p.Chain({c + V2{0, -26}, c + V2{0, -10}, c + V2{0, 8}, c + V2{0, 18}}, {10, 11.5f, 11, 8.5f}, coat,
            {.dome = 0.9f});
    // Neck, head and a glowing mane down the neck.
    p.Chain({c + V2{0, 18}, c + V2{0, 28}, c + V2{0, 36}}, {7, 6, 5.5f}, coat, {.dome = 0.9f});
    // The sway shrinks from 0.6 to 0.3 to 0 towards the head, so the mane swings at its loose end
    // and stays fixed where it meets the head.
    p.Chain({c + V2{sway * 0.6f, 4}, c + V2{sway * 0.3f, 16}, c + V2{0, 30}}, {2, 3.2f, 2.5f}, Ramps::Rad,
            {.dome = 0.8f, .bias = 0.25f});
    p.Ellipse(c + V2{0, 40}, 5.5f, 7.5f, coat, {.dome = 0.9f, .bias = 0.05f});
    p.Ellipse(c + V2{0, 47}, 4, 3.5f, Ramps::Sand, {.dome = 0.8f});
    p.Polygon({c + V2{-5.5f, 33}, c + V2{-2.5f, 34}, c + V2{-5, 29}}, coat, {}, 1.0f);
    p.Polygon({c + V2{5.5f, 33}, c + V2{2.5f, 34}, c + V2{5, 29}}, coat, {}, 1.0f);
    Pixel(p, c + V2{-4, 42}, Palette::Blood);
    Pixel(p, c + V2{3.5f, 42}, Palette::Blood);
    // The ivory horn with its spiral, in a haze of radiation.
    p.Capsule(c + V2{0, 48}, c + V2{0, 61}, 5.5f, 3.5f, Ramps::Rad,
              {.edge = false, .flatTone = 2, .dither = true});
    // The horn follows its haze, which would otherwise cover it. Its tip is at y = 127, the last
    // row of the 128-pixel frame, so a longer horn needs a taller frame.
    p.Capsule(c + V2{0, 46}, c + V2{0, 63}, 2.6f, 0.6f, Ramps::Cloth, {.dome = 0.7f, .bias = 0.2f});
    for (float y = 49; y < 61; y += 3) {
        Pixel(p, c + V2{-1, y}, Palette::DuneShadow);
        Pixel(p, c + V2{0, y + 1}, Palette::Dune);
    }
}

// ---------------------------------------------------------------------------------------
// The ambulance, driving left.

enum class AmbulanceLook { Plain, DriveBy, Burning };

// The radius should be no more than half the shorter side, or the corner centres cross over and
// the outline folds on itself.
std::vector<V2> RoundedRect(float left, float top, float right, float bottom, float radius) {
    std::vector<V2> points;
    const V2 corners[4] = {{right - radius, top + radius},
                           {right - radius, bottom - radius},
                           {left + radius, bottom - radius},
                           {left + radius, top + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 4; ++i) {
            // Each corner sweeps a quarter turn in five points, 20 in all. The angle starts
            // straight up at the top-right corner and goes clockwise on screen, so the order of
            // `corners` has to match or the outline crosses itself.
            const float a = -kPi / 2 + (c + i / 4.0f) * kPi / 2;
            points.push_back(corners[c] + V2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return points;
}

void DrawFlame(Painter& p, V2 base, float length, float width, int seed) {
    // A tongue of fire blown back to the right: layered blobs from red-brown to pale yellow.
    const float wobble = Grain(seed, 7) * 2;
    // The three layers use one ramp with rising bias. The large dark one sits furthest downwind at
    // 0.45 of the length, the small bright one at 0.15, so the hottest part stays near the base.
    // Three seeds in a row are used, which is why callers space theirs by 3.
    p.Blob(base + V2{length * 0.45f, wobble}, width, 0.35f, seed, Ramps::Fire,
           {.dome = 0.6f, .bias = -0.25f});
    p.Blob(base + V2{length * 0.3f, wobble * 0.5f}, width * 0.7f, 0.3f, seed + 1, Ramps::Fire,
           {.dome = 0.5f, .bias = 0.1f, .edge = false});
    p.Blob(base + V2{length * 0.15f, 0}, width * 0.4f, 0.25f, seed + 2, Ramps::Fire,
           {.dome = 0.3f, .bias = 0.4f, .edge = false});
}

// The van is painted from the ground up on fixed coordinates, with its body from (6, 8) to (122,
// 57). The frame number affects details such as the wheels, siren, streaks and flames, while the
// body stays still.
void DrawAmbulance(Painter& p, AmbulanceLook look, int frame) {
    const bool burning = look == AmbulanceLook::Burning;
    // Wheels peeking out at the sides.
    for (float x : {24.0f, 100.0f}) {
        for (float y : {7.5f, 56.5f}) {
            // The wheels are painted before the body, which starts at y = 8, so about 3.5 pixels
            // of each stick out at the sides.
            p.Ellipse({x, y}, 6.5f, 3, Ramps::Dark, {.dome = 0.6f});
            // The speck jumps 3 pixels between even and odd frames, which reads as a turning
            // wheel.
            Pixel(p, {x - 3 + (frame % 2) * 3.0f, y}, Palette::Umber);
        }
    }
    const Ramp paint = burning ? Ramps::GreyDeep : Ramps::Cloth;
    p.Polygon(RoundedRect(6, 8, 122, 57, 6), paint, {.dome = 0.9f, .bias = burning ? -0.1f : 0.1f}, 5.0f);
    if (burning) {
        // Soot and blistered paint.
        for (int k = 0; k < 6; ++k) {
            // The soot patches step 14 pixels along the roof and cycle through three heights: 20,
            // 32 and 44.
            p.Blob({40.0f + k * 14, 20.0f + (k % 3) * 12}, 5 + (k % 2) * 2.0f, 0.4f, k, Ramps::Black,
                   {.edge = false, .flatTone = 1});
        }
    }
    // Hood, windscreen and headlights at the front (left).
    p.Polygon(RoundedRect(6, 11, 22, 54, 5), paint, {.dome = 0.7f, .bias = -0.15f}, 3.0f);
    p.Polygon({{22, 12}, {29, 10}, {29, 55}, {22, 53}}, Ramps::Slate, {.dome = 0.5f, .bias = 0.1f}, 2.0f);
    p.Line({24, 16}, {27, 13}, Palette::Haze);
    p.Ellipse({7.5f, 15}, 1.8f, 2.5f, Ramps::Cloth, {.edge = false, .flatTone = 3});
    p.Ellipse({7.5f, 50}, 1.8f, 2.5f, Ramps::Cloth, {.edge = false, .flatTone = 3});
    // Red stripes down both flanks and the big cross on the roof.
    const Ramp red = burning ? Ramps::Crimson : Ramps::Blood;
    p.Polygon({{30, 9}, {120, 9}, {120, 12}, {30, 12}}, red, {.edge = false, .flatTone = 1}, 0);
    p.Polygon({{30, 53}, {120, 53}, {120, 56}, {30, 56}}, red, {.edge = false, .flatTone = 1}, 0);
    const V2 cross{76, 32.5f};
    p.Polygon({cross + V2{-5, -15}, cross + V2{5, -15}, cross + V2{5, 15}, cross + V2{-5, 15}}, red,
              {.edgeColour = Palette::BloodDark, .flatTone = burning ? 0 : 1}, 0);
    p.Polygon({cross + V2{-15, -5}, cross + V2{15, -5}, cross + V2{15, 5}, cross + V2{-15, 5}}, red,
              {.edgeColour = Palette::BloodDark, .flatTone = burning ? 0 : 1}, 0);
    // Rear doors.
    p.Line({113, 13}, {113, 52}, burning ? Palette::Night : Palette::Dune);
    p.Line({114, 32}, {121, 32}, burning ? Palette::Night : Palette::Dune);
    // Siren bar: red and blue halves lit in turn.
    const bool redLit = frame % 2 == 0;
    // The two halves swap the lightest tone and tone 1 on every frame, red being lit on the even
    // ones.
    p.Polygon({{33, 17}, {38, 17}, {38, 32}, {33, 32}}, red, {.flatTone = redLit ? 3 : 1}, 0);
    p.Polygon({{33, 33}, {38, 33}, {38, 48}, {33, 48}}, Ramps::Steel, {.flatTone = redLit ? 1 : 3}, 0);
    if (redLit || look == AmbulanceLook::DriveBy) {
        Pixel(p, {35, redLit ? 20.0f : 45.0f}, Palette::White);
    }
    if (look == AmbulanceLook::DriveBy) {
        // Side door slid open with a medic leaning out, syringe gun pointed at the road.
        p.Polygon({{58, 8}, {84, 8}, {84, 14}, {58, 14}}, Ramps::Dark, {.edge = false, .flatTone = 0}, 0);
        p.Capsule({71, 10}, {66, 1}, 2.2f, 1.8f, Ramps::Cloth, {.dome = 0.9f});
        p.Capsule({66, 1}, {61, 1}, 1.6f, 1.2f, Ramps::Steel, {.dome = 0.9f});
        p.Circle({72, 7}, 3.6f, Ramps::Cloth, {.dome = 0.9f, .edgeColour = Palette::Ink});
        p.Polygon({{71.5f, 5}, {72.5f, 5}, {72.5f, 9}, {71.5f, 9}}, Ramps::Blood,
                  {.edge = false, .flatTone = 1}, 0);
        p.Polygon({{70, 6.5f}, {74, 6.5f}, {74, 7.5f}, {70, 7.5f}}, Ramps::Blood,
                  {.edge = false, .flatTone = 1}, 0);
        // Speed streaks behind.
        for (int i = 0; i < 3; ++i) {
            // Three streaks, 14 apart, drop by 3 pixels on odd frames, so they flicker.
            const float y = 18.0f + i * 14 + (frame % 2) * 3;
            p.Line({123, y}, {127, y}, Palette::Haze);
        }
    }
    if (burning) {
        // Flames over the roof, blown back past the rear, with a wing of fire on each flank.
        const int seed = frame * 11;
        // Flames come after the rest of the van so that they lie over it. Seeds within a frame are
        // 3 apart because DrawFlame uses three each, and the frame number changes them all.
        DrawFlame(p, {44, 20}, 40, 9, seed);
        DrawFlame(p, {60, 42}, 44, 9, seed + 3);
        DrawFlame(p, {96, 32}, 56, 12, seed + 6);
        DrawFlame(p, {118, 30}, 50, 10, seed + 9);
        for (int side = -1; side <= 1; side += 2) {
            const float y = 32 + side * 26.0f;
            // The two wings mirror each other about y = 32, the middle of the frame. The odd
            // frames push one corner a pixel outward, so the edge flickers.
            p.Polygon({{50, 32 + side * 20.0f},
                       {90, y + side * 4.0f},
                       {130, y + side * (2.0f + frame % 2)},
                       {150, y - side * 2.0f},
                       {110, 32 + side * 18.0f}},
                      Ramps::Fire, {.dome = 0.6f, .bias = -0.1f}, 3.0f);
        }
        for (int i = 0; i < 10; ++i) {
            const V2 spark{110 + std::abs(Grain(seed + i, 3)) * 55, 32 + Grain(seed + i, 4) * 26};
            Pixel(p, spark, i % 2 ? Palette::Ember : Palette::Bleached);
        }
    }
}

AnimationArt Ambulance(const std::string& name, AmbulanceLook look) {
    // The anchor is the frame's middle, so position + anchor (where the trail is placed)
    // is the frame's bottom-right: the rear corner of the van.
    constexpr IntPoint anchor{64, 32};
    // The wings of fire reach x = 150, past the 128 columns of the other looks, so this frame gets
    // 40 more on the right. The anchor is the same for all looks, so the van itself does not
    // shift.
    const int width = look == AmbulanceLook::Burning ? 168 : 128;
    // Follows the body painted by DrawAmbulance, from (6, 8) to (122, 57), hence 116 by 49. The
    // two have to be changed together.
    const IntRect body = BoxAroundArt(anchor, 6, 8, 116, 49);
    // Flames burn whoever's top-left corner lies in the fire: the van and its trail, grown up
    // and left by a person's size.
    const IntRect flames = look == AmbulanceLook::Burning ? IntRect{-122, -78, 226, 108} : IntRect{};
    AnimationArt animation{name, true, {}};
    for (int i = 0; i < 4; ++i) {
        Painter painter(width, 64);
        DrawAmbulance(painter, look, i);
        painter.Finish();
        FrameArt frame = Frame(painter, 0.06f, anchor, body, flames);
        // The siren event sits on the first frame alone, so it comes once in each pass of four
        // frames, or 0.24 seconds.
        frame.event = i == 0 ? "siren" : "none";
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// ---------------------------------------------------------------------------------------
// The sniper's beams. Drawn with their anchor on the sniper's middle, so they include the
// laser rifle at the sniper's hand (6 px right of and 10 px ahead of the middle).

constexpr int kLaserReach = 480;

// Stacks three capsules, each narrower and lighter than the one before. The outer halo is dithered
// in every case, while `dither` breaks up the inner two for the part of the beam that fades out.
void DrawBeamSegment(Painter& p, V2 from, V2 to, float core, bool dither) {
    p.Capsule(from, to, core + 3.5f, core + 3.5f, Ramps::Grey,
              {.edge = false, .flatTone = 1, .dither = true});
    p.Capsule(from, to, core + 1.8f, core + 1.8f, Ramps::Grey,
              {.edge = false, .flatTone = 2, .dither = dither});
    p.Capsule(from, to, core, core, Ramps::Grey, {.edge = false, .flatTone = 3, .dither = dither});
}

AnimationArt Laser() {
    // The frame is twice the reach in width with the anchor halfway along, so the beam runs right
    // from there and most of the left half stays blank. The row is 6 below the anchor, in line
    // with the rifle.
    constexpr IntPoint anchor{kLaserReach, 16};
    constexpr float row = 22;
    AnimationArt animation{"Laser", true, {}};
    for (int i = 0; i < 4; ++i) {
        Painter p(2 * kLaserReach, 32);
        // The core flickers through 1.0, 1.7, 1.5 and 1.7 over the four frames.
        const float core = 1.0f + (i % 2) * 0.7f + (i == 2 ? 0.5f : 0.0f);
        const float muzzle = anchor.x + 52;
        DrawBeamSegment(p, {muzzle, row}, {2.0f * kLaserReach - 60, row}, core, false);
        // The last stretch, from x = 900 to 954, is thinner and dithered, so the beam thins out
        // instead of stopping hard.
        DrawBeamSegment(p, {2.0f * kLaserReach - 60, row}, {2.0f * kLaserReach - 6, row}, core * 0.6f, true);
        // Bright pulses running out along the beam.
        for (float x = muzzle + 20 + i * 12; x < 2 * kLaserReach - 20; x += 48) {
            // Pulses are 48 apart and move 12 per frame. Four frames add up to exactly one gap, so
            // the cycle closes without a jump; a change to the frame count or to either step must
            // keep that sum.
            p.Ellipse({x, row}, 4, core + 2.5f, Ramps::Grey, {.edge = false, .flatTone = 3});
        }
        // The laser rifle: stock at the shoulder, scope, energy cell, barrel.
        p.Capsule({anchor.x - 2.0f, row}, {anchor.x + 34.0f, row}, 3.2f, 2.8f, Ramps::GreyDeep,
                  {.dome = 0.8f});
        p.Capsule({anchor.x + 30.0f, row}, {muzzle - 1, row}, 1.8f, 1.6f, Ramps::Grey, {.dome = 0.8f});
        p.Capsule({anchor.x + 14.0f, row - 3.5f}, {anchor.x + 28.0f, row - 3.5f}, 1.5f, 1.5f, Ramps::Grey,
                  {.dome = 0.8f});
        p.Capsule({anchor.x + 8.0f, row}, {anchor.x + 14.0f, row}, 1.4f, 1.4f, Ramps::Grey,
                  {.edge = false, .flatTone = 3});
        // Beam and rifle are complete here. The muzzle flare is added afterwards, so it covers the
        // outline instead of getting one.
        p.Finish();
        // The muzzle flare over the outline.
        p.Circle({muzzle + 1, row}, 4.5f + (i % 2), Ramps::Grey, {.edge = false, .flatTone = 2});
        p.Circle({muzzle + 1, row}, 2.5f + (i % 2), Ramps::Grey, {.edge = false, .flatTone = 3});
        // The game's probes fly as far as the anchor is from the frame's corner.
        animation.frames.push_back(Frame(p, 0.05f, anchor, {}));
    }
    return animation;
}

// The same scheme as Laser turned upright: the beam climbs from y = 444 towards the top of the
// frame, and its column is 6 to the right of the anchor.
AnimationArt BigBlast() {
    constexpr int width = 96, height = 512;
    constexpr IntPoint anchor{48, 490};
    constexpr float column = 54;
    AnimationArt animation{"BigBlast", true, {}};
    for (int i = 0; i < 4; ++i) {
        Painter p(width, height);
        const float muzzle = anchor.y - 46;
        // A quarter turn per frame gives half-widths of 13, 15, 13 and 11, one full throb for each
        // cycle.
        const float half = 13 + 2 * std::sin(i * kPi / 2);
        // Four nested capsules go from the darkest tone to the lightest. Each ends 2 pixels lower
        // than the one under it, so the darker layers show round the tip.
        p.Capsule({column, muzzle}, {column, 8}, half + 6, half + 4, Ramps::Grey,
                  {.edge = false, .flatTone = 0, .dither = true});
        p.Capsule({column, muzzle}, {column, 10}, half + 2, half, Ramps::Grey,
                  {.edge = false, .flatTone = 1});
        p.Capsule({column, muzzle}, {column, 12}, half * 0.6f, half * 0.5f, Ramps::Grey,
                  {.edge = false, .flatTone = 2});
        p.Capsule({column, muzzle}, {column, 14}, half * 0.3f, half * 0.25f, Ramps::Grey,
                  {.edge = false, .flatTone = 3});
        // Energy pulses climbing the beam.
        for (float y = muzzle - 30 - i * 12; y > 30; y -= 48) {
            // As in Laser, the pulses climb 12 per frame with gaps of 48, so four frames close the
            // cycle.
            p.Ellipse({column, y}, half * 0.75f, 9, Ramps::Grey, {.edge = false, .flatTone = 3});
        }
        // Heavy rifle.
        p.Capsule({column, anchor.y + 12.0f}, {column, anchor.y - 30.0f}, 4.5f, 4, Ramps::GreyDeep,
                  {.dome = 0.8f});
        p.Capsule({column, anchor.y - 26.0f}, {column, muzzle + 2}, 2.6f, 2.4f, Ramps::Grey, {.dome = 0.8f});
        p.Capsule({column - 4.5f, anchor.y - 4.0f}, {column - 4.5f, anchor.y - 20.0f}, 1.6f, 1.6f,
                  Ramps::Grey, {.dome = 0.8f});
        p.Finish();
        // Muzzle blast.
        p.Blob({column, muzzle - 4}, 13 + (i % 2) * 3, 0.3f, i, Ramps::Grey, {.edge = false, .flatTone = 2});
        // The seed is 5 higher than that of the larger blob, so the two outlines differ.
        p.Blob({column, muzzle - 4}, 8 + (i % 2) * 2, 0.3f, i + 5, Ramps::Grey,
               {.edge = false, .flatTone = 3});
        animation.frames.push_back(Frame(p, 0.05f, anchor, {}));
    }
    return animation;
}

// ---------------------------------------------------------------------------------------
// Nuke blasts: the small one is greyscale (tinted by tier), the big one in full colour.

AnimationArt MiniNuke() {
    constexpr int size = 160;
    constexpr IntPoint anchor{80, 80};
    const V2 c{80, 80};
    // One fire radius for each frame: it grows to 60 at index 5, then shrinks. The loop count and
    // this table have to stay the same length.
    constexpr float fire[10] = {20, 34, 44, 52, 58, 60, 58, 54, 50, 46};
    AnimationArt animation{"MiniNuke", false, {}};
    for (int i = 0; i < 10; ++i) {
        Painter p(size, size);
        const float r = fire[i];
        const bool fading = i >= 8;
        // The shock ring runs ahead of the fire: 45 on frame 1, 58 on frame 2, 69 on frame 3. From
        // frame 4 on it is held at 76, which keeps it inside the 80 pixels between centre and
        // edge.
        const float ring = std::min(76.0f, r + 8 + i * 3.0f);
        if (i >= 1) {
            Ring(p, c, ring, i < 6 ? 3.0f : 2.0f, Ramps::Grey,
                 {.edge = false, .flatTone = i < 5 ? 3 : 1, .dither = i >= 6});
        }
        if (i == 0) {
            p.Circle(c, r + 8, Ramps::Grey, {.edge = false, .flatTone = 2, .dither = true});
            p.Circle(c, r, Ramps::Grey, {.edge = false, .flatTone = 3});
        } else if (i < 5) {
            p.Blob(c, r, 0.16f, i, Ramps::Grey, {.dome = 0.8f, .bias = 0.35f});
            p.Blob(c, r * 0.6f, 0.2f, i + 20, Ramps::Grey, {.dome = 0.5f, .bias = 0.6f, .edge = false});
        } else {
            // Smoke rolling outward, the core cooling.
            for (int k = 0; k < 7; ++k) {
                const float a = k * 2 * kPi / 7 + i * 0.1f;
                // Seven puffs per frame, with seeds that never repeat because i is multiplied by
                // 7. Centres at 0.55 r and radii of 0.42 r bring their nominal reach to 0.97 r, so
                // the cloud keeps to the fire's size.
                p.Blob(c + V2{std::cos(a), std::sin(a)} * (r * 0.55f), r * 0.42f, 0.25f, k + i * 7,
                       Ramps::GreyDeep, {.dome = 0.9f, .bias = 0.25f, .dither = fading});
            }
            // The bias falls from 0.2 on frame 5 to -0.2 on frame 9, which darkens the core as it
            // cools.
            p.Blob(c, r * 0.5f, 0.2f, i + 40, Ramps::Grey,
                   {.dome = 0.8f, .bias = 0.2f - (i - 5) * 0.1f, .dither = fading});
        }
        // The hit box follows the fire and not the ring: 40 pixels square on frame 0, 120 at the
        // peak, 92 at the end.
        const int side = static_cast<int>(std::min(150.0f, 2 * r));
        FrameArt frame = Frame(p, 0.1f, anchor, CentredBox(anchor, c, side, side));
        frame.event = i == 0 ? "blast" : "none";
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// Follows the steps of MiniNuke at a larger scale: a flash on frame 0, a fireball on frames 1 to
// 5, then smoke until frame 11. At 0.1 seconds a frame it lasts 1.2 seconds.
AnimationArt Boom() {
    constexpr int size = 256;
    constexpr IntPoint anchor{128, 128};
    const V2 c{128, 128};
    constexpr float fire[12] = {30, 52, 70, 84, 94, 100, 100, 98, 94, 90, 86, 80};
    AnimationArt animation{"Boom", false, {}};
    for (int i = 0; i < 12; ++i) {
        Painter p(size, size);
        const float r = fire[i];
        const bool fading = i >= 10;
        // Reaches the limit of 124 on frame 5, where it would be 130. With the centre at 128, a
        // band 5 thick still fits the frame.
        const float ring = std::min(124.0f, r + 10 + i * 4.0f);
        if (i >= 1) {
            Ring(p, c, ring, i < 7 ? 5.0f : 3.0f, Ramps::Rad,
                 {.dome = 0.6f, .bias = -0.1f, .dither = i >= 8});
        }
        if (i == 0) {
            p.Circle(c, r + 12, Ramps::Rad, {.edge = false, .flatTone = 2, .dither = true});
            p.Circle(c, r, Ramps::Cloth, {.edge = false, .flatTone = 3});
        } else if (i < 6) {
            p.Blob(c, r, 0.14f, i, Ramps::Fire, {.dome = 0.8f, .bias = 0.1f});
            p.Blob(c, r * 0.62f, 0.18f, i + 20, Ramps::Fire, {.dome = 0.5f, .bias = 0.45f, .edge = false});
            // The layers add 20 and 30 to the seed, so their outlines do not repeat the outer one
            // at a smaller size.
            p.Blob(c, r * 0.3f, 0.2f, i + 30, Ramps::Cloth, {.dome = 0.3f, .bias = 0.5f, .edge = false});
        } else {
            // Seen from above the mushroom cloud spreads as a ring of smoke round a glowing stem.
            for (int k = 0; k < 9; ++k) {
                const float a = k * 2 * kPi / 9 + i * 0.08f;
                // Nine puffs centred at 0.6 r with a radius of 0.4 r give the cloud a nominal
                // reach of r, and the multiple of 9 keeps seeds distinct between frames.
                p.Blob(c + V2{std::cos(a), std::sin(a)} * (r * 0.6f), r * 0.4f, 0.25f, k + i * 9, Ramps::Dark,
                       {.dome = 0.9f, .bias = 0.35f, .grain = 0.1f, .dither = fading});
            }
            p.Blob(c, r * 0.45f, 0.2f, i + 50, Ramps::Fire,
                   {.dome = 0.8f, .bias = 0.3f - (i - 6) * 0.12f, .dither = fading});
        }
        for (int k = 0; k < 14 && i >= 1 && i < 9; ++k) {
            // Steps of 2.4 radians are close to the golden angle, so 14 embers spread round the
            // fire without lining up in spokes. They start at least 6 pixels outside it.
            const float a = k * 2.4f + i * 0.2f;
            const float d = r + 6 + std::abs(Grain(k, i)) * 18;
            Pixel(p, c + V2{std::cos(a), std::sin(a)} * d, k % 2 ? Palette::Ember : Palette::RadGlow);
        }
        // Twice the fire radius again, so the box grows from 60 to 200 pixels and falls back to
        // 160 as the cloud thins.
        const int side = static_cast<int>(std::min(230.0f, 2 * r));
        FrameArt frame = Frame(p, 0.1f, anchor, CentredBox(anchor, c, side, side));
        frame.event = i == 0 ? "blast" : "none";
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// ---------------------------------------------------------------------------------------
// Jane's mortar. The game draws it at the target's top-left, so its anchor is chosen to put
// the frame's middle on the middle of a person standing there.

AnimationArt MortarShot() {
    constexpr int size = 96;
    // Works out at (16, 24). Placed on the target's top-left, it puts the frame's middle 32 pixels
    // to the right and 24 down.
    constexpr IntPoint anchor{size / 2 - 32, size / 2 - 24};
    const V2 c{48, 48};
    constexpr int frames = 10;
    AnimationArt animation{"MortarShot", false, {}};
    for (int i = 0; i < frames; ++i) {
        Painter p(size, size);
        // Dividing by one less than the frame count makes t reach exactly 1 on the last frame,
        // when the ring has closed from 24 to 16.
        const float t = float(i) / (frames - 1);
        // The shell's shadow, growing as it comes down.
        p.Ellipse(c, 3 + 10 * t, 2.5f + 8 * t, Ramps::Dark, {.edge = false, .flatTone = 1, .dither = true});
        // A blinking target ring with four ticks, closing in.
        const float radius = 24 - 8 * t;
        const bool bright = i % 2 == 0;
        for (int dash = 0; dash < 12; ++dash) {
            // Dashes start every 30 degrees and cover 18, which leaves gaps of 12.
            const float a0 = dash * 2 * kPi / 12, a1 = a0 + 2 * kPi / 20;
            p.Capsule(c + V2{std::cos(a0), std::sin(a0)} * radius,
                      c + V2{std::cos(a1), std::sin(a1)} * radius, 1.1f, 1.1f, Ramps::Blood,
                      {.edge = false, .flatTone = bright ? 3 : 1});
        }
        for (int k = 0; k < 4; ++k) {
            const V2 d = V2{1, 0}.Rotated(k * kPi / 2);
            p.Capsule(c + d * (radius + 4), c + d * (radius - 4), 1.0f, 1.0f, Ramps::Blood,
                      {.edge = false, .flatTone = bright ? 3 : 2});
        }
        // The shell comes into view in the last second, nose first, out of the sky.
        if (i >= 5) {
            // Goes from 0 on frame 5 to 1 on frame 9, so the shell arrives at the centre, at its
            // full radius of 8, on the frame that carries the impact event.
            const float fall = (i - 5) / 4.0f;
            const V2 at = Lerp(c + V2{-14, -20}, c, fall);
            const float r = 2.5f + 5.5f * fall;
            // The trail points back up the path the shell came along and shrinks to half its
            // length by the time it lands.
            p.Capsule(at + V2{-6, -9} * (1 - fall * 0.5f), at, r * 0.4f, r * 0.4f, Ramps::Grey,
                      {.edge = false, .flatTone = 3, .dither = true});
            p.Circle(at, r, Ramps::Steel, {.dome = 1.0f, .bias = 0.1f, .edgeColour = Palette::Ink});
            Ring(p, at, r * 0.6f, std::max(1.0f, r * 0.3f), Ramps::Rad, {.edge = false, .flatTone = 2});
            p.Circle(at, r * 0.25f, Ramps::Steel, {.edge = false, .flatTone = 3});
        }
        p.Finish();
        // The hit box is the 20 x 20 the game gives the shell, 30 x 30 in its last half second.
        const int box = i >= 8 ? 30 : 20;
        FrameArt frame = Frame(p, 0.2f, anchor, CentredBox(anchor, c, box, box));
        // The impact belongs to the last frame, after nine frames of 0.2 seconds, so changing the
        // timing moves the hit as well.
        frame.event = i == frames - 1 ? "impact" : "none";
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// Three wedges round a hub, the first pointing up. Each has seven points: an inner one at 0.3 of
// the radius, five along the outer arc, and an inner one again. The hub ends at 0.18, so a gap
// shows between it and the wedges.
void Trefoil(Painter& p, V2 c, float radius, const Ramp& ramp, int tone) {
    for (int k = 0; k < 3; ++k) {
        const float a = -kPi / 2 + k * 2 * kPi / 3;
        std::vector<V2> wedge{c + V2{std::cos(a - 0.5f), std::sin(a - 0.5f)} * (radius * 0.3f)};
        for (int s = 0; s <= 4; ++s) {
            const float b = a - 0.5f + s * 0.25f;
            wedge.push_back(c + V2{std::cos(b), std::sin(b)} * radius);
        }
        wedge.push_back(c + V2{std::cos(a + 0.5f), std::sin(a + 0.5f)} * (radius * 0.3f));
        p.Polygon(wedge, ramp, {.edge = false, .flatTone = tone}, 0);
    }
    p.Circle(c, radius * 0.18f, ramp, {.edge = false, .flatTone = tone});
}

AnimationArt Radiation() {
    constexpr int size = 128;
    constexpr IntPoint anchor{size / 2 - 32, size / 2 - 24};
    const V2 c{64, 64};
    // Radius and duration are paired by frame. The cloud grows for three frames, holds 48 for six
    // long ones and shrinks over the last three, 3.75 seconds in all.
    constexpr float radius[12] = {22, 34, 44, 48, 48, 48, 48, 48, 48, 46, 42, 36};
    constexpr float seconds[12] = {0.15f, 0.15f, 0.15f, 0.45f, 0.45f, 0.45f,
                                   0.45f, 0.45f, 0.45f, 0.2f,  0.2f,  0.2f};
    AnimationArt animation{"Radiation", false, {}};
    for (int i = 0; i < 12; ++i) {
        Painter p(size, size);
        const float r = radius[i];
        const bool fading = i >= 9;
        const float swirl = i * 0.35f;
        p.Blob(c, r + 8, 0.12f, i, Ramps::Grey, {.edge = false, .flatTone = 0, .dither = true});
        for (int k = 0; k < 6; ++k) {
            const float a = k * kPi / 3 + swirl;
            // Puffs turn 0.35 radians with each frame. When the cloud fades, just the even ones
            // are dithered, so it breaks up unevenly.
            p.Blob(c + V2{std::cos(a), std::sin(a)} * (r * 0.45f), r * 0.5f, 0.2f, k + i * 6, Ramps::Grey,
                   {.dome = 0.8f, .bias = 0.1f, .dither = fading && k % 2 == 0});
        }
        p.Blob(c, r * 0.55f, 0.15f, i + 70, Ramps::Grey,
               {.dome = 0.6f, .bias = 0.4f, .edge = false, .dither = fading});
        // The sign shows while the cloud is at full size and on the first fading frame.
        if (i >= 3 && i <= 9) {
            Trefoil(p, c, r * 0.38f, Ramps::Grey, 0);
        }
        for (int k = 0; k < 16; ++k) {
            const float a = k * 2.39996f + swirl * 1.5f;
            // The grain depends on k alone, so a speck keeps its share of the radius from frame to
            // frame and circles with the swirl instead of jumping about.
            const float d = r * (0.3f + 0.8f * std::abs(Grain(k, 5)));
            Pixel(p, c + V2{std::cos(a), std::sin(a)} * d, Palette::White);
        }
        // The box is a little smaller than the cloud: a radius of 22 gives 39 and 48 gives 86.
        const int side = static_cast<int>(std::min(88.0f, 1.8f * r));
        FrameArt frame = Frame(p, seconds[i], anchor, CentredBox(anchor, c, side, side));
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

}  // namespace

AnimationFile RadicornAnimations() {
    // The stampede is placed at the target's left edge, so the anchor puts the unicorn's middle
    // 32 px to its right: down the middle of a person standing there.
    constexpr IntPoint anchor{40 - 32, 64};
    AnimationArt run{"Radicorn", true, {}};
    for (int i = 0; i < 4; ++i) {
        Painter painter(80, 128);
        // Phases are 0, 0.25, 0.5 and 0.75. A phase of 1 would repeat the first pose and make the
        // gallop stutter.
        DrawRadicorn(painter, i / 4.0f);
        painter.Finish();
        // The hit box covers x from 26 to 54, centred on the body's middle at 40, and nearly the
        // full height, horn and tail included.
        FrameArt frame = Frame(painter, 0.08f, anchor, BoxAroundArt(anchor, 26, 4, 28, 122));
        frame.event = i == 0 ? "gallop" : "none";
        run.frames.push_back(std::move(frame));
    }
    return {"RADicorn.xml", "anim/Radicorn.png", {run}};
}

// Each entry pairs an animation name with a look; the three share the frame count, the timing and
// the siren event.
AnimationFile AmbulanceAnimations() {
    return {"Medic_Active.xml",
            "anim/Ambulance.png",
            {Ambulance("Hit_Run", AmbulanceLook::Plain), Ambulance("Driveby", AmbulanceLook::DriveBy),
             Ambulance("PhoenixDown", AmbulanceLook::Burning)}};
}

AnimationFile LaserAnimations() {
    return {"Sniper_Active.xml", "anim/Beams.png", {Laser(), BigBlast()}};
}

AnimationFile NukeAnimations() {
    return {"Cyborg_Active.xml", "anim/Nuke.png", {MiniNuke(), Boom()}};
}

AnimationFile MortarAnimations() {
    return {"Jane_Active.xml", "anim/Mortar.png", {MortarShot(), Radiation()}};
}

// Computes each pixel from its distance and angle to the centre instead of using a Painter, then
// scatters debris on top.
Image Whirlwind() {
    constexpr int size = 256;
    Image image(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Leaves a 4-pixel margin at the rim and a clear spot in the eye.
            if (r > 124 || r < 6) {
                continue;
            }
            // Five thin wind streaks winding into the eye, and a fainter set between them;
            // fading at the rim and clear in the eye.
            const float angle = std::atan2(dy, dx);
            // Adding an amount that grows with r bends the five arms into spirals. The factor 5
            // must stay a whole number, because the angle jumps from pi to -pi on one side and the
            // cosine would show a seam there.
            const float twist = r * 0.085f;
            // The cosine is moved into the range 0 to 1 and raised to a power, which narrows the
            // peaks to thin streaks. The fainter set uses a higher power and tops out at 0.6, so
            // without grain it stays below the 0.75 needed for white.
            const float streak = std::pow((1 + std::cos(5 * angle + twist)) / 2, 3.0f);
            const float faint = std::pow((1 + std::cos(5 * angle + twist + 2.2f)) / 2, 6.0f) * 0.6f;
            // Full strength lies between r = 22 and r = 79. At r = 14 the second factor is 0.5, so
            // streaks thin out towards the eye as they do towards the rim.
            const float fade = std::min(1.0f, (124 - r) / 45) * std::min(1.0f, (r - 6) / 16);
            // Halving the coordinates gives each 2 x 2 block one grain value, so the noise is as
            // coarse as doubled pixels.
            const float density = std::max(streak, faint) * fade + 0.1f * Grain(x / 2, y / 2);
            Palette::Rgba colour = Palette::Transparent;
            if (density > 0.75f) {
                colour = Palette::White;
            } else if (density > 0.55f) {
                colour = Palette::Haze;
            } else if (density > 0.38f) {
                colour = Palette::Bleached;
            } else if (density > 0.24f && ((x + y) & 1) == 0) {
                // The weakest band fills every other pixel, which gives a softer edge: a density
                // of 0.3 is sand on even pixels and clear on odd ones.
                colour = Palette::Sand;
            }
            image.Set(x, y, colour);
        }
    }
    // Grit and spent casings caught in the wind.
    for (int k = 0; k < 90; ++k) {
        // The golden angle spreads the 90 specks evenly round the circle without visible arms.
        const float a = k * 2.39996f;
        const float r = 20 + std::abs(Grain(k, 9)) * 96;
        const int x = static_cast<int>(c + std::cos(a) * r), y = static_cast<int>(c + std::sin(a) * r);
        // Every third speck is a casing two pixels wide, which is why x + 1 has to be on the image
        // too. With grain between -1 and 1, r ends at 116 and x + 1 at 245.
        if (k % 3 == 0) {
            image.Set(x, y, Palette::Ember);
            image.Set(x + 1, y, Palette::Saddle);
        } else {
            image.Set(x, y, Palette::Timber);
        }
    }
    return image;
}

Image Missile() {
    Painter p(32, 64);
    // Fins, body, warhead and nozzle, nose up.
    for (int side = -1; side <= 1; side += 2) {
        // The fins mirror each other about x = 16. They come before the body, whose half-width of
        // about 6 covers their inner edges at 3 from the middle.
        p.Polygon({{16 + side * 3.0f, 40},
                   {16 + side * 12.0f, 54},
                   {16 + side * 12.0f, 60},
                   {16 + side * 3.0f, 56}},
                  Ramps::Rust, {.dome = 0.7f}, 2.0f);
    }
    p.Capsule({16, 12}, {16, 56}, 6, 5.5f, Ramps::Chrome, {.dome = 0.9f});
    p.Polygon({{10, 24}, {22, 24}, {22, 29}, {10, 29}}, Ramps::Rad, {.dome = 0.4f, .bias = 0.1f}, 1.0f);
    // Widens from 1.5 at the tip to 6, the body's own radius, so the warhead runs into the body
    // without a step.
    p.Capsule({16, 4}, {16, 14}, 1.5f, 6, Ramps::Blood, {.dome = 0.9f, .bias = 0.1f});
    p.Polygon({{12, 57}, {20, 57}, {19, 62}, {13, 62}}, Ramps::Dark, {.dome = 0.6f}, 1.5f);
    p.Polygon({{16, 40}, {16, 58}}, Ramps::Rust, {}, 0);
    // A narrow strip down the middle stands for the fin that faces the viewer, so it has to follow
    // the body.
    p.Capsule({16, 36}, {16, 58}, 1.2f, 1.2f, Ramps::Rust, {.dome = 0.7f});
    p.Finish();
    return p.Canvas();
}

// Returns the first plain frame as a single 128 x 64 picture, already finished. The medic's skill
// icon uses it, so changes to the van show there as well.
Image AmbulanceTopView() {
    Painter painter(128, 64);
    DrawAmbulance(painter, AmbulanceLook::Plain, 0);
    painter.Finish();
    return painter.Canvas();
}
