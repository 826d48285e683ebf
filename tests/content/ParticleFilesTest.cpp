// The shipped particle effects, read by the game's own particle library and run by its
// emitters: every effect the game creates is there under its name with an image of the size
// its file gives, tinted art is neutral grey, colours cannot wrap, the emission times follow
// how the game uses each effect, and the menu dust and the flamethrower jet move the way
// they must where the game puts them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Emitter.h"
#include "content/ParticleLibrary.h"
#include "framework/Random.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"

namespace {

// The game reads the particle folder relative to its working folder, the repository root in
// tests.
const char* const ParticleFolderPattern = "resources/Particles/*";

const char* const EffectNames[] = {"menuDust",        "bloodEffect",     "levelUp",
                                   "radiationEffect", "bleedingEffect",  "fire",
                                   "stunEffect",      "transfusion",     "allure",
                                   "command2",        "rage2",           "Bite",
                                   "Slash",           "recruitEffectv2", "flameThrowerEffect",
                                   "heals",           "pheonix_Down",    "medical_driveby",
                                   "radicorn_mane",   "brawl_knockback", "cyborg_knockback",
                                   "medic_knockback", "knockback",       "skillCooldownFinished",
                                   "cyborg_shield",   "radzilla_AOE",    "savePoint"};

class ParticleFilesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }

    void SetUp() override {
        graphics = new TestSupport::RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        KRN::Random::Seed(2024);
    }
    void TearDown() override {
        library.Clear();
        KRN::Platform::SetDebugSink(nullptr);
        KRN::GraphicsManager::DeleteInstance();
    }

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    ParticleLibrary library;
    std::vector<std::string> debugLines;
};

TEST_F(ParticleFilesTest, EveryEffectLoadsUnderItsNameWithAnImageOfItsSize) {
    EXPECT_EQ(library.LoadParticleEffects(ParticleFolderPattern), int(std::size(EffectNames)));
    EXPECT_EQ(library.Count(), std::size(EffectNames));
    EXPECT_EQ(debugLines, std::vector<std::string>()) << "the reader complained";
    for (const char* name : EffectNames) {
        SCOPED_TRACE(name);
        const Emitter* effect = library.Find(name);
        ASSERT_NE(effect, nullptr);
        const std::string& image = effect->GetTextureFile();
        ASSERT_EQ(image.rfind("resources/graphics/", 0), 0u) << image;
        SDL_Surface* surface = IMG_Load(image.c_str());
        ASSERT_NE(surface, nullptr) << image;
        // The image is drawn whole at the file's size times the scale, centred by that size.
        EXPECT_EQ(float(surface->w), effect->GetSize().width);
        EXPECT_EQ(float(surface->h), effect->GetSize().height);
        EXPECT_NE(surface->format->Amask, 0u) << "particle images need their own alpha";
        SDL_FreeSurface(surface);
    }
}

TEST_F(ParticleFilesTest, ParticleImagesAreNeutralGreySoTheFileColoursTintThem) {
    library.LoadParticleEffects(ParticleFolderPattern);
    for (const char* name : EffectNames) {
        SCOPED_TRACE(name);
        const Emitter* effect = library.Find(name);
        ASSERT_NE(effect, nullptr);
        SDL_Surface* loaded = IMG_Load(effect->GetTextureFile().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        int coloured = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const uint8_t* p = row + 4 * x;
                if (p[3] != 0 && (p[0] != p[1] || p[1] != p[2])) {
                    ++coloured;
                }
            }
        }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(coloured, 0);
    }
}

// A channel c varied by a fraction f can reach c + f·c, which the game keeps to its low 8
// bits: a bright particle would flash dark.
TEST_F(ParticleFilesTest, ColourVariationsCannotWrapAChannel) {
    library.LoadParticleEffects(ParticleFolderPattern);
    const auto canWrap = [](KRN::Color colour, float variation) {
        if (variation < 0.0001f) {
            return false;
        }
        for (uint8_t channel : {colour.alpha, colour.red, colour.green, colour.blue}) {
            if (float(channel) * (1.0f + variation) > 255.0f) {
                return true;
            }
        }
        return false;
    };
    for (const char* name : EffectNames) {
        SCOPED_TRACE(name);
        const Emitter* effect = library.Find(name);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(canWrap(effect->GetColorStart(), effect->GetColorStartVariation()));
        EXPECT_FALSE(canWrap(effect->GetColorEnd(), effect->GetColorEndVariation()));
    }
}

