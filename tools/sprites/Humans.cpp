#include "sprites/Humans.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Draws in figure units: turned by the body's angle, scaled and placed on the canvas.
class Body {
public:
    Body(Painter& painter, V2 centre, float scale, float angle)
        : painter(painter), centre(centre), scale(scale), angle(angle) {}

    V2 At(V2 u) const { return centre + u.Rotated(angle) * scale; }
    // Figure units in the unturned (ground) frame.
    V2 Ground(V2 u) const { return u.Rotated(angle); }
    Body Turned(float radians) const { return Body(painter, centre, scale, radians); }

    void Ellipse(V2 u, float rx, float ry, const Ramp& ramp, Style style = {}) const {
        painter.TurnedEllipse(At(u), rx * scale, ry * scale, angle, ramp, style);
    }
    void Circle(V2 u, float r, const Ramp& ramp, Style style = {}) const { Ellipse(u, r, r, ramp, style); }
    void Capsule(V2 a, V2 b, float ra, float rb, const Ramp& ramp, Style style = {}) const {
        painter.Capsule(At(a), At(b), ra * scale, rb * scale, ramp, style);
    }
    void Polygon(const std::vector<V2>& units, const Ramp& ramp, Style style = {}, float bevel = 3.0f) const {
        std::vector<V2> points;
        for (const V2& u : units) {
            points.push_back(At(u));
        }
        painter.Polygon(points, ramp, style, bevel * scale);
    }
    void Chain(const std::vector<V2>& units, const std::vector<float>& radii, const Ramp& ramp,
               Style style = {}) const {
        std::vector<V2> points;
        std::vector<float> scaled;
        for (size_t i = 0; i < units.size(); ++i) {
            points.push_back(At(units[i]));
            scaled.push_back(radii[i] * scale);
        }
        painter.Chain(points, scaled, ramp, style);
    }
    void Line(V2 a, V2 b, Palette::Rgba colour) const { painter.Line(At(a), At(b), colour); }
    // Any flat-lit region given as a test on figure units.
    template <typename Inside>
    void Shape(const Ramp& ramp, Inside inside) const {
        const float reach = 20 * scale;
        painter.Shape(static_cast<int>(centre.x - reach), static_cast<int>(centre.y - reach),
                      static_cast<int>(centre.x + reach), static_cast<int>(centre.y + reach),
                      [&](float x, float y, float& nx, float& ny) {
                          nx = ny = 0;
                          return inside((V2{x, y} - centre).Rotated(-angle) * (1.0f / scale));
                      },
                      ramp, {.bias = 0.1f});
    }
    void Dot(V2 u, Palette::Rgba colour) const {
        const V2 p = At(u);
        painter.Dot(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), colour);
    }
    // A plus-shaped cross of the given arm length and thickness, unshaded.
    void Cross(V2 u, float arm, float thickness, const Ramp& ramp, int tone) const {
        const float t = thickness / 2;
        Polygon({u + V2{-t, -arm}, u + V2{t, -arm}, u + V2{t, arm}, u + V2{-t, arm}}, ramp,
                {.edge = false, .flatTone = tone}, 0);
        Polygon({u + V2{-arm, -t}, u + V2{arm, -t}, u + V2{arm, t}, u + V2{-arm, t}}, ramp,
                {.edge = false, .flatTone = tone}, 0);
    }

private:
    Painter& painter;
    V2 centre;
    float scale;
    float angle;
};

struct Build {
    float shoulderHalfWidth = 10.5f;
    float torsoRx = 11.5f, torsoRy = 6.5f;
    float upperArm = 7.5f, forearm = 7.5f;
    float armRadius = 2.6f, handRadius = 2.2f;
    // Feet step this far forward and back of the middle at the height of a stride.
    float footSpread = 5, footStep = 12;
    Ramp sleeve = Ramps::SkyCoat;
    Ramp hand = Ramps::Skin;
    Ramp boot = Ramps::Boot;
    bool bareArms = false;
};

