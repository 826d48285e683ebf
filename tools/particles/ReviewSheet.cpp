/*
 * Runs particle effects one at a time and paints chosen moments of each into a single captioned
 * sheet. A Scenario describes one run: the effect, the figure it sits on, the times to paint and
 * the callbacks that place and drive it. PaintParticleSheet loads the effects and figures, then
 * hands each scenario to Run, which steps the emitter and the entity together and passes finished
 * stills back for captioning and layout. Figures are drawn through the shared graphics manager
 * while the target is set on the CanvasGraphics argument, so both must be the same object,
 * installed before the call.
 */
#include "ReviewSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/FontFace.h"
#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "content/ParticleLibrary.h"
#include "entities/Entity.h"
#include "framework/Random.h"

namespace {

using namespace Palette;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;
// Ends in a slash because the font's file name is appended straight to it.
const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/";

// One run of one effect. Scenarios() fills this with designated initializers, which C++ requires
// in declaration order, so a field that is moved or inserted here must keep the order used there.
// The animation and weapon names are plain pointers that are not copied, so they must outlive the
// scenario; string literals do.
struct Scenario {
    std::string title;
    std::string effect;
    // The size in pixels of one still, not of the whole captioned block.
    int width = 200, height = 180;
    // Seconds since the start, in ascending order: Run looks only at the next entry and paints at
    // most one still per frame.
    std::vector<float> stills;
    // What the effect is on, drawn over the particles as the game draws it: a character's
    // animation centred on its rectangle, a skill's with its anchor on the position; none
    // for null.
    const char* animation = "GunIdle";
    // Also decides the point PaintBody hands to the animation: the middle of the body's rectangle,
    // or its position as it stands.
    bool centred = true;
    // In the default 200 by 180 still, Run puts a body of this size at (68, 76), so its centre is
    // (100, 100).
    KRN::Size bodySize{64.0f, 48.0f};
    // A weapon held as the game draws it (under resources/graphics/weaponsHeld/), or none.
    const char* heldWeapon = nullptr;
    // Called once on the new effect, then before every frame's update.
    std::function<void(Emitter&, Entity&)> setup;
    // Runs before the first update too, so a scenario that places its effect here needs no
    // placement in setup.
    std::function<void(Emitter&, Entity&)> everyFrame;
    // Painted on the ground before the particles.
    std::function<void(Image&)> ground;
};

// The fixed seed gives the same speckles for the same size. It also restarts the shared generator,
// so whatever draws random numbers after this call carries on from where the speckles stopped, and
// that point depends on the image's size.
Image SandGround(int width, int height) {
    Image ground(width, height, Sand);
    KRN::Random::Seed(7);
    // One speckle for every 60 pixels: a 200 by 180 still gets 600, about a third of them in the
    // darker shade.
    for (int i = 0; i < width * height / 60; ++i) {
        const int x = KRN::Random::Next() % width, y = KRN::Random::Next() % height;
        ground.Set(x, y, KRN::Random::Next() % 3 == 0 ? DuneShadow : Dune);
    }
    return ground;
}

// Called after the effect has rendered, while the still is the graphics target. The playback is
// created afresh for each still and not advanced here, so the figure does not animate from one
// still to the next.
void PaintBody(const Scenario& scenario, const Entity& body) {
    if (scenario.animation == nullptr) {
        return;
    }
    AnimationSystem* animations = AnimationSystem::GetInstance();
    AnimationPlayback playback;
    playback.SetAnimation(scenario.animation);
    const KRN::Point position = body.GetPosition();
    const KRN::Size size = body.GetSize();
    const KRN::Point at = scenario.centred
                              ? KRN::Point(position.x + size.width / 2.0f, position.y + size.height / 2.0f)
                              : position;
    animations->Render(playback, at, body.GetRotation(), KRN::Colors::White, KRN::Size(1.0f, 1.0f));
    if (scenario.heldWeapon == nullptr) {
        return;
    }
    // The hand takes the grip, 85 % down the weapon, and the weapon turns about the anchor.
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    KRN::TextureHandle weapon =
        graphics->LoadTexture((std::string("resources/graphics/weaponsHeld/") + scenario.heldWeapon).c_str(),
                              KRN::Color(0, 0, 0, 0));
    const KRN::Size weaponSize = graphics->GetTextureSize(weapon);
    const KRN::Point hand = animations->WeaponPoint(playback, position.x, position.y);
    const KRN::Point pivot = animations->AnchorPoint(playback, position.x, position.y);
    const KRN::Point corner(hand.x - weaponSize.width * 0.5f, hand.y - weaponSize.height * 0.85f);
    // The rotation origin is given relative to the weapon's own corner, hence pivot minus corner.
    // With a weapon 60 pixels tall the corner lies 51 above the hand, the same 0.85 share that
    // Muzzle uses; the two must change together or the flame leaves the barrel.
    graphics->DrawTexture(weapon, corner, body.GetRotation(), pivot - corner, KRN::Colors::White,
                          KRN::Size(1.0f, 1.0f));
    graphics->UnloadTexture(weapon);
}

// Takes twice the radius as its step count and paints every other step, which keeps the dots about
// 6.3 pixels apart at any radius. A radius of 100 gives 200 steps and 100 dots.
void DottedCircle(Image& image, float cx, float cy, float radius, Rgba colour) {
    const int steps = int(radius * 2.0f);
    for (int i = 0; i < steps; i += 2) {
        const float a = 2.0f * kPi * float(i) / float(steps);
        image.Set(int(cx + radius * std::cos(a)), int(cy + radius * std::sin(a)), colour);
    }
}

// The placements the game uses.
void AtStatusPoint(Emitter& effect, Entity& body) {
    // Halfway across the body and 32 pixels below its top edge. Used as an everyFrame callback, it
    // keeps the effect with a body that moves.
    effect.SetPosition(body.GetPosition().x + body.GetSize().width / 2.0f, body.GetPosition().y + 32.0f);
}

void AtCentre(Emitter& effect, Entity& body) {
    effect.SetPosition(body.GetPosition().x + body.GetSize().width / 2.0f,
                       body.GetPosition().y + body.GetSize().height / 2.0f);
}

// Where a held weapon's muzzle is drawn: the hand moved up by 85 % of the weapon's length,
// turned with the character about its anchor.
KRN::Point Muzzle(const Entity& body, const char* animation, float weaponLength) {
    AnimationPlayback playback;
    playback.SetAnimation(animation);
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    const KRN::Point p = body.GetPosition();
    const KRN::Point hand = animations->WeaponPoint(playback, p.x, p.y);
    const KRN::Point pivot = animations->AnchorPoint(playback, p.x, p.y);
    // The arm from the anchor to the muzzle for an unturned figure. Only this offset is rotated,
    // then added back to the pivot.
    const KRN::Vector arm = KRN::Point(hand.x, hand.y - 0.85f * weaponLength) - pivot;
    const float c = std::cos(body.GetRotation()), s = std::sin(body.GetRotation());
    // With y pointing down, a quarter turn of pi / 2 takes an arm of (0, -51) to (51, 0), so a
    // weapon that points up at rest points right.
    return KRN::Point(pivot.x + arm.x * c - arm.y * s, pivot.y + arm.x * s + arm.y * c);
}

// Returns a setup callback that holds its own copy of the life, since it runs long after this
// function has returned. The effect starts one body height above the rectangle's top: for the
// default body at (68, 76) that is (100, 28).
std::function<void(Emitter&, Entity&)> AboveHeadFor(float life) {
    return [life](Emitter& effect, Entity& body) {
        effect.SetPosition(body.GetPosition().x + body.GetSize().width / 2.0f,
                           body.GetPosition().y - body.GetSize().height);
        effect.Follow(&body);
        effect.SetLife(life);
    };
}

std::function<void(Emitter&, Entity&)> AtCentreFor(float life) {
    return [life](Emitter& effect, Entity& body) {
        AtCentre(effect, body);
        effect.SetLife(life);
    };
}

std::vector<Scenario> Scenarios() {
    // For effects given a 0.15 s life: the first still falls inside that life and the other two
    // after it, showing what remains.
    const std::vector<float> burst = {0.08f, 0.2f, 0.45f};
    // For effects whose scenario sets no life, sampled over three seconds.
    const std::vector<float> steady = {0.6f, 1.7f, 3.0f};
    std::vector<Scenario> list;

    list.push_back({.title = "bloodEffect: a bullet hit, at the target's corner, following it",
                    .effect = "bloodEffect",
                    .stills = {0.05f, 0.2f, 0.5f},
                    .setup = [](Emitter& e, Entity& b) {
                        e.SetPosition(b.GetPosition());
                        e.Follow(&b);
                    }});
    list.push_back({.title = "bloodEffect: a death (45 particles, 0.8 s)",
                    .effect = "bloodEffect",
                    .stills = {0.2f, 0.6f, 1.0f},
                    .animation = nullptr,
                    .setup = [](Emitter& e, Entity& b) {
                        // Half of the default 64 by 48 body, so the burst starts at the body's
                        // centre. The entity still exists and gives the position, though no figure
                        // is drawn.
                        e.SetPosition(b.GetPosition().x + 32.0f, b.GetPosition().y + 24.0f);
                        e.SetMaxParticles(45);
                        e.SetLife(0.8f);
                    }});
    list.push_back({.title = "levelUp: above the head, 0.25 s",
                    .effect = "levelUp",
                    .stills = {0.12f, 0.4f, 0.9f},
                    .setup = AboveHeadFor(0.25f)});
    for (const char* name :
         {"radiationEffect", "fire", "stunEffect", "transfusion", "allure", "command2", "rage2"}) {
        list.push_back({.title = std::string(name) + ": status on a character",
                        .effect = name,
                        .stills = steady,
                        .everyFrame = AtStatusPoint});
    }
    list.push_back({.title = "bleedingEffect: status on a character walking right",
                    .effect = "bleedingEffect",
                    .width = 300,
                    .stills = {1.0f, 2.0f, 3.0f},
                    .setup =
                        [](Emitter&, Entity& b) {
                            // The height of 76 is the one Run's default placement would give. At
                            // 60 px/s the body covers 180 pixels in 3 seconds, so by the last
                            // still it reaches x = 200 and its 64 pixels still fit in the width of
                            // 300.
                            b.SetPosition(20.0f, 76.0f);
                            b.SetVelocity(KRN::Vector(60.0f, 0.0f));
                        },
                    .everyFrame = AtStatusPoint});
    list.push_back({.title = "Bite: a mutant's bite, on the victim's centre, 0.15 s",
                    .effect = "Bite",
                    .stills = burst,
                    .setup = AtCentreFor(0.15f)});
    list.push_back({.title = "Slash: a mutant's claws, on the victim's centre, 0.15 s",
                    .effect = "Slash",
                    .stills = burst,
                    .setup = AtCentreFor(0.15f)});
    list.push_back({.title = "recruitEffectv2: on a recruitable townsperson, 0.75 s",
                    .effect = "recruitEffectv2",
                    .stills = {0.2f, 0.5f, 0.9f},
                    .setup = [](Emitter& e, Entity& b) {
                        AtCentre(e, b);
                        e.Follow(&b);
                        e.SetLife(0.75f);
                    }});
    list.push_back({.title = "heals: above the head, 0.25 s",
                    .effect = "heals",
                    .stills = {0.15f, 0.45f, 0.9f},
                    .setup = AboveHeadFor(0.25f)});
    list.push_back({.title = "cyborg_shield: a full shield on the cyborg",
                    .effect = "cyborg_shield",
                    .stills = steady,
                    .animation = "CyborgIdle",
                    .setup = [](Emitter& e, Entity&) { e.SetScaleRange(1.0f, 3.0f, 0.0f, 0.0f); },
                    .everyFrame = AtCentre});
    // Naming std::pair in the first entry gives the list its element type; the bare braces after
    // it are converted to that type.
    for (const auto& [name, pusher] : {std::pair{"knockback", "GunIdle"},
                                       {"brawl_knockback", "BrawlerIdle"},
                                       {"cyborg_knockback", "CyborgIdle"},
                                       {"medic_knockback", "MedicIdle"}}) {
        list.push_back({.title = std::string(name) + ": a push, 0.15 s (dots: the push's reach)",
                        .effect = name,
                        .width = 240,
                        .height = 240,
                        .stills = {0.05f, 0.13f, 0.25f},
                        .animation = pusher,
                        .setup = AtCentreFor(0.15f),
                        .ground = [](Image& g) { DottedCircle(g, 120.0f, 120.0f, 100.0f, DuneShadow); }});
    }
    list.push_back({.title = "savePoint: a save tile",
                    .effect = "savePoint",
                    .stills = steady,
                    .animation = nullptr,
                    .setup =
                        [](Emitter& e, Entity&) {
                            // The middle of the 64 by 64 tile outlined from (68, 68).
                            e.SetPosition(100.0f, 100.0f);
                            e.SetScaleRange(0.0f, 0.2f, 0.0f, 0.0f);
                            e.SetRate(0.0f);
                        },
                    .everyFrame =
                        [](Emitter& e, Entity&) {
                            // Only the start and end colours are replaced. The variations are read
                            // back from the emitter and passed in again, so they keep their
                            // current values.
                            e.SetColorRange(KRN::Colors::White, KRN::Colors::White,
                                            e.GetColorStartVariation(), e.GetColorEndVariation());
                        },
                    .ground = [](Image& g) { g.StrokeRect(68, 68, 64, 64, DuneShadow); }});
    list.push_back({.title = "savePoint: the player standing on it",
                    .effect = "savePoint",
                    .stills = steady,
                    .setup =
                        [](Emitter& e, Entity& b) {
                            e.SetPosition(100.0f, 100.0f);
                            e.SetScaleRange(0.0f, 0.2f, 0.0f, 0.0f);
                            e.SetRate(0.0f);
                            // Moves the body off Run's default spot: its top edge is now 22 pixels
                            // below the tile's, and it stays centred across the tile.
                            b.SetPosition(68.0f, 90.0f);
                        },
                    .everyFrame =
                        [](Emitter& e, Entity&) {
                            e.SetColorRange(KRN::Colors::Red, KRN::Colors::Black, e.GetColorStartVariation(),
                                            e.GetColorEndVariation());
                        },
                    .ground = [](Image& g) { g.StrokeRect(68, 68, 64, 64, DuneShadow); }});
    list.push_back({.title = "skillCooldownFinished: over the HUD's skill icon (screen space)",
                    .effect = "skillCooldownFinished",
                    .width = 200,
                    .height = 200,
                    .stills = {0.08f, 0.25f, 0.45f},
                    .animation = nullptr,
                    .setup = [](Emitter& e, Entity&) { e.SetPosition(100.0f, 103.0f); },
                    .ground =
                        [](Image& g) {
                            g.FillRect(30, 55, 55, 55, Umber);
                            g.StrokeRect(30, 55, 55, 55, Ink);
                            // This square's corner is the point where setup puts the effect, (100,
                            // 103), so the two must be moved together.
                            g.FillRect(100, 103, 31, 31, Steel);
                            g.StrokeRect(100, 103, 31, 31, Ink);
                            g.FillRect(30, 110, 65, 10, Grey);
                            g.FillRect(31, 111, 50, 8, Blood);
                        }});
    list.push_back({.title = "flameThrowerEffect: firing to the right (the weapon's reach is 320)",
                    .effect = "flameThrowerEffect",
                    .width = 460,
                    .stills = {0.15f, 0.6f},
                    .heldWeapon = "flamethrower_top.png",
                    .setup =
                        [](Emitter& e, Entity& b) {
                            // The body is placed and turned first, because the emitter's rotation
                            // and the muzzle are both worked out from it.
                            b.SetPosition(10.0f, 76.0f);
                            b.SetRotation(kPi / 2.0f);
                            e.SetRotation(b.GetRotation() - kPi);
                            e.SetPosition(Muzzle(b, "GunIdle", 60.0f));
                            e.SetRunning(true);
                        },
                    .ground =
                        [](Image& g) {
                            for (int y = 0; y < g.Height(); y += 4) {
                                // The dotted line marks the reach, measured from the middle of the
                                // body: x = 10 plus half of 64 is 42, and 320 further is 362.
                                g.Set(42 + 320, y, DuneShadow);
                            }
                        }});
    // Builds one trail scenario. The everyFrame callback captures the animation name by value,
    // because this lambda's parameters are gone by the time Run calls it.
    const auto trail = [](const char* name, const char* animation) {
        return Scenario{.title = std::string(name) + ": the ambulance's trail, driving left at 1800 px/s",
                        .effect = name,
                        .width = 940,
                        .height = 150,
                        .stills = {0.45f, 1.3f},
                        .animation = animation,
                        .centred = false,
                        .bodySize = {64.0f, 64.0f},
                        .setup =
                            [](Emitter& e, Entity& b) {
                                b.SetPosition(880.0f, 70.0f);
                                // At 0.45 s the vehicle has gone 810 pixels, from 880 to 70, and
                                // is still in view. By 1.3 s it is far past the left edge and only
                                // what it left behind can show.
                                b.SetVelocity(KRN::Vector(-1800.0f, 0.0f));
                                e.SetLife(3.0f);
                            },
                        .everyFrame =
                            [animation](Emitter& e, Entity& b) {
                                AnimationPlayback playback;
                                playback.SetAnimation(animation);
                                // The emitter is moved to the anchor on each frame instead of
                                // following the body, which ties the trail's source to the
                                // figure's anchor and not to its rectangle.
                                e.SetPosition(AnimationSystem::GetInstance()->AnchorPoint(
                                    playback, b.GetPosition().x, b.GetPosition().y));
                            }};
    };
    list.push_back(trail("medical_driveby", "Driveby"));
    list.push_back(trail("pheonix_Down", "PhoenixDown"));
    list.push_back({.title = "radicorn_mane: on the unicorn charging down at 1200 px/s",
                    .effect = "radicorn_mane",
                    .width = 200,
                    .height = 700,
                    .stills = {0.45f},
                    .animation = "Radicorn",
                    .centred = false,
                    .bodySize = {64.0f, 64.0f},
                    .setup = [](Emitter& e, Entity& b) {
                        // Starts partly above the still. At 1200 px/s it covers 540 pixels by 0.45
                        // s, so it is painted at y = 500 of 700. AtCentre reads the body's
                        // position and so has to come after this.
                        b.SetPosition(68.0f, -40.0f);
                        b.SetVelocity(KRN::Vector(0.0f, 1200.0f));
                        AtCentre(e, b);
                        e.Follow(&b);
                    }});
    list.push_back({.title = "radzilla_AOE: Radzilla's burst (dots: the reach of its damage)",
                    .effect = "radzilla_AOE",
                    .width = 540,
                    .height = 540,
                    .stills = {0.35f, 2.0f},
                    .animation = "Radzilla_Idle",
                    .bodySize = {177.0f, 192.0f},
                    .setup =
                        [](Emitter& e, Entity& b) {
                            // Half of the 177 by 192 body is taken off, which puts its centre at
                            // (270, 270), the middle of the dotted circle. This replaces Run's
                            // default placement, which sits 10 pixels lower.
                            b.SetPosition(270.0f - 88.5f, 270.0f - 96.0f);
                            AtCentre(e, b);
                            e.Follow(&b);
                            e.SetLife(12.0f);
                        },
                    .ground = [](Image& g) { DottedCircle(g, 270.0f, 270.0f, 235.5f, DuneShadow); }});
    return list;
}

// One effect run frame by frame; `paint` is called at each still with the frame painted.
void Run(CanvasGraphics& graphics, const ParticleLibrary& library, const Scenario& scenario,
         const std::function<void(const Image&)>& paint) {
    // Covers the random numbers drawn while the effect is created and set up; SandGround reseeds
    // before the first frame.
    KRN::Random::Seed(1234);
    Entity* body = new Entity();
    // Size and position come before setup, because the setup callbacks read both and may then
    // override them.
    body->SetSize(scenario.bodySize);
    body->SetPosition((float(scenario.width) - scenario.bodySize.width) / 2.0f,
                      (float(scenario.height) - scenario.bodySize.height) / 2.0f + 10.0f);
    Emitter* effect = library.CreateEffect(scenario.effect);
    if (scenario.setup) {
        scenario.setup(*effect, *body);
    }
    Image ground = SandGround(scenario.width, scenario.height);
    if (scenario.ground) {
        scenario.ground(ground);
    }
    size_t next = 0;
    for (int frame = 1; next < scenario.stills.size(); ++frame) {
        if (scenario.everyFrame) {
            scenario.everyFrame(*effect, *body);
        }
        // The effect is placed and updated before the body is, so an effect placed by everyFrame
        // uses the body's position from the end of the frame before.
        effect->Update(kFrame);
        body->Update(kFrame);
        // The small tolerance lets a frame count when rounding leaves it just under the wanted
        // time: 0.45 s is meant to be frame 27. Times between frames take the next one, so 0.08 s
        // is painted at frame 5, about 0.083 s.
        if (float(frame) * kFrame + 1e-4f >= scenario.stills[next]) {
            // A fresh copy of the ground for each still, so particles from an earlier still do not
            // pile up. It is a local, so the target is cleared before it goes out of scope.
            Image still = ground;
            graphics.SetTarget(&still);
            effect->Render();
            PaintBody(scenario, *body);
            graphics.SetTarget(nullptr);
            paint(still);
            ++next;
        }
    }
    // The effect is released before the body, since setup may have told it to follow that body.
    effect->Release();
    body->Release();
}

// The menu dust as the shell runs it: loaded straight from its file, put at (-200, H - 160)
// every frame, over the backdrop's visible corner.
void RunMenuDust(CanvasGraphics& graphics, const std::vector<float>& stills,
                 const std::function<void(const Image&)>& paint) {
    KRN::Random::Seed(99);
    Image backdrop;
    Image screen(800, 600, Night);
    // Without the backdrop the dust is still painted, over plain Night. The region taken is the
    // bottom right 800 by 600: a 1920 by 1080 picture would be read from (1120, 480).
    if (Image::LoadPng("resources/graphics/background.png", backdrop)) {
        screen.BlitRegion(backdrop, backdrop.Width() - 800, backdrop.Height() - 600, 800, 600, 0, 0);
    }
    Emitter* dust = ParticleLibrary::LoadEmitter("resources/Particles/menuDust.xml");
    size_t next = 0;
    for (int frame = 1; next < stills.size(); ++frame) {
        dust->SetPosition(-200.0f, 600.0f - 160.0f);
        dust->Update(kFrame);
        if (float(frame) * kFrame + 1e-4f >= stills[next]) {
            Image still = screen;
            graphics.SetTarget(&still);
            dust->Render();
            graphics.SetTarget(nullptr);
            paint(still);
            ++next;
        }
    }
    dust->Release();
}

}  // namespace

