#include "sprites/Mutants.h"

#include <algorithm>
#include <cmath>

#include "sprites/Painter.h"

namespace {

constexpr float kPi = 3.14159265f;
// The mutants are always drawn multiplied by the enemies' dark red, so only their art's red
// channel shows: their ramps stay well clear of the darkest browns, or a mutant would vanish
// into the irradiated ground it lives on. Radzilla is not tinted: its hide is a slate blue
// the ground never has, with the radiation glowing along its spine.
constexpr Ramp kFur{{Palette::Timber, Palette::Saddle, Palette::DuneShadow, Palette::Dune}};
constexpr Ramp kChitin{{Palette::Night, Palette::RustDark, Palette::Rust, Palette::Clay}};
constexpr Ramp kScales{{Palette::Saddle, Palette::Scrub, Palette::Scrub, Palette::Sand}};
constexpr Ramp kHide{{Palette::Slate, Palette::Steel, Palette::Sky, Palette::Haze}};

void Pixel(Painter& p, V2 at, Palette::Rgba colour) {
    p.Dot(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), colour);
}

IntPoint ToInt(V2 v) {
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y))};
}

// A hit box over the middle of the body, as the game places it.
IntRect MiddleBox(IntPoint anchor, int width, int height) {
    return BoxAroundArt(anchor, anchor.x - width / 2, anchor.y - height / 2, width, height);
}