Build BuildFor(HumanKind kind) {
    Build b;
    switch (kind) {
        case HumanKind::Gunslinger:
            break;
        case HumanKind::Sniper:
            b.sleeve = Ramps::Ash;
            b.hand = Ramps::Felt;
            b.shoulderHalfWidth = 10;
            b.torsoRx = 11;
            break;
        case HumanKind::Brawler:
            b.shoulderHalfWidth = 13.5f;
            b.torsoRx = 14.5f;
            b.torsoRy = 7.5f;
            b.armRadius = 3.6f;
            b.handRadius = 3.3f;
            b.upperArm = 8.5f;
            b.forearm = 8;
            b.footSpread = 5.5f;
            b.sleeve = Ramps::Skin;
            b.hand = Ramps::Wrap;
            b.bareArms = true;
            break;
        case HumanKind::Medic:
            b.sleeve = Ramps::CoolCloth;
            b.hand = Ramps::Steel;
            b.shoulderHalfWidth = 10;
            b.torsoRx = 11;
            b.torsoRy = 6;
            break;
        case HumanKind::Cyborg:
            b.shoulderHalfWidth = 11.5f;
            b.torsoRx = 12.5f;
            b.torsoRy = 7;
            b.armRadius = 2.9f;
            b.handRadius = 2.6f;
            b.sleeve = Ramps::Chrome;
            b.hand = Ramps::BrightSteel;
            break;
        case HumanKind::Jane:
            b.sleeve = Ramps::RedCoat;
            b.hand = Ramps::Felt;
            b.torsoRx = 11;
            break;
    }
    return b;
}

// The elbow of an arm from shoulder s to hand h, bent away from the body's middle line.
V2 Elbow(V2 s, V2 h, float upper, float fore, float outwardSign) {
    const V2 d = h - s;
    const float distance = d.Length();
    if (distance >= upper + fore - 0.01f || distance < 0.01f) {
        return Lerp(s, h, upper / (upper + fore));
    }
    const V2 dir = d * (1.0f / distance);
    const float along = (upper * upper - fore * fore + distance * distance) / (2 * distance);
    // Arms seen from above bend less than they do in side view.
    const float out = 0.7f * std::sqrt(std::max(0.0f, upper * upper - along * along));
    V2 perp{-dir.y, dir.x};
    if (perp.x * outwardSign < 0) {
        perp = perp * -1.0f;
    }
    return s + dir * along + perp * out;
}

// Boots seen from above: the one in front shows its toe past the body, the one behind its heel
// past the coat, and they trade places as the figure walks.
void DrawFeet(const Body& ground, const Build& b, float stride) {
    const float left = 2 - b.footStep * stride, right = 2 + b.footStep * stride;
    ground.Ellipse({-b.footSpread, left}, 3.0f, 4.6f, b.boot, {.dome = 0.8f});
    ground.Ellipse({b.footSpread, right}, 3.0f, 4.6f, b.boot, {.dome = 0.8f});
}

// An arm from a shoulder (ground units) to a hand; `side` is +1 for the right arm.
void DrawArm(const Body& ground, const Build& b, V2 shoulder, V2 hand, float side) {
    const V2 elbow = Elbow(shoulder, hand, b.upperArm, b.forearm, side);
    const V2 wrist = Lerp(elbow, hand, 0.82f);
    ground.Chain({shoulder, elbow, wrist}, {b.armRadius, b.armRadius * 0.85f, b.armRadius * 0.75f}, b.sleeve,
                 {.dome = 0.9f});
    ground.Circle(hand, b.handRadius, b.hand, {.dome = 0.9f});
}