// The figures are loaded into the shared AnimationSystem before any scenario runs, because
// PaintBody, Muzzle and the trail callbacks select them there by name.
Image PaintParticleSheet(CanvasGraphics& graphics) {
    ParticleLibrary library;
    library.LoadParticleEffects("resources/Particles/*");
    AnimationSystem* animations = AnimationSystem::GetInstance();
    for (const char* file : {"GunAnim.xml", "BrawlerAnim.xml", "CyborgAnim.xml", "MedicAnim.xml",
                             "Radzilla_Anim.xml", "RADicorn.xml", "Medic_Active.xml"}) {
        // A figure that fails to load is reported and the sheet carries on; this does not add to
        // the failure count in main.
        if (!animations->LoadAnimation(file)) {
            std::fprintf(stderr, "particles: the sheet shows no figures from %s\n", file);
        }
    }

    constexpr int kSheetWidth = 1960, kGap = 8, kCaption = 18;
    const FontFace face(DejaVu + "DejaVuSans-Bold.ttf", 12, FontFace::Rendering::Mono);
    const TextPainter painter(face);
    const TextStyle captionStyle{.fill = Sand};
    const TextStyle timeStyle{.fill = Ink};

    // Blocks are laid out left to right in rows; the sheet grows downward as they are placed.
    std::vector<std::pair<Image, std::pair<int, int>>> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    const auto place = [&](Image block) {
        // The second test keeps a block wider than the sheet from leaving an empty row above it.
        // Blocks 616 wide start at 8, 640 and 1264; the third ends at 1880, inside the limit of
        // 1952, and a fourth wraps.
        if (x + block.Width() > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // The height is read before the block is moved away; after that its width has to come from
        // the stored copy.
        rowHeight = std::max(rowHeight, block.Height());
        placed.push_back({std::move(block), {x, y}});
        x += placed.back().first.Width() + 2 * kGap;
    };
    const auto block = [&](const std::string& title, int width, int height, size_t count,
                           const std::function<void(const std::function<void(const Image&)>&)>& run,
                           const std::vector<float>& stills) {
        // Three stills of 200 make 3 * 200 + 2 * 8 = 616. A title wider than the stills widens the
        // block, so it is not cut off.
        const int stillsWidth = int(count) * width + int(count - 1) * kGap;
        Image out(std::max(stillsWidth, painter.Width(title, captionStyle) + 4), height + kCaption, Night);
        painter.Draw(out, title, 0, 2, captionStyle);
        // Picks both the column and the time label, so the run must call back once per still, in
        // the order of the list, and count must equal its length. The label shows the time asked
        // for, not that of the frame.
        size_t index = 0;
        run([&](const Image& still) {
            const int left = int(index) * (width + kGap);
            out.Blit(still, left, kCaption);
            char time[16];
            std::snprintf(time, sizeof time, "%.2f s", double(stills[index]));
            painter.Draw(out, time, left + 4, kCaption + height - 16, timeStyle);
            ++index;
        });
        place(std::move(out));
    };

    const std::vector<float> dustStills = {3.0f, 14.0f};
    block(
        "menuDust: behind the menus, at (-200, 440) every frame, over the backdrop", 800, 600,
        dustStills.size(), [&](const auto& paint) { RunMenuDust(graphics, dustStills, paint); }, dustStills);
    x = kSheetWidth;  // the grid starts on a new row
    for (const Scenario& scenario : Scenarios()) {
        block(
            scenario.title, scenario.width, scenario.height, scenario.stills.size(),
            [&](const auto& paint) { Run(graphics, library, scenario, paint); }, scenario.stills);
    }

    // Done after the last scenario, and while the graphics manager still exists: main deletes it
    // once this function has returned.
    animations->UnloadAll();
    // The sheet's height is known only now, which is why the blocks were kept as separate images.
    // The last row has not been added to y yet, hence rowHeight.
    Image sheet(kSheetWidth, y + rowHeight + kGap, Night);
    for (const auto& [image, at] : placed) {
        sheet.Blit(image, at.first, at.second);
    }
    return sheet;
}