// How long each effect emits must suit the code that makes it: effects switched on and off,
// or held until their owner ends, never stop by themselves; effects nobody removes and whose
// emission time the code does not set must stop; the skill-ready flash is removed once its
// age passes its life, so a negative life would remove it before it is seen.
TEST_F(ParticleFilesTest, EmissionTimesSuitHowTheGameUsesEachEffect) {
    enum class Life { Forever, Finite };
    struct Rule {
        const char* name;
        Life life;
        float atLeast;  // for finite lives
    };
    const Rule rules[] = {
        {"menuDust", Life::Forever, 0},
        {"flameThrowerEffect", Life::Forever, 0},
        {"cyborg_shield", Life::Forever, 0},
        {"fire", Life::Forever, 0},
        {"radiationEffect", Life::Forever, 0},
        {"bleedingEffect", Life::Forever, 0},
        {"stunEffect", Life::Forever, 0},
        {"transfusion", Life::Forever, 0},
        {"allure", Life::Forever, 0},
        {"command2", Life::Forever, 0},
        {"rage2", Life::Forever, 0},
        {"savePoint", Life::Forever, 0},
        {"bloodEffect", Life::Finite, 0.05f},
        {"pheonix_Down", Life::Finite, 3.0f},
        {"medical_driveby", Life::Finite, 3.0f},
        {"skillCooldownFinished", Life::Finite, 0.2f},
    };
    library.LoadParticleEffects(ParticleFolderPattern);
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        const Emitter* effect = library.Find(rule.name);
        ASSERT_NE(effect, nullptr);
        if (rule.life == Life::Forever) {
            EXPECT_LT(effect->GetLife(), 0.0f);
        } else {
            EXPECT_GE(effect->GetLife(), rule.atLeast);
            EXPECT_LE(effect->GetLife(), 12.0f) << "a finite life should be short";
        }
    }
    // The stampede's mane is destroyed when the charge ends; if it emits for a while only,
    // that while covers the 3 s charge.
    const Emitter* mane = library.Find("radicorn_mane");
    ASSERT_NE(mane, nullptr);
    EXPECT_TRUE(mane->GetLife() < 0.0f || mane->GetLife() >= 3.0f);
    // The flamethrower makes its jet when it is built and only turns it on while firing.
    const Emitter* jet = library.Find("flameThrowerEffect");
    ASSERT_NE(jet, nullptr);
    EXPECT_FALSE(jet->IsRunning());
}

// A bullet hit's blood stops by itself; a spent fire-and-forget effect is then removed.
TEST_F(ParticleFilesTest, ABulletHitsBloodStopsAndIsSpentWithinASecond) {
    library.LoadParticleEffects(ParticleFolderPattern);
    Emitter* blood = library.CreateEffect("bloodEffect");
    blood->SetPosition(500.0f, 500.0f);
    size_t most = 0;
    float time = 0.0f;
    for (; time < 3.0f && !blood->IsSpent(); time += 1.0f / 60.0f) {
        blood->Update(1.0f / 60.0f);
        most = std::max(most, blood->GetParticles().size());
    }
    EXPECT_GE(most, 5u) << "a hit should throw a handful of drops";
    EXPECT_TRUE(blood->IsSpent());
    EXPECT_LT(time, 1.5f);
    blood->Release();
}

// The shell puts the dust at (-200, screen height - 160) every frame: it must blow across
// the 800 x 600 backdrop, moving right.
TEST_F(ParticleFilesTest, MenuDustBlowsAcrossTheBackdrop) {
    Emitter* dust = ParticleLibrary::LoadEmitter("resources/Particles/menuDust.xml");
    ASSERT_EQ(dust->GetShape(), Emitter::kShapeLine);
    ASSERT_GE(dust->GetRadius(), 1.0f);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        dust->SetPosition(-200.0f, 440.0f);
        dust->Update(1.0f / 60.0f);
    }
    int onScreen = 0, leftHalf = 0, rightHalf = 0;
    for (const Particle& particle : dust->GetParticles()) {
        const KRN::Point p = particle.position;
        if (p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600) {
            ++onScreen;
            (p.x < 400 ? leftHalf : rightHalf) += 1;
        }
        // Travelling right: the heading of its direction points to +x.
        EXPECT_GT(KRN::Vector(0.0f, 1.0f).Rotated(particle.direction).x * particle.speedStart, 0.0f);
    }
    EXPECT_GE(onScreen, 100);
    EXPECT_GE(leftHalf, 30);
    EXPECT_GE(rightHalf, 30);
    dust->Release();
}

// The flamethrower turns its jet to its own rotation − π: facing up, the flames must go up and
// reach about as far as the weapon's 320-pixel range.
TEST_F(ParticleFilesTest, FlamethrowerJetShootsForwardAsFarAsTheFlamesHurt) {
    library.LoadParticleEffects(ParticleFolderPattern);
    Emitter* jet = library.CreateEffect("flameThrowerEffect");
    const float facingUp = 0.0f;
    jet->SetRotation(facingUp - 3.14159265f);
    jet->SetPosition(1000.0f, 1000.0f);
    jet->SetRunning(true);
    float farthest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        jet->Update(1.0f / 60.0f);
        for (const Particle& particle : jet->GetParticles()) {
            const KRN::Vector offset = particle.position - KRN::Point(1000.0f, 1000.0f);
            EXPECT_LT(offset.y, 10.0f) << "flames behind the nozzle";
            EXPECT_LT(std::fabs(offset.x), std::fabs(offset.y) + 10.0f) << "flames outside a 45-degree cone";
            farthest = std::max(farthest, -offset.y);
        }
    }
    EXPECT_GT(farthest, 250.0f);
    EXPECT_LT(farthest, 420.0f);
    jet->Release();
}

}  // namespace