// A tail of cloth behind the shoulders (duster, long coat, cape) with a rounded hem that
// swings with the walk, split by a vent.
void DrawCoatTail(const Body& body, float halfTop, float halfBottom, float length, float sway,
                  const Ramp& ramp) {
    std::vector<V2> points{{-halfTop, -1}, {halfTop, -1}};
    constexpr int kSteps = 9;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kPi * i / kSteps;  // right side of the hem round to the left
        const float hem = length * 0.3f;
        points.push_back({std::cos(a) * halfBottom + sway, length - hem + std::sin(a) * hem});
    }
    body.Polygon(points, ramp, {.dome = 0.7f}, 3.0f);
    body.Line({sway * 0.4f, length * 0.55f}, {sway, length - 0.5f}, ramp.tone[0]);
}

void DrawGunslinger(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs,
                    V2 ls) {
    DrawCoatTail(upper, 10.5f, 12.5f, 12, pose.sway, Ramps::SkyCoat);
    upper.Ellipse({0, 1}, b.torsoRx, b.torsoRy, Ramps::SkyCoat, {.dome = 0.8f, .bias = 0.1f});
    // Gun belt and holster on the right hip.
    upper.Polygon({{11, 3}, {15, 3}, {15, 9}, {11, 9}}, Ramps::Leather, {}, 1.5f);
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // A blood-red bandana knot at the back of the neck.
    upper.Polygon({{-2.5f, 4}, {2.5f, 4}, {0.5f, 9}}, Ramps::Blood, {}, 1.0f);
    // The hat: a wide pale brim and a creased crown with a red band.
    const Body head = upper.Turned(pose.torsoAngle * 0.5f);
    head.Ellipse({0, -1.5f}, 9.5f, 8.8f, Ramps::Felt,
                 {.dome = 0.5f, .bias = -0.15f, .edgeColour = Palette::Ink});
    head.Ellipse({0, -1.7f}, 5.8f, 6.3f, Ramps::Blood, {.flatTone = 0});
    head.Ellipse({0, -2}, 5, 5.5f, Ramps::Ash, {.dome = 0.9f, .bias = -0.1f, .edge = false});
    head.Line({0, -5.5f}, {0, 1.5f}, Palette::GreyDark);
}

void DrawSniper(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs, V2 ls) {
    DrawCoatTail(upper, 9.5f, 11, 14, pose.sway, Ramps::Ash);
    // A bedroll strapped across the back.
    upper.Capsule({-8.5f, 7}, {8.5f, 7}, 3, 3, Ramps::CoolCloth, {.dome = 0.9f});
    upper.Line({-3, 4.5f}, {-3, 9.5f}, Palette::Sage);
    upper.Line({3, 4.5f}, {3, 9.5f}, Palette::Sage);
    upper.Ellipse({0, 0.5f}, b.torsoRx, b.torsoRy, Ramps::Ash, {.dome = 0.8f});
    // Bandolier over the left shoulder.
    upper.Capsule({-8, -3}, {7, 4}, 1.3f, 1.3f, Ramps::Leather, {.dome = 0.5f});
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // Hooded head laid against the stock, goggles pushed up on the hood.
    const Body head = upper.Turned(pose.torsoAngle - 0.35f);
    const V2 h = upper.Ground({2.5f, -2.5f}).Rotated(-(pose.torsoAngle - 0.35f));
    head.Ellipse(h, 6, 6.5f, Ramps::SageCoat, {.dome = 0.9f, .bias = 0.2f});
    head.Polygon({h + V2{-3.5f, 3}, h + V2{3.5f, 3}, h + V2{0, 8}}, Ramps::SageCoat, {.bias = 0.1f}, 1.5f);
    head.Capsule(h + V2{-4.5f, -2}, h + V2{4.5f, -2}, 1.5f, 1.5f, Ramps::Leather, {.dome = 0.6f});
    head.Circle(h + V2{-2.3f, -2.3f}, 1.5f, Ramps::Steel, {.dome = 0.5f, .bias = 0.3f});
    head.Circle(h + V2{2.3f, -2.3f}, 1.5f, Ramps::Steel, {.dome = 0.5f, .bias = 0.3f});
}

