/*
 * Drives particle emitters in small time steps and checks when particles are born, where they
 * start, how they change and when they go back to the pool. A test configures an emitter through
 * its setters, calls Update repeatedly and then inspects the live particles, while drawing and
 * texture use are read from a recording graphics manager. Single particles and the random helpers
 * are also tested directly. Emitters and entities are reference counted and are given up with
 * Release, not deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Emitter.h"
#include "content/ParticleRandom.h"
#include "framework/Random.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using TestSupport::RecordingGraphicsManager;

// Seconds per update. The birth counts and ages expected below are worked out from this value, so
// changing it means working them out again.
constexpr float kFrame = 0.016f;

// Starts every test with an emitter whose particles live 100 s without variation, so none die
// during the short runs unless a test sets another lifetime.
class EmitterTest : public ::testing::Test {
protected:
    // The graphics manager must be installed before SetTexture asks for the image. The fixed seed
    // makes the random draws the same on each run.
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        KRN::Random::Seed(7);
        emitter = new Emitter();
        emitter->SetTexture("resources/graphics/particles/dot.png");
        emitter->SetSize(KRN::Size(16, 8));
        emitter->SetLifetime(100.0f, 0.0f);
        emitter->SetRate(0.1f);
    }
    void TearDown() override {
        // The emitter is released while the manager that holds its texture is still installed. It
        // is null when a test has already released it.
        if (emitter != nullptr) {
            emitter->Release();
        }
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // Particles born by each of `frames` updates.
    std::vector<int> BirthsPerFrame(int frames) {
        std::vector<int> births;
        for (int i = 0; i < frames; ++i) {
            // The growth of the list equals the births only while no particle dies in the same
            // update; with a death the unsigned difference could even wrap.
            const size_t before = emitter->GetParticles().size();
            emitter->Update(kFrame);
            births.push_back(static_cast<int>(emitter->GetParticles().size() - before));
        }
        return births;
    }

    RecordingGraphicsManager* graphics = nullptr;
    Emitter* emitter = nullptr;
};

TEST_F(EmitterTest, AtARateOfATenthAParticleIsBornEverySeventhFrame) {
    // The timer restarts from zero at a birth. If the extra 0.012 s were carried over, the second
    // birth would come on frame 13 (0.012 + 6 × 0.016 = 0.108) instead of 14.
    const std::vector<int> births = BirthsPerFrame(70);
    for (int i = 0; i < 70; ++i) {
        // The timer must exceed the rate: 7 × 0.016 = 0.112 is the first frame past 0.1.
        EXPECT_EQ(births[static_cast<size_t>(i)], (i + 1) % 7 == 0 ? 1 : 0) << "frame " << i + 1;
    }
}

TEST_F(EmitterTest, AtMostOneParticleIsBornPerUpdate) {
    emitter->SetRate(0.001f);
    // One second covers a thousand intervals of 0.001 s, but the missed births are not made up.
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->GetParticles().size(), 1u);
}

TEST_F(EmitterTest, TheParticleLimitCapsTheLiveCount) {
    emitter->SetRate(0.0f);
    const struct {
        int limit;
        size_t live;
    } cases[] = {{0, 0}, {5, 5}, {-1, 200}};
    for (const auto& c : cases) {
        Emitter* limited = new Emitter();
        limited->SetLifetime(100.0f, 0.0f);
        limited->SetMaxParticles(c.limit);
        for (int i = 0; i < 200; ++i) {
            limited->Update(kFrame);
        }
        EXPECT_EQ(limited->GetParticles().size(), c.live) << c.limit;
        limited->Release();
    }
}

TEST_F(EmitterTest, ACopyWithAFiniteLifeSpawnsAtOnceAndStopsWhenItsAgePassesIt) {
    emitter->SetLife(0.25f);
    emitter->SetRate(0.0f);
    emitter->SetLifetime(1.0f, 0.0f);
    emitter->SetSpeedRange(100.0f, 100.0f, 0.0f, 0.0f);
    Emitter* copy = new Emitter(*emitter);
    // Ages 0.016 … 0.24 spawn; at 0.256 the emitter has stopped.
    for (int i = 0; i < 20; ++i) {
        copy->Update(kFrame);
    }
    // The emitter stops after 0.25 s, but it is spent only when its last particle is gone too.
    // Code that drops it as soon as it stops running would cut off particles still in flight.
    EXPECT_FALSE(copy->IsRunning());
    EXPECT_EQ(copy->GetParticles().size(), 15u);
    // Its particles go on moving until their own lifetimes end.
    const float y = copy->GetParticles().front().position.y;
    copy->Update(kFrame);
    EXPECT_GT(copy->GetParticles().front().position.y, y);
    EXPECT_FALSE(copy->IsSpent());
    for (int i = 0; i < 100; ++i) {
        copy->Update(kFrame);
    }
    EXPECT_TRUE(copy->GetParticles().empty());
    EXPECT_TRUE(copy->IsSpent());
    copy->Release();
}

// Each interval is drawn around the configured 0.1 s, not around the previous draw, so it stays
// within 0.05 to 0.15. Varying the last value again would let it wander out of that range over the
// roughly 3000 births here.
TEST_F(EmitterTest, TheSpawnIntervalVariesAroundTheRateWithoutDrifting) {
    emitter->SetRateVariation(0.5f);
    emitter->SetLifetime(0.0f, 0.0f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        emitter->Update(kFrame);
        lowest = std::min(lowest, emitter->GetRate());
        highest = std::max(highest, emitter->GetRate());
    }
    EXPECT_GE(lowest, 0.05f);
    EXPECT_LE(highest, 0.15f);
    // The inner bounds show that the draws spread over the whole range and do not merely stay
    // inside it.
    EXPECT_LT(lowest, 0.06f);
    EXPECT_GT(highest, 0.14f);
}

TEST_F(EmitterTest, DeadParticlesReturnToThePoolAndAreReused) {
    emitter->SetRate(0.0f);
    emitter->SetLifetime(0.05f, 0.0f);
    emitter->Update(kFrame);
    EXPECT_EQ(emitter->GetParticles().size(), 1u);
    // The first birth fills the pool with a whole batch and takes one particle out of it, which
    // leaves 99.
    EXPECT_EQ(emitter->GetPoolSize(), static_cast<size_t>(Emitter::kPoolBatch - 1));
    for (int i = 0; i < 500; ++i) {
        emitter->Update(kFrame);
    }
    // About four alive at a time: the first batch of 100 is never exhausted.
    EXPECT_LE(emitter->GetParticles().size(), 4u);
    // Live and pooled particles together must still make one batch: a smaller sum would mean lost
    // particles, a larger one a needless second batch.
    EXPECT_EQ(emitter->GetParticles().size() + emitter->GetPoolSize(),
              static_cast<size_t>(Emitter::kPoolBatch));
}

TEST_F(EmitterTest, AParticleWithoutLifetimeNeverMovesOrFadesAndGoesAtItsNextUpdate) {
    Particle particle;
    particle.lifetime = 0.0f;
    particle.speedStart = particle.speedEnd = 100.0f;
    particle.colorStart = KRN::Colors::White;
    particle.colorEnd = KRN::Colors::Black;
    // With no lifetime there is no fraction of it to compute, so position and colour stay as they
    // are and only the age grows.
    particle.Update(0.5f);
    EXPECT_EQ(particle.position.x, 0.0f);
    EXPECT_EQ(particle.position.y, 0.0f);
    EXPECT_EQ(particle.color, KRN::Colors::White);
    EXPECT_EQ(particle.age, 0.5f);

    emitter->SetLifetime(0.0f, 0.0f);
    emitter->SetRate(0.0f);
    emitter->Update(kFrame);
    EXPECT_TRUE(emitter->GetParticles().empty());
    // A full pool shows that the batch was created and that its one newborn was already returned
    // within the same update.
    EXPECT_EQ(emitter->GetPoolSize(), static_cast<size_t>(Emitter::kPoolBatch));
}

TEST_F(EmitterTest, AParticleMovesFadesScalesAndSpinsOverItsLifetime) {
    Particle particle;
    particle.lifetime = 2.0f;
    particle.direction = 0.0f;
    particle.speedStart = 100.0f;
    particle.speedEnd = 300.0f;
    particle.colorStart = KRN::Color(255, 200, 0, 10);
    particle.colorEnd = KRN::Color(0, 100, 255, 11);
    particle.scaleStart = 1.0f;
    particle.scaleEnd = 3.0f;
    particle.spinStart = 1.0f;
    particle.spinEnd = 3.0f;
    particle.Update(1.0f);
    // Halfway: speed 200 straight down (direction 0), colour and scale halfway.
    EXPECT_NEAR(particle.position.x, 0.0f, 1e-4);
    // The age advances before the speed is worked out: at 1 s of 2 the speed is 100 + 0.5 × 200 =
    // 200, which is applied to the whole step.
    EXPECT_FLOAT_EQ(particle.position.y, 200.0f);
    // The expected channels fit a change that is cut to a whole number before it is added: 255 −
    // 127 = 128, 0 + 127 = 127 and 10 + 0 = 10.
    EXPECT_EQ(particle.color, KRN::Color(128, 150, 127, 10));
    EXPECT_FLOAT_EQ(particle.scale, 2.0f);
    EXPECT_FLOAT_EQ(particle.rotation, 2.0f);
    // A quarter turn heads for −x.
    Particle sideways;
    sideways.lifetime = 1.0f;
    sideways.direction = 1.5707963f;
    sideways.speedStart = sideways.speedEnd = 10.0f;
    sideways.Update(1.0f);
    // Movement follows (−sin, cos) of the direction, so π/2 gives −10 on x and nothing on y.
    EXPECT_NEAR(sideways.position.x, -10.0f, 1e-4);
    EXPECT_NEAR(sideways.position.y, 0.0f, 1e-4);
}

TEST_F(EmitterTest, VaryAndSpreadKeepTheirExactRanges) {
    EXPECT_EQ(ParticleRandom::Vary(5.0f, 0.0f), 5.0f);
    // A negative base comes back unvaried, as does a negative or zero width given to Spread.
    EXPECT_EQ(ParticleRandom::Vary(-2.0f, 0.5f), -2.0f);
    EXPECT_EQ(ParticleRandom::Spread(-1.0f), -1.0f);
    EXPECT_EQ(ParticleRandom::Spread(0.0f), 0.0f);
    for (int i = 0; i < 1000; ++i) {
        const float varied = ParticleRandom::Vary(10.0f, 0.5f);
        EXPECT_GE(varied, 5.0f);
        EXPECT_LE(varied, 15.0f);
        const float spread = ParticleRandom::Spread(2.0f);
        EXPECT_GE(spread, -2.0f);
        EXPECT_LE(spread, 2.0f);
    }
    // The spin factor: uniform in −0.799 … 0.801.
    KRN::Random::Seed(1);
    for (int i = 0; i < 1000; ++i) {
        // The variation is a fraction of the base: 0.001 × 800 = 0.8 either way around 0.001.
        const float factor = ParticleRandom::Vary(0.001f, 800.0f);
        EXPECT_GE(factor, -0.7991f);
        EXPECT_LE(factor, 0.8011f);
    }
}

TEST_F(EmitterTest, AColourChannelPushedPast255WrapsRound) {
    // Find a state whose next draw is the top of the range, so 250 varied by 0.1 gives 275.
    uint32_t seed = 0;
    for (;; ++seed) {
        KRN::Random::Seed(seed);
        if (KRN::Random::Next() == KRN::Random::kMax) {
            break;
        }
    }
    // The search used up the draw it was looking for, so the same seed is set again to have it
    // come next.
    KRN::Random::Seed(seed);
    const KRN::Color varied = ParticleRandom::VaryColor(KRN::Color(250, 250, 250, 250), 0.1f);
    // 250 × 1.1 = 275, and 275 − 256 = 19. Only red is checked, because it takes the first draw,
    // the one known to be the top value.
    EXPECT_EQ(varied.red, 19);
    EXPECT_EQ(ParticleRandom::LowByte(275.9), 19);
    EXPECT_EQ(ParticleRandom::LowByte(-1.5), 255);
    EXPECT_EQ(ParticleRandom::LowByte(NAN), 0);
}

TEST_F(EmitterTest, BoxParticlesAreBornInsideTheBoxAndHeadAwayFromTheCentre) {
    emitter->SetShape(Emitter::kShapeBox);
    // For a box the radius and angle serve as width and height around the position: 40 by 20 at
    // (100, 50) spans x from 80 to 120 and y from 40 to 60.
    emitter->SetRadius(40.0f);
    emitter->SetAngle(20.0f);
    emitter->SetPosition(100.0f, 50.0f);
    emitter->SetRate(0.0f);
    emitter->SetLifetime(100.0f, 0.0f);
    for (int i = 0; i < 300; ++i) {
        // A rate of 0 gives a birth on each update, and the tiny step leaves the particles next to
        // no time to move from where they were born.
        emitter->Update(0.0001f);
    }
    for (const Particle& particle : emitter->GetParticles()) {
        EXPECT_GE(particle.position.x, 80.0f);
        EXPECT_LT(particle.position.x, 120.0f);
        EXPECT_GE(particle.position.y, 40.0f);
        EXPECT_LT(particle.position.y, 60.0f);
        EXPECT_GE(particle.direction, 0.0f);
        EXPECT_LE(particle.direction, 3.1416f);
    }
}

TEST_F(EmitterTest, LineParticlesAreBornAlongTheLineAndAShortLineUsesItsStart) {
    emitter->SetShape(Emitter::kShapeLine);
    emitter->SetAngle(-1.5707963f);
    emitter->SetRadius(50.0f);
    emitter->SetPosition(10.0f, 20.0f);
    emitter->SetRate(0.0f);
    for (int i = 0; i < 100; ++i) {
        emitter->Update(0.0001f);
    }
    for (const Particle& particle : emitter->GetParticles()) {
        // Angle −π/2 runs the line to the right; the particles travel up.
        EXPECT_GE(particle.position.x, 10.0f - 1e-3f);
        EXPECT_LT(particle.position.x, 60.0f);
        EXPECT_NEAR(particle.position.y, 20.0f, 1e-3);
        // The direction is the line's angle plus 3π/2, here π, which by (−sin, cos) points towards
        // smaller y.
        EXPECT_NEAR(particle.direction, -1.5707963f + 3.0f * 3.14159265f / 2.0f, 1e-5);
    }
    Emitter* shortLine = new Emitter();
    shortLine->SetShape(Emitter::kShapeLine);
    shortLine->SetRadius(0.5f);
    shortLine->SetPosition(3.0f, 4.0f);
    shortLine->SetLifetime(1.0f, 0.0f);
    shortLine->Update(0.0001f);
    ASSERT_EQ(shortLine->GetParticles().size(), 1u);
    EXPECT_EQ(shortLine->GetParticles()[0].position.x, 3.0f);
    EXPECT_EQ(shortLine->GetParticles()[0].position.y, 4.0f);
    shortLine->Release();
}

TEST_F(EmitterTest, ConeParticlesAreBornWithinTheRadiusAroundTheDirection) {
    // No shape is set, so the cone is what an emitter uses by default.
    emitter->SetRadius(30.0f);
    emitter->SetAngle(0.5f);
    emitter->SetRotation(1.0f);
    emitter->SetRate(0.0f);
    for (int i = 0; i < 200; ++i) {
        emitter->Update(0.0001f);
    }
    for (const Particle& particle : emitter->GetParticles()) {
        EXPECT_LE(std::hypot(particle.position.x, particle.position.y), 30.0f + 1e-3f);
        // The angle is the full opening, split evenly about the rotation: 1.0 ± 0.25.
        EXPECT_GE(particle.direction, 0.75f - 1e-5f);
        EXPECT_LE(particle.direction, 1.25f + 1e-5f);
    }
}

TEST_F(EmitterTest, RenderCentresEachLiveParticleOnItsPosition) {
    emitter->SetRate(0.0f);
    emitter->SetScaleRange(2.0f, 2.0f, 0.0f, 0.0f);
    emitter->SetColorRange(KRN::Colors::Red, KRN::Colors::Red, 0.0f, 0.0f);
    emitter->SetPosition(100.0f, 100.0f);
    emitter->Update(0.0001f);
    ASSERT_EQ(emitter->GetParticles().size(), 1u);
    const Particle particle = emitter->GetParticles()[0];
    emitter->Render();
    const auto calls = graphics->CallsOf(RecordingGraphicsManager::Kind::Texture);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileName, "resources/graphics/particles/dot.png");
    // The image of 16 × 8 is drawn at scale 2, so half its drawn size, 16 and 8, is taken off the
    // position. The rotation offset below stays in unscaled pixels, 8 and 4.
    EXPECT_FLOAT_EQ(calls[0].position.x, particle.position.x - 16.0f);
    EXPECT_FLOAT_EQ(calls[0].position.y, particle.position.y - 8.0f);
    EXPECT_EQ(calls[0].rotationOffset.x, 8.0f);
    EXPECT_EQ(calls[0].rotationOffset.y, 4.0f);
    EXPECT_EQ(calls[0].color, KRN::Colors::Red);
    EXPECT_EQ(calls[0].scale.width, 2.0f);
    EXPECT_EQ(calls[0].rotation, particle.rotation);
}

TEST_F(EmitterTest, AnEmitterIsAnEntityThatNeverCollides) {
    EXPECT_EQ(emitter->GetType(), 8);
    // The rectangle is empty although SetUp gave the emitter a size.
    EXPECT_TRUE(emitter->GetRect() == KRN::Rectangle(0, 0, 0, 0));
}

TEST_F(EmitterTest, AFollowingEmitterRidesAlongAndLetsGoWhenDestroyed) {
    Entity* carrier = new Entity();
    carrier->SetPosition(10.0f, 10.0f);
    emitter->SetPosition(15.0f, 5.0f);
    emitter->Follow(carrier);
    EXPECT_EQ(carrier->GetRefCount(), 2u);
    carrier->SetPosition(30.0f, 0.0f);
    emitter->Update(kFrame);
    // Follow fixes the offset at the moment of the call, (15 − 10, 5 − 10) = (5, −5), and the next
    // update adds it to the carrier's new position (30, 0).
    EXPECT_EQ(emitter->GetPosition().x, 35.0f);
    EXPECT_EQ(emitter->GetPosition().y, -5.0f);
    // Following the same entity again keeps one reference.
    emitter->Follow(carrier);
    EXPECT_EQ(carrier->GetRefCount(), 2u);
    emitter->Release();
    // Keeps TearDown from releasing the emitter a second time.
    emitter = nullptr;
    EXPECT_EQ(carrier->GetRefCount(), 1u);
    carrier->Release();
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
}

TEST_F(EmitterTest, SetTextureSwapsTheImage) {
    emitter->SetTexture("resources/graphics/particles/other.png");
    // The old image's reference must be given back on a swap, or the texture would stay loaded.
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/dot.png"), 0);
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/other.png"), 1);
    EXPECT_EQ(emitter->GetTextureFile(), "resources/graphics/particles/other.png");
}

}  // namespace
