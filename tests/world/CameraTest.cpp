/*
 * Checks the camera's centring, look-ahead and shake by calling a fresh Camera and reading its
 * getters back. Time moves only through Update, 0.016 s a call. The fixture fixes the screen at
 * 800 × 600, and the expected positions and view rectangles are worked out from that size. Tests
 * that expect a visible shake seed the shared generator first, so their offsets repeat from run to
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/Game.h"
#include "framework/Random.h"
#include "gameplay/Camera.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Game::GetInstance()->SetScreenSize(800, 600); }
};

TEST_F(CameraTest, CenterPutsTheCharacterNearTheMiddleOfTheScreen) {
    Camera camera;
    camera.Center(KRN::Point(1000, 2000), KRN::Size(64, 48));
    // Half the screen less the whole character: 1000 - (400 - 64) = 664. The sign is turned
    // because the position is how far the world is moved, so the view's corner is its negative.
    EXPECT_EQ(camera.GetPosition().x, -(1000 - (400 - 64)));
    EXPECT_EQ(camera.GetPosition().y, -(2000 - (300 - 48)));
    const KRN::Rectangle view = camera.GetViewRect();
    EXPECT_EQ(view, KRN::Rectangle(664, 1748, 1464, 2348));
}

TEST_F(CameraTest, AStandingCharacterLetsTheLookAheadSettleWhereItIs) {
    Camera camera;
    // Run right long enough to build up some look-ahead.
    for (int i = 0; i < 200; ++i) {
        camera.Update(0.016f, KRN::Vector(200, 0));
    }
    ASSERT_GT(camera.GetAcceleration(), 0.0f);
    const float accelerationBefore = camera.GetAcceleration();
    // Standing still: the target jumps to (0, 0), far from the look-ahead, so it closes in.
    camera.Update(0.016f, KRN::Vector(0, 0));
    EXPECT_GT(camera.GetAcceleration(), accelerationBefore);
    // The cap of 5000 frames ends the loop even if the look-ahead never closes in, so the checks
    // below fail instead of the test hanging.
    for (int i = 0; i < 5000 && camera.GetLookAhead().x > 1.0f; ++i) {
        camera.Update(0.016f, KRN::Vector(0, 0));
    }
    // Within a pixel the acceleration falls by 0.1 a frame to 0 and the view stops.
    for (int i = 0; i < 60; ++i) {
        // Sixty frames can take off up to 6 of acceleration.
        camera.Update(0.016f, KRN::Vector(0, 0));
    }
    EXPECT_EQ(camera.GetAcceleration(), 0.0f);
    const KRN::Point settled = camera.GetLookAhead();
    camera.Update(0.016f, KRN::Vector(0, 0));
    EXPECT_EQ(camera.GetLookAhead().x, settled.x);
    EXPECT_EQ(camera.GetLookAhead().y, settled.y);
}

TEST_F(CameraTest, TheLookTargetIsLimitedToFortyPixels) {
    Camera camera;
    camera.Update(0.016f, KRN::Vector(200, 0));
    EXPECT_FLOAT_EQ(camera.GetLookTarget().x, 40.0f);
    EXPECT_FLOAT_EQ(camera.GetLookTarget().y, 0.0f);
    // The first step: acceleration 200 / 100000, fraction of the way = that / 5.
    EXPECT_FLOAT_EQ(camera.GetAcceleration(), 0.002f);
    EXPECT_FLOAT_EQ(camera.GetLookAhead().x, 40.0f * 0.002f / 5.0f);
}

TEST_F(CameraTest, WithoutADrivenCharacterTheLookAheadStays) {
    Camera camera;
    camera.Update(0.016f, KRN::Vector(200, 0));
    const KRN::Point before = camera.GetLookAhead();
    // No velocity is not the same as a zero velocity: zero would pull the look-ahead back towards
    // (0, 0).
    camera.Update(0.016f, std::nullopt);
    EXPECT_EQ(camera.GetLookAhead().x, before.x);
}

TEST_F(CameraTest, AShakeMovesTheViewByLessThanItsMagnitudeUntilItsTimeRunsOut) {
    KRN::Random::Seed(1234);
    Camera camera;
    camera.Shake(2, 0.3f);
    bool moved = false;
    int frames = 0;
    while (camera.GetShakeTime() > 0.0f) {
        const KRN::Vector offset = camera.GetShakeOffset();
        // The offset reaches at most half the magnitude, 2 / 2 = 1, and the small margin absorbs
        // float rounding.
        EXPECT_LE(std::hypot(offset.x, offset.y), 1.0f + 1e-5f);
        moved = moved || offset.x != 0.0f || offset.y != 0.0f;
        camera.Update(0.016f, std::nullopt);
        ++frames;
    }
    EXPECT_TRUE(moved);
    // 0.3 / 0.016 = 18.75, so the nineteenth update uses up the time.
    EXPECT_EQ(frames, 19);
    camera.Update(0.016f, std::nullopt);
    EXPECT_EQ(camera.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(camera.GetShakeOffset().y, 0.0f);
}

TEST_F(CameraTest, AShakeOfMagnitudeZeroLeavesTheViewStill) {
    Camera camera;
    camera.Shake(0, 1.0f);
    // Only 0.016 of the 1.0 s has passed, so the zero offset comes from the magnitude and not from
    // a finished shake.
    camera.Update(0.016f, std::nullopt);
    EXPECT_EQ(camera.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(camera.GetShakeOffset().y, 0.0f);
}

TEST_F(CameraTest, TheViewIgnoresTheShakeAndTheTransformIncludesIt) {
    KRN::Random::Seed(99);
    Camera camera;
    camera.SetPosition(-100, -50);
    camera.Shake(50, 1.0f);
    const KRN::Vector shake = camera.GetShakeOffset();
    // With a zero offset the checks below would pass whether or not the shake is included.
    ASSERT_TRUE(shake.x != 0.0f || shake.y != 0.0f);
    EXPECT_EQ(camera.GetViewRect(), KRN::Rectangle(100, 50, 900, 650));
    const KRN::Transform transform = camera.GetTransform();
    EXPECT_EQ(transform.scaleX, 1.0f);
    EXPECT_EQ(transform.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(transform.offsetX, -100 + shake.x);
    EXPECT_FLOAT_EQ(transform.offsetY, -50 + shake.y);
}

}  // namespace