void DrawBrawler(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs, V2 ls) {
    // Bare, heavy shoulders under a sleeveless vest.
    upper.Ellipse({-11.5f, 0}, 6, 5.5f, Ramps::Skin, {.dome = 0.9f});
    upper.Ellipse({11.5f, 0}, 6, 5.5f, Ramps::Skin, {.dome = 0.9f});
    upper.Ellipse({0, 1.5f}, 10, b.torsoRy, Ramps::RedVest, {.dome = 0.8f});
    // Vest seam and a belt of scrap chain across the back.
    upper.Line({0, -3}, {0, 8}, Palette::BloodDark);
    upper.Capsule({-8, 7}, {8, 7}, 1.2f, 1.2f, Ramps::Steel, {.dome = 0.5f});
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // Bald head with a rust-red mohawk.
    const Body head = upper.Turned(pose.torsoAngle * 0.6f);
    head.Circle({0, -1.5f}, 6, Ramps::Skin, {.dome = 1.0f, .bias = 0.05f});
    head.Capsule({0, -6.5f}, {0, 3.5f}, 1.5f, 1.3f, Ramps::Rust, {.dome = 0.8f, .bias = 0.1f});
}

void DrawMedic(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs, V2 ls) {
    DrawCoatTail(upper, 9.5f, 11, 11, pose.sway, Ramps::CoolCloth);
    upper.Ellipse({0, 0.5f}, b.torsoRx, b.torsoRy, Ramps::CoolCloth, {.dome = 0.8f});
    // Red cross on the back of the coat.
    upper.Cross({0, 7.5f}, 3.5f, 2.2f, Ramps::Blood, 1);
    // Satchel on the left hip, its strap over the right shoulder.
    upper.Line({8, -3}, {-11, 5}, Palette::Timber);
    upper.Polygon({{-17, 2}, {-10, 2}, {-10, 10}, {-17, 10}}, Ramps::Timber, {.dome = 0.8f}, 2.0f);
    upper.Polygon({{-17, 2}, {-10, 2}, {-10, 5}, {-17, 5}}, Ramps::Leather, {}, 1.0f);
    upper.Cross({-13.5f, 7}, 1.5f, 1, Ramps::CoolCloth, 2);
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // Rust ponytail, then a white cap with a red cross on top.
    const Body head = upper.Turned(pose.torsoAngle * 0.5f);
    head.Circle({0, -1.5f}, 5.6f, Ramps::Rust, {.dome = 1.0f});
    head.Circle({0, -2}, 4.8f, Ramps::CoolCloth, {.dome = 0.8f, .bias = 0.1f, .edgeColour = Palette::Grey});
    head.Cross({0, -2}, 2.5f, 1.6f, Ramps::Blood, 1);
}

void DrawCyborg(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs, V2 ls) {
    upper.Ellipse({0, 1}, b.torsoRx, b.torsoRy, Ramps::Slate, {.dome = 0.8f, .bias = 0.1f});
    // Spine plate with glowing vents.
    upper.Polygon({{-3, -2}, {3, -2}, {2.5f, 8}, {-2.5f, 8}}, Ramps::Chrome, {.dome = 0.6f}, 1.5f);
    for (float y : {2.5f, 5.5f}) {
        upper.Dot({-1, y}, y < 4 ? Palette::RadGlow : Palette::Rad);
        upper.Dot({1, y}, y < 4 ? Palette::RadGlow : Palette::Rad);
    }
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // Chrome shoulder plates.
    ground.Circle(ls, 5, Ramps::BrightSteel, {.dome = 1.0f});
    ground.Circle(rs, 5, Ramps::BrightSteel, {.dome = 1.0f});
    ground.Line(ls + V2{-3, 0}, ls + V2{3, 0}, Palette::Steel);
    ground.Line(rs + V2{-3, 0}, rs + V2{3, 0}, Palette::Steel);
    // Steel skull plate with a single glowing eye at the front.
    const Body head = upper.Turned(pose.torsoAngle * 0.5f);
    head.Circle({0, -2}, 6, Ramps::Steel, {.dome = 1.0f, .bias = 0.1f, .edgeColour = Palette::Ink});
    head.Line({-4, -1}, {4, -1}, Palette::Slate);
    // A dark visor across the brow, and the glowing eye in it.
    head.Capsule({-4, -5.8f}, {4, -5.8f}, 1.6f, 1.6f, Ramps::Black, {.edge = false, .flatTone = 0});
    head.Circle({2, -5.8f}, 1.9f, Ramps::Rad, {.edge = false, .flatTone = 2});
    head.Dot({2, -6}, Palette::White);
}

