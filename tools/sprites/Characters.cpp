#include "sprites/Characters.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kClassWidth = 64, kClassHeight = 48;
// Eight poses a stride apart, the same 0.6 s cycle as before but in smaller steps: any few
// moments of a walk show different poses.
constexpr int kWalkFrames = 8;
constexpr float kWalkFrameSeconds = 0.075f;
// The melee swing must be over before the fastest melee weapon is ready again (3 a second).
constexpr int kSwingFrames = 5;
constexpr float kSwingFrameSeconds = 0.06f;

// The chainsaw arm's frames are larger than the brawler: the arm reaches 56 px forward, and
// the skill measures its reach as the anchor's distance from the frame's corner (about 74 px).
constexpr int kChainsawWidth = 96, kChainsawHeight = 80;
constexpr IntPoint kChainsawAnchor{48, 56};
constexpr int kChainsawFrames = 8;
// Eight frames fill the chainsaw's one second.
constexpr float kChainsawFrameSeconds = 0.125f;

// Hit box of a person: the middle 40 x 32 of a 64 x 48 body, scaled with the figure.
IntRect BodyBox(IntPoint anchor, float scale) {
    const int w = static_cast<int>(std::lround(32 * scale)), h = static_cast<int>(std::lround(25.6f * scale));
    return BoxAroundArt(anchor, anchor.x - w / 2, anchor.y - h / 2, w, h);
}

// Whether art reaches the frame's edge, where it would be cut off without its outline.
bool Clipped(const Image& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const bool border = x == 0 || y == 0 || x == picture.Width() - 1 || y == picture.Height() - 1;
            if (border && picture.Get(x, y).a == 255) {
                return true;
            }
        }
    }
    return false;
}

