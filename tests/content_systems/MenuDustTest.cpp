/*
 * Runs the whole game in the harness to follow the menu's particle emitter from start-up to
 * termination. The first test writes a dust file before StartGame and then reads the recorded draw
 * calls to check position, order and release. The second starts without that file and expects an
 * emitter that exists but has no valid texture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Emitter.h"
#include "support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::RecordingState;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TARNHOLM_FIXTURE_DIR) + "/particles/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuDustTest : public GameHarness {};

TEST_F(MenuDustTest, TheDustDriftsOverTheBackdropUnderTheScreenAndGoesWithTheGame) {
    // A dust file that never stops spawning.
    std::string dust = Fixture("ring.xml");
    // The 11 is the length of the text being replaced. Should the fixture lose that life value,
    // find returns npos and replace throws.
    dust.replace(dust.find("life=\"0.15\""), 11, "life=\"-1\"");
    WriteFile("resources/Particles/menuDust.xml", dust);
    StartGame();
    RecordingState state;
    game->ChangeState(&state);
    ASSERT_NE(game->GetMenuEmitter(), nullptr);
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/ring.png"), 1);

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Frame(16), 0);
    }
    EXPECT_EQ(game->GetMenuEmitter()->GetPosition(), KRN::Point(-200, 600 - 160));
    // Dropping the calls of the first five frames leaves a single frame's log, so textured draws
    // can be matched one to one with live particles.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(16), 0);
    const auto dustCalls = graphics->CallsWithTexture("resources/graphics/particles/ring.png");
    EXPECT_EQ(dustCalls.size(), game->GetMenuEmitter()->GetParticles().size());
    ASSERT_FALSE(dustCalls.empty());
    // Drawn right after the backdrop, before the state and the cursor.
    EXPECT_EQ(graphics->calls.front().fileName, "resources/graphics/background.png");
    EXPECT_EQ(graphics->calls[1].fileName, "resources/graphics/particles/ring.png");
    EXPECT_EQ(graphics->calls.back().fileName, "resources\\graphics\\cursorTex.png");

    game->Terminate();
    EXPECT_EQ(game->GetMenuEmitter(), nullptr);
}

TEST_F(MenuDustTest, WithoutTheDustFileTheMenuRunsWithoutDust) {
    StartGame();
    ASSERT_NE(game->GetMenuEmitter(), nullptr);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(16), 0);
    EXPECT_TRUE(game->GetMenuEmitter()->GetParticles().empty() || graphics->CallsWithTexture("").empty());
    EXPECT_FALSE(game->GetMenuEmitter()->GetTexture().IsValid());
}

}  // namespace