void DrawJane(const Body& upper, const Body& ground, const Build& b, const HumanPose& pose, V2 rs, V2 ls) {
    // A crimson long coat with a bandolier of shells across the back.
    DrawCoatTail(upper, 11, 14, 15, pose.sway * 1.3f, Ramps::RedCoat);
    upper.Ellipse({0, 1}, b.torsoRx, b.torsoRy, Ramps::RedCoat, {.dome = 0.8f, .bias = 0.1f});
    upper.Capsule({-9, -2}, {8, 7}, 1.6f, 1.6f, Ramps::Leather, {.dome = 0.5f});
    for (int i = 0; i < 5; ++i) {
        upper.Dot(V2{-6.5f, 0} + V2{3.2f, 1.7f} * static_cast<float>(i), Palette::Ember);
    }
    // Spiked steel pauldrons.
    for (const V2 s : {ls, rs}) {
        const float side = s.x < 0 ? -1.0f : 1.0f;
        ground.Polygon({s + V2{side * 2, -4}, s + V2{side * 8.5f, -2}, s + V2{side * 2, 2.5f}}, Ramps::Chrome,
                       {}, 1.5f);
        ground.Ellipse(s, 4.6f, 4.2f, Ramps::Steel, {.dome = 1.0f});
    }
    DrawArm(ground, b, ls, pose.otherHand, -1);
    DrawArm(ground, b, rs, pose.weaponHand, 1);
    // Long platinum hair: over the head and streaming down the back.
    const Body head = upper.Turned(pose.torsoAngle * 0.5f);
    head.Chain({{0, -1}, {pose.sway * 0.4f, 5}, {pose.sway, 10.5f}}, {6.6f, 5.8f, 3.6f}, Ramps::CoolCloth,
               {.dome = 0.8f});
    head.Line({pose.sway * 0.3f - 2, 4}, {pose.sway - 1.5f, 10}, Palette::Grey);
    head.Line({pose.sway * 0.3f + 2, 4}, {pose.sway + 1.5f, 10}, Palette::Grey);
    head.Ellipse({0, -1.5f}, 6.2f, 6.6f, Ramps::CoolCloth, {.dome = 0.9f, .bias = 0.05f});
    head.Line({0, -7}, {0, 3}, Palette::Grey);
    // An iron crown: a band round the head with spikes at the front and a glowing stone.
    head.Shape(Ramps::Steel, [](V2 u) {
        const float r = std::hypot(u.x, u.y + 1.5f);
        return r > 4.6f && r < 6.0f;
    });
    for (int k = 0; k < 5; ++k) {
        const float a = -kPi / 2 + (k - 2) * 0.6f;
        const V2 d{std::cos(a), std::sin(a)};
        const V2 side{-d.y, d.x};
        head.Polygon(
            {V2{0, -1.5f} + d * 5 + side * 1.4f, V2{0, -1.5f} + d * 9.5f, V2{0, -1.5f} + d * 5 - side * 1.4f},
            Ramps::Chrome, {.bias = 0.1f}, 0.8f);
    }
    head.Circle({0, -7}, 1.5f, Ramps::Rad, {.edge = false, .flatTone = 2});
}

}  // namespace