// The frame at walk phase 0 … 1, drawn by `draw`.
template <typename Draw>
AnimationArt Cycle(const std::string& name, int frames, float seconds, int width, int height, IntPoint anchor,
                   V2 weaponPoint, IntRect box, Draw draw) {
    AnimationArt animation{name, true, {}};
    for (int i = 0; i < frames; ++i) {
        Painter painter(width, height);
        draw(painter, float(i) / frames);
        painter.Finish();
        AddContactShadow(painter.Canvas(), {float(anchor.x), float(anchor.y)},
                         (std::min(width, height) / 2.0f - 1.5f) * 0.85f);
        FrameArt frame;
        frame.picture = painter.Canvas();
        frame.duration = seconds;
        frame.event = (i == 0 || i == frames / 2) ? "step" : "none";
        frame.anchor = anchor;
        frame.weaponPoint = ToInt(weaponPoint);
        frame.collision = box;
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// ---------------------------------------------------------------------------------------
// MUTt: a mangy mutant dog with glowing sores and eyes.

void DrawMutt(Painter& p, float phase, bool standing) {
    const float s = standing ? 0.0f : std::sin(phase * 2 * kPi);
    const float wag = std::sin(phase * 4 * kPi) * (standing ? 2.0f : 4.0f);
    const V2 c{32, 24};
    // Tail, then the legs (diagonal pairs step together), then body and head.
    p.Chain({c + V2{0, 10}, c + V2{wag * 0.5f, 16}, c + V2{wag, 21}}, {2.6f, 2.0f, 1.3f}, kFur,
            {.dome = 0.9f});
    const float pair = 4 * s;
    struct Leg {
        V2 hip, paw;
    };
    const Leg legs[4] = {{{-5, -6}, {-9, -10 + pair}},
                         {{5, -6}, {9, -10 - pair}},
                         {{-5, 8}, {-9, 14 - pair}},
                         {{5, 8}, {9, 14 + pair}}};
    for (const Leg& leg : legs) {
        p.Capsule(c + leg.hip, c + leg.paw, 3.0f, 2.0f, kFur, {.dome = 0.9f});
        p.Ellipse(c + leg.paw, 2.3f, 2.7f, kFur, {.dome = 0.8f, .bias = -0.15f});
    }
    p.Chain({c + V2{0, -8}, c + V2{0, -3}, c + V2{0, 9}}, {6.5f, 8, 6.5f}, kFur,
            {.dome = 0.85f, .grain = 0.12f});
    // Bald, sore patches and glowing radiation boils.
    p.Ellipse(c + V2{-2.5f, 5}, 3, 2.2f, Ramps::Skin, {.dome = 0.5f, .bias = -0.3f});
    p.Ellipse(c + V2{3, -2}, 2, 1.6f, Ramps::Skin, {.dome = 0.5f, .bias = -0.3f});
    Pixel(p, c + V2{3.5f, 3}, Palette::RadGlow);
    Pixel(p, c + V2{-3, 8}, Palette::RadGlow);
    Pixel(p, c + V2{2, 9}, Palette::Rad);
    // A ridge of bristling fur along the spine.
    for (int y = -6; y <= 9; y += 3) {
        Pixel(p, c + V2{0, float(y)}, Palette::Night);
        Pixel(p, c + V2{0.8f, y + 1.0f}, Palette::Umber);
    }
    // Head: ears laid back, a long snout with fangs, and glowing eyes.
    p.Polygon({c + V2{-2, -11}, c + V2{-6, -15}, c + V2{-8, -9}}, kFur, {.bias = -0.15f}, 1.5f);
    p.Polygon({c + V2{2, -11}, c + V2{6, -15}, c + V2{8, -9}}, kFur, {.bias = -0.15f}, 1.5f);
    p.Circle(c + V2{0, -14}, 5.5f, kFur, {.dome = 0.9f, .bias = 0.05f});
    p.Capsule(c + V2{0, -15}, c + V2{0, -20}, 3.2f, 2.5f, kFur, {.dome = 0.9f, .bias = 0.1f});
    Pixel(p, c + V2{0, -22.5f}, Palette::Ink);
    Pixel(p, c + V2{-2, -21}, Palette::White);
    Pixel(p, c + V2{2, -21}, Palette::White);
    Pixel(p, c + V2{-2.5f, -15.5f}, Palette::RadGlow);
    Pixel(p, c + V2{2.5f, -15.5f}, Palette::RadGlow);
}

// ---------------------------------------------------------------------------------------
// Radiant: a radioactive ant with a glowing, segmented abdomen.

void DrawRadiant(Painter& p, float phase, bool standing) {
    const float s = standing ? 0.0f : std::sin(phase * 2 * kPi);
    const V2 c{32, 32};
    // Six legs in a tripod gait: front-left, middle-right and back-left step together.
    for (int side = -1; side <= 1; side += 2) {
        for (int pairIndex = 0; pairIndex < 3; ++pairIndex) {
            const bool groupA = (pairIndex % 2 == 0) == (side < 0);
            const float step = (groupA ? 4.0f : -4.0f) * s;
            const float y = -9.0f + 4.0f * pairIndex;
            const float footY[3] = {-21, -5, 13};
            const V2 hip = c + V2{side * 4.0f, y};
            const V2 knee = c + V2{side * 15.0f, y - 4 + step * 0.5f};
            const V2 foot = c + V2{side * 23.0f, footY[pairIndex] + step};
            p.Chain({hip, knee, foot}, {1.9f, 1.7f, 1.1f}, kChitin, {.dome = 0.8f, .bias = 0.15f});
        }
    }
    // Abdomen: dark chitin over a glowing core, banded into segments.
    p.Ellipse(c + V2{0, 15}, 11, 14.5f, kChitin, {.dome = 0.9f});
    p.Ellipse(c + V2{-0.5f, 14}, 8, 11.5f, Ramps::Rad, {.dome = 0.9f, .bias = 0.1f, .edge = false});
    for (float y : {6.0f, 12.5f, 19.0f, 25.0f}) {
        const float half = 8.5f * std::sqrt(std::max(0.0f, 1.0f - ((y - 14) / 12.5f) * ((y - 14) / 12.5f)));
        p.Capsule(c + V2{-half, y}, c + V2{half, y}, 1.1f, 1.1f, kChitin, {.edge = false, .flatTone = 1});
    }
    p.Circle(c + V2{0, 1.5f}, 2.8f, kChitin, {.dome = 0.9f});
    // Thorax and head with glowing compound eyes, mandibles and antennae.
    p.Ellipse(c + V2{0, -5}, 5.5f, 7, kChitin, {.dome = 0.9f, .bias = 0.1f});
    const float feel = standing ? 0.0f : std::sin(phase * 2 * kPi + 1.0f) * 1.5f;
    for (int side = -1; side <= 1; side += 2) {
        p.Chain({c + V2{side * 2.0f, -21}, c + V2{side * 7.0f + feel * side, -27}, c + V2{side * 9.0f, -31}},
                {0.8f, 0.7f, 0.6f}, kChitin, {.edge = false, .flatTone = 1});
        p.Chain({c + V2{side * 3.5f, -21}, c + V2{side * 5.0f, -25}, c + V2{side * 1.5f, -28}},
                {1.6f, 1.3f, 0.8f}, Ramps::Rust, {.dome = 0.8f});
    }
    p.Ellipse(c + V2{0, -17}, 7, 5.8f, kChitin, {.dome = 0.9f, .bias = 0.1f});
    p.Ellipse(c + V2{-4.5f, -18}, 2.2f, 2.8f, Ramps::Rad, {.dome = 0.7f, .bias = 0.3f});
    p.Ellipse(c + V2{4.5f, -18}, 2.2f, 2.8f, Ramps::Rad, {.dome = 0.7f, .bias = 0.3f});
}

// ---------------------------------------------------------------------------------------
// Razard: a big lizard whose body swings from side to side as it crawls.

void DrawRazard(Painter& p, float phase, bool standing) {
    const float s = standing ? 0.0f : std::sin(phase * 2 * kPi);
    const float u = standing ? 0.3f : std::sin(phase * 2 * kPi + 0.6f);
    const V2 c{32, 32};
    const V2 chest = c + V2{-u * 1.5f, -10}, hips = c + V2{u * 1.5f, 5};
    // Tail, swinging the other way from the hips.
    p.Chain({hips, c + V2{u * 3, 14}, c + V2{-u * 4, 22}, c + V2{u * 3, 29}, c + V2{u * 6, 31.5f}},
            {5.5f, 4.2f, 3.0f, 1.8f, 0.8f}, kScales, {.dome = 0.9f, .grain = 0.1f});
    // Splayed legs: front left with back right, and the other pair.
    for (int side = -1; side <= 1; side += 2) {
        const float frontStep = side * 5.0f * s, backStep = -side * 5.0f * s;
        const V2 frontFoot = chest + V2{side * 15.0f, -5 + frontStep};
        const V2 backFoot = hips + V2{side * 15.0f, 5 + backStep};
        p.Chain({chest + V2{side * 4.0f, 0}, chest + V2{side * 12.0f, 4 + frontStep * 0.3f}, frontFoot},
                {3.0f, 2.4f, 2.0f}, kScales, {.dome = 0.9f});
        p.Chain({hips + V2{side * 4.0f, 0}, hips + V2{side * 12.0f, -3 + backStep * 0.3f}, backFoot},
                {3.4f, 2.6f, 2.1f}, kScales, {.dome = 0.9f});
        for (V2 foot : {frontFoot, backFoot}) {
            for (int claw = -1; claw <= 1; ++claw) {
                Pixel(p, foot + V2{side * 2.5f + claw * 0.5f * side, -2.5f + claw * 1.6f}, Palette::Bleached);
            }
        }
    }
    p.Chain({chest + V2{0, -3}, chest, hips}, {5.5f, 7.5f, 7.0f}, kScales, {.dome = 0.9f, .grain = 0.1f});
    // Dark bands across the back and glowing spots down the spine.
    for (float t : {0.15f, 0.45f, 0.75f}) {
        const V2 m = Lerp(chest, hips, t);
        p.Capsule(m + V2{-5, 0}, m + V2{5, 0}, 1.0f, 1.0f, kScales, {.edge = false, .flatTone = 0});
    }
    for (float t : {0.0f, 0.3f, 0.6f, 0.9f}) {
        Pixel(p, Lerp(chest, hips, t) + V2{0, 2}, Palette::RadGlow);
    }
    // A flat, wedge-shaped head with glowing eyes.
    const V2 head = chest + V2{u * 1.0f, -10};
    p.Polygon({head + V2{-5.5f, 5}, head + V2{5.5f, 5}, head + V2{4.5f, -4}, head + V2{0, -7.5f},
               head + V2{-4.5f, -4}},
              kScales, {.dome = 0.8f, .bias = 0.1f}, 3.0f);
    Pixel(p, head + V2{-3, -1}, Palette::RadGlow);
    Pixel(p, head + V2{3, -1}, Palette::RadGlow);
    Pixel(p, head + V2{-1, -6}, Palette::SageDark);
    Pixel(p, head + V2{1, -6}, Palette::SageDark);
}

// ---------------------------------------------------------------------------------------
// Radzilla: the huge irradiated lizard, its back a row of glowing plates.

void DrawRadzilla(Painter& p, float phase, bool standing) {
    const float s = standing ? 0.0f : std::sin(phase * 2 * kPi);
    const float u = standing ? 0.2f : std::sin(phase * 2 * kPi + 0.8f);
    const V2 c{89, 96};
    const V2 chest = c + V2{-u * 2, -26}, hips = c + V2{u * 2, 14};
    const Style hide{.dome = 0.9f, .grain = 0.16f, .grainSize = 2};
    // Tail.
    const std::vector<V2> tail{hips, c + V2{u * 6, 44}, c + V2{-u * 14, 66}, c + V2{u * 10, 84},
                               c + V2{u * 20, 94}};
    p.Chain(tail, {24, 17, 11, 6, 2.5f}, kHide, hide);
    // Legs: heavy thighs stomping, and clawed arms reaching forward.
    for (int side = -1; side <= 1; side += 2) {
        const float stomp = side * 9.0f * s;
        const V2 foot = hips + V2{side * 38.0f, 10 + stomp};
        p.Chain({hips + V2{side * 16.0f, -4}, hips + V2{side * 33.0f, -4 + stomp * 0.4f}, foot},
                {15, 12, 10.5f}, kHide, hide);
        for (int claw = -1; claw <= 1; ++claw) {
            p.Circle(foot + V2{side * 5.0f + claw * 3.5f, -9 + std::abs(claw) * 2.0f}, 2.3f, Ramps::Cloth,
                     {.dome = 0.6f});
        }
        const V2 hand = chest + V2{side * 31.0f, -32 - stomp * 0.5f};
        p.Chain({chest + V2{side * 20.0f, -6}, chest + V2{side * 36.0f, -16}, hand}, {8.5f, 6.5f, 5.5f},
                kHide, hide);
        for (int claw = -1; claw <= 1; ++claw) {
            p.Circle(hand + V2{claw * 3.0f, -6 + std::abs(claw) * 1.5f}, 1.7f, Ramps::Cloth, {.dome = 0.6f});
        }
    }
    p.Chain({chest + V2{0, -22}, chest, Lerp(chest, hips, 0.55f), hips}, {15, 26, 29, 26}, kHide, hide);
    // Glowing dorsal plates from the neck down the tail, largest over the shoulders, with a
    // smaller row on each side.
    auto plate = [&](V2 m, float size) {
        p.Polygon({m + V2{0, -size * 1.2f}, m + V2{size * 0.75f, size * 0.1f}, m + V2{0, size * 0.9f},
                   m + V2{-size * 0.75f, size * 0.1f}},
                  Ramps::Rad, {.dome = 0.9f, .bias = 0.15f, .edgeColour = Palette::RadDark}, size * 0.5f);
    };
    for (int i = 0; i < 7; ++i) {
        const V2 m = Lerp(chest + V2{0, -16}, hips + V2{0, 6}, i / 6.0f);
        const float size = 12.0f - std::abs(float(i) - 2.0f) * 1.1f;
        if (i % 2 == 1) {
            plate(m + V2{-11, 3}, size * 0.55f);
            plate(m + V2{11, 3}, size * 0.55f);
        }
        plate(m, size);
    }
    for (size_t i = 1; i + 1 < tail.size(); ++i) {
        plate(Lerp(tail[i], tail[i + 1], 0.15f), 7.0f - i * 1.6f);
    }
    // Head: a broad snout, jaws open on a glowing throat, teeth and burning eyes.
    const V2 head = chest + V2{u * 1.5f, -50};
    p.Polygon({head + V2{-20, 16}, head + V2{20, 16}, head + V2{18, -6}, head + V2{11, -19},
               head + V2{-11, -19}, head + V2{-18, -6}},
              kHide, {.dome = 0.9f, .bias = 0.1f, .grain = 0.12f, .grainSize = 2}, 8.0f);
    p.Polygon({head + V2{-10, -19}, head + V2{10, -19}, head + V2{6, -4}, head + V2{-6, -4}}, Ramps::Fire,
              {.dome = 0.8f, .bias = 0.2f, .edgeColour = Palette::BloodDark}, 4.0f);
    for (int t = -4; t <= 4; ++t) {
        Pixel(p, head + V2{t * 2.3f, -18.5f + std::abs(t) * 0.3f}, Palette::White);
        Pixel(p, head + V2{t * 1.5f, -5.5f}, Palette::Bleached);
    }
    for (int side = -1; side <= 1; side += 2) {
        p.Ellipse(head + V2{side * 12.0f, -3}, 3.4f, 2.4f, Ramps::Fire, {.edge = false, .flatTone = 2});
        Pixel(p, head + V2{side * 12.0f, -3}, Palette::Bleached);
        // Ridged brow over each eye.
        p.Capsule(head + V2{side * 8.0f, -7}, head + V2{side * 16.0f, -5}, 1.5f, 1.2f, kHide,
                  {.edge = false, .flatTone = 0});
    }
}

}  // namespace

AnimationFile MuttAnimations() {
    constexpr IntPoint anchor{32, 24};
    const V2 mouth{32, 2};
    const IntRect box = MiddleBox(anchor, 20, 40);
    AnimationFile file{"MUTts_Anim.xml", "anim/Mutt.png", {}};
    file.animations.push_back(Cycle("Mutt_Walk", 6, 0.08f, 64, 48, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawMutt(p, t, false); }));
    file.animations.push_back(Cycle("Mutt_Idle", 1, 0.5f, 64, 48, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawMutt(p, t, true); }));
    return file;
}