IntPoint Pixel(V2 p) {
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

FrameArt PersonFrame(HumanKind kind, float scale, int width, int height, IntPoint anchor,
                     const HumanPose& wanted) {
    const V2 centre{static_cast<float>(anchor.x), static_cast<float>(anchor.y)};
    // A figure fills its frame; where a reaching hand or a long stride would leave it, the
    // limbs are drawn in a little closer until everything keeps a clear pixel of border.
    HumanPose pose = wanted;
    Painter painter(width, height);
    for (int attempt = 0; attempt < 20; ++attempt) {
        painter = Painter(width, height);
        DrawHuman(painter, centre, {kind, scale}, pose);
        if (!Clipped(painter.Canvas())) {
            break;
        }
        const float pull = 1.0f - 0.025f * float(attempt + 1);
        pose.weaponHand = wanted.weaponHand * pull;
        pose.otherHand = wanted.otherHand * pull;
        pose.stride = wanted.stride * pull;
        pose.sway = wanted.sway * pull;
    }
    if (Clipped(painter.Canvas())) {
        std::fprintf(stderr, "tool_sprites: a pose of figure %d does not fit its %d x %d frame\n", int(kind),
                     width, height);
    }
    AddContactShadow(painter.Canvas(), centre, (std::min(width, height) / 2.0f - 1.5f) * 0.88f);
    FrameArt frame;
    frame.picture = painter.Canvas();
    frame.anchor = anchor;
    frame.weaponPoint = Pixel(WeaponHandPixel(centre, {kind, scale}, pose));
    frame.collision = BodyBox(anchor, scale);
    return frame;
}

AnimationArt Walk(const std::string& name, HumanKind kind, float scale, int width, int height,
                  IntPoint anchor) {
    AnimationArt walk{name, true, {}};
    for (int i = 0; i < kWalkFrames; ++i) {
        FrameArt frame =
            PersonFrame(kind, scale, width, height, anchor, WalkPose(kind, float(i) / kWalkFrames));
        frame.duration = kWalkFrameSeconds;
        frame.event = (i == kWalkFrames / 4 || i == 3 * kWalkFrames / 4) ? "step" : "none";
        walk.frames.push_back(std::move(frame));
    }
    return walk;
}

AnimationArt Idle(const std::string& name, HumanKind kind, float scale, int width, int height,
                  IntPoint anchor) {
    // The game restarts the idle animation every standing frame, so only its first frame shows.
    FrameArt frame = PersonFrame(kind, scale, width, height, anchor, ReadyPose(kind));
    frame.duration = 0.5f;
    return {name, true, {frame}};
}

AnimationArt Swing(const std::string& name, HumanKind kind) {
    AnimationArt swing{name, false, {}};
    for (int i = 0; i < kSwingFrames; ++i) {
        FrameArt frame = PersonFrame(kind, kClassScale, kClassWidth, kClassHeight, {32, 24},
                                     SwingPose(kind, float(i) / (kSwingFrames - 1)));
        frame.duration = kSwingFrameSeconds;
        frame.event = i == kSwingFrames / 2 ? "swing" : "none";
        swing.frames.push_back(std::move(frame));
    }
    return swing;
}

// A chainsaw strapped to the fist: motor housing at the hand, a bar along `direction` with
// its chain running round it; `phase` moves the chain's teeth.
void DrawChainsaw(Painter& p, V2 hand, V2 direction, int phase) {
    const V2 side{-direction.y, direction.x};
    const V2 barStart = hand + direction * 5, barEnd = hand + direction * 36;
    constexpr float barHalf = 3.2f;
    // Chain: dark teeth all round the bar, every other one lit, moving with the phase.
    p.Capsule(barStart, barEnd, barHalf + 1.3f, barHalf + 1.3f, Ramps::Dark, {.dome = 0.3f});
    p.Capsule(barStart, barEnd, barHalf, barHalf * 0.9f, Ramps::Chrome,
              {.dome = 0.8f, .edgeColour = Palette::Ink});
    for (int i = 0; i < 16; ++i) {
        const float t = 2.0f * i + (phase % 2);
        if (t > 31) {
            break;
        }
        for (float s : {-1.0f, 1.0f}) {
            const V2 tooth = barStart + direction * t + side * (s * (barHalf + 0.9f));
            p.Dot(static_cast<int>(std::floor(tooth.x)), static_cast<int>(std::floor(tooth.y)),
                  Palette::GreyLight);
        }
    }
    // The bar's rivets, then the motor housing over the fist.
    const V2 rivet = barStart + direction * 8;
    p.Dot(static_cast<int>(std::floor(rivet.x)), static_cast<int>(std::floor(rivet.y)), Palette::Slate);
    std::vector<V2> housing;
    for (V2 corner : {V2{-5, -4}, V2{5, -4}, V2{6, 7}, V2{-6, 7}}) {
        housing.push_back(hand + side * corner.x + direction * -corner.y);
    }
    p.Polygon(housing, Ramps::Rust, {.dome = 0.8f, .edgeColour = Palette::Ink}, 2.0f);
    p.Circle(hand + direction * -1.5f, 2.2f, Ramps::Steel, {.dome = 1.0f});
}

AnimationArt ChainsawArm() {
    AnimationArt active{"BrawlerActive", true, {}};
    // The arm sweeps right to left and back across the brawler's front.
    constexpr float angles[kChainsawFrames] = {30, 15, 0, -15, -30, -15, 0, 15};
    for (int i = 0; i < kChainsawFrames; ++i) {
        const float angle = angles[i] * kPi / 180.0f;
        HumanPose pose = ReadyPose(HumanKind::Brawler);
        pose.weaponHand = {std::sin(angle) * 15.0f, 1 - std::cos(angle) * 15.0f};
        pose.otherHand = {-7, -12};
        pose.torsoAngle = angle * 0.5f;
        pose.stride = -0.25f;
        Painter painter(kChainsawWidth, kChainsawHeight);
        const V2 centre{float(kChainsawAnchor.x), float(kChainsawAnchor.y)};
        const HumanLook look{HumanKind::Brawler, kClassScale};
        DrawHuman(painter, centre, look, pose, false);
        const V2 hand = WeaponHandPixel(centre, look, pose);
        const V2 direction = V2{std::sin(angle), -std::cos(angle)};
        DrawChainsaw(painter, hand, direction, i);
        painter.Finish();

        FrameArt frame;
        frame.picture = painter.Canvas();
        frame.duration = kChainsawFrameSeconds;
        frame.event = i == 0 ? "rev" : "none";
        frame.anchor = kChainsawAnchor;
        // The game reads the weapon point from the brawler's top-left, which sits at the
        // frame's (16, 32) here: point it at the bar's tip.
        frame.ownerOrigin = {kChainsawAnchor.x - kClassWidth / 2, kChainsawAnchor.y - kClassHeight / 2};
        const V2 tip = hand + direction * 38;
        frame.weaponPoint = Pixel(tip - V2{float(frame.ownerOrigin.x), float(frame.ownerOrigin.y)});
        frame.collision = BodyBox(kChainsawAnchor, kClassScale);
        active.frames.push_back(std::move(frame));
    }
    return active;
}

struct ClassNames {
    const char* xml;
    const char* sheet;
    const char* prefix;
};

ClassNames NamesFor(HumanKind kind) {
    switch (kind) {
        case HumanKind::Gunslinger:
            return {"GunAnim.xml", "anim/Gunslinger.png", "Gun"};
        case HumanKind::Sniper:
            return {"SniperAnim.xml", "anim/Sniper.png", "Sniper"};
        case HumanKind::Brawler:
            return {"BrawlerAnim.xml", "anim/Brawler.png", "Brawler"};
        case HumanKind::Medic:
            return {"MedicAnim.xml", "anim/Medic.png", "Medic"};
        case HumanKind::Cyborg:
            return {"CyborgAnim.xml", "anim/Cyborg.png", "Cyborg"};
        case HumanKind::Jane:
            break;
    }
    return {"Jane.xml", "anim/Jane.png", "Jane_"};
}

}  // namespace

FrameArt ClassFrame(HumanKind kind, const HumanPose& pose) {
    return PersonFrame(kind, kClassScale, kClassWidth, kClassHeight, {32, 24}, pose);
}

AnimationFile ClassAnimations(HumanKind kind) {
    const ClassNames names = NamesFor(kind);
    const std::string prefix = names.prefix;
    AnimationFile file{names.xml, names.sheet, {}};
    file.animations.push_back(Walk(prefix + "Walk", kind, kClassScale, kClassWidth, kClassHeight, {32, 24}));
    file.animations.push_back(Idle(prefix + "Idle", kind, kClassScale, kClassWidth, kClassHeight, {32, 24}));
    file.animations.push_back(Swing(prefix + "Attack", kind));
    if (kind == HumanKind::Brawler) {
        file.animations.push_back(ChainsawArm());
    }
    return file;
}

AnimationFile JaneAnimations() {
    // Jane's body is 1.5 times a person's (96 x 72), drawn at the game's normal sprite scale.
    constexpr int width = 96, height = 72;
    constexpr IntPoint anchor{48, 36};
    AnimationFile file{"Jane.xml", "anim/Jane.png", {}};
    file.animations.push_back(Walk("Jane_Walk", HumanKind::Jane, kJaneScale, width, height, anchor));
    file.animations.push_back(Idle("Jane_Idle", HumanKind::Jane, kJaneScale, width, height, anchor));
    return file;
}