HumanPose ReadyPose(HumanKind kind) {
    HumanPose pose;
    switch (kind) {
        case HumanKind::Gunslinger:
            pose.weaponHand = {8, -15};
            pose.otherHand = {-12.5f, 2};
            pose.torsoAngle = -0.1f;
            break;
        case HumanKind::Sniper:
            // Rifle shouldered: the left shoulder leads and the left hand holds the fore-end.
            pose.weaponHand = {5, -8};
            pose.otherHand = {3, -18};
            pose.torsoAngle = 0.5f;
            break;
        case HumanKind::Brawler:
            // Fists up in a guard.
            pose.weaponHand = {7, -15};
            pose.otherHand = {-6, -14};
            pose.torsoAngle = -0.1f;
            break;
        case HumanKind::Medic:
            pose.weaponHand = {8, -14};
            pose.otherHand = {-12, 2};
            pose.torsoAngle = -0.1f;
            break;
        case HumanKind::Cyborg:
            pose.weaponHand = {6, -13};
            pose.otherHand = {1, -16};
            pose.torsoAngle = 0.2f;
            break;
        case HumanKind::Jane:
            pose.weaponHand = {9, -15.5f};
            pose.otherHand = {-14, 7};
            pose.torsoAngle = -0.15f;
            break;
    }
    return pose;
}

HumanPose WalkPose(HumanKind kind, float phase) {
    HumanPose pose = ReadyPose(kind);
    const float s = std::sin(phase * 2 * kPi);
    pose.stride = s;
    // The shoulders turn against the stepping foot and the coat swings after them.
    pose.torsoAngle -= 0.16f * s;
    pose.sway = std::sin(phase * 2 * kPi - 1.2f) * 2.6f;
    // A free hand swings against its side's foot; a hand on the weapon rides the shoulders.
    const bool twoHanded =
        kind == HumanKind::Sniper || kind == HumanKind::Cyborg || kind == HumanKind::Brawler;
    if (!twoHanded) {
        pose.otherHand.y += 6.5f * s;
        pose.otherHand.x -= 1.5f * std::fabs(s);
    } else {
        pose.otherHand.y += 2.5f * s;
        pose.weaponHand.y -= 2.5f * s;
    }
    return pose;
}

HumanPose SwingPose(HumanKind kind, float progress) {
    HumanPose pose = ReadyPose(kind);
    // The hand travels an arc in front of the body from the right side to the left, and the
    // shoulders turn with it.
    const float angle = (70.0f - 140.0f * progress) * kPi / 180.0f;
    constexpr float reach = 17.0f;
    pose.weaponHand = {std::sin(angle) * reach, 1 - std::cos(angle) * reach};
    pose.otherHand = {-11, 3};
    pose.torsoAngle = 0.45f * std::sin(angle);
    pose.stride = -0.35f;
    return pose;
}

V2 WeaponHandPixel(V2 centre, const HumanLook& look, const HumanPose& pose) {
    return centre + pose.weaponHand * look.scale;
}

void DrawHuman(Painter& p, V2 centre, const HumanLook& look, const HumanPose& pose, bool finish) {
    const Build b = BuildFor(look.kind);
    const Body ground(p, centre, look.scale, 0);
    const Body upper(p, centre, look.scale, pose.torsoAngle);
    const V2 rs = upper.Ground({b.shoulderHalfWidth, -1});
    const V2 ls = upper.Ground({-b.shoulderHalfWidth, -1});
    DrawFeet(ground, b, pose.stride);
    switch (look.kind) {
        case HumanKind::Gunslinger:
            DrawGunslinger(upper, ground, b, pose, rs, ls);
            break;
        case HumanKind::Sniper:
            DrawSniper(upper, ground, b, pose, rs, ls);
            break;
        case HumanKind::Brawler:
            DrawBrawler(upper, ground, b, pose, rs, ls);
            break;
        case HumanKind::Medic:
            DrawMedic(upper, ground, b, pose, rs, ls);
            break;
        case HumanKind::Cyborg:
            DrawCyborg(upper, ground, b, pose, rs, ls);
            break;
        case HumanKind::Jane:
            DrawJane(upper, ground, b, pose, rs, ls);
            break;
    }
    if (finish) {
        p.Finish();
    }
}