AnimationFile RadiantAnimations() {
    constexpr IntPoint anchor{32, 32};
    const V2 mouth{32, 6};
    const IntRect box = MiddleBox(anchor, 30, 56);
    AnimationFile file{"RADiant_Anim.xml", "anim/Radiant.png", {}};
    file.animations.push_back(Cycle("Rad_Walk", 6, 0.07f, 64, 64, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawRadiant(p, t, false); }));
    file.animations.push_back(Cycle("Rad_Idle", 1, 0.5f, 64, 64, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawRadiant(p, t, true); }));
    return file;
}

AnimationFile RazardAnimations() {
    constexpr IntPoint anchor{32, 32};
    const V2 claws{32, 7};
    const IntRect box = MiddleBox(anchor, 34, 50);
    AnimationFile file{"Radzard_Anim.xml", "anim/Razard.png", {}};
    file.animations.push_back(Cycle("Radzard_Walk", 6, 0.09f, 64, 64, anchor, claws, box,
                                    [](Painter& p, float t) { DrawRazard(p, t, false); }));
    file.animations.push_back(Cycle("Radzard_Idle", 1, 0.5f, 64, 64, anchor, claws, box,
                                    [](Painter& p, float t) { DrawRazard(p, t, true); }));
    return file;
}

AnimationFile RadzillaAnimations() {
    // The boss's body is 118 x 128, grown by half by its aura, so the frame is 178 x 192.
    constexpr IntPoint anchor{89, 96};
    const V2 mouth{89, 8};
    const IntRect box = MiddleBox(anchor, 120, 170);
    AnimationFile file{"Radzilla_Anim.xml", "anim/Radzilla.png", {}};
    file.animations.push_back(Cycle("Radzilla_Walk", 6, 0.13f, 178, 192, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawRadzilla(p, t, false); }));
    file.animations.push_back(Cycle("Radzilla_Idle", 1, 0.5f, 178, 192, anchor, mouth, box,
                                    [](Painter& p, float t) { DrawRadzilla(p, t, true); }));
    return file;
}
