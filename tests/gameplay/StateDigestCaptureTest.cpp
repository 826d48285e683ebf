// The state digest a recording checks a replay with, taken from a running game: each change
// that decides the game shows in the part that names it.
#include <gtest/gtest.h>

#include <string>

#include "GameplayTestSupport.h"
#include "entities/Character.h"
#include "framework/KeyCodes.h"
#include "framework/Random.h"
#include "menus/MainMenuState.h"
#include "replay/StateDigest.h"

namespace {

using GameplayTest::GameplayFixture;

// It adds nothing to the fixture. The name groups the tests, and the change functions below take
// it as their first parameter.
class StateDigestCaptureTest : public GameplayFixture {};

// The first digest is taken on the menu before any game exists and is kept, so the later
// comparison spans the whole step from menu to running game.
TEST_F(StateDigestCaptureTest, TheMenuHasNoWorldAndTheScreenIsNamed) {
    const StateDigest digest = CaptureStateDigest();
    EXPECT_EQ(digest.total, StateDigest::Total(digest.entries));
    const StateDigest again = CaptureStateDigest();
    // An empty description means no differences, so two captures with nothing between them must
    // agree. A capture that drew a random number would fail here.
    EXPECT_EQ(DescribeDigestDifferences(digest, again), "") << "taking a digest changes nothing";

    EnterGame("Sniper");
    // The menu's digest is passed first, so it supplies the "recorded" side of each phrase and the
    // running game the "now" side.
    const std::string text = DescribeDigestDifferences(digest, CaptureStateDigest());
    EXPECT_NE(text.find("\"MainMenuState\", now \"GameplayState (tutorial step 0)\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("class \"Sniper\""), std::string::npos) << text;
    EXPECT_NE(text.find("bucket 2 (characters and hit markers): 0 entities recorded, 1 now"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("recorded none; now at (128, 128), health"), std::string::npos) << text;
}

TEST_F(StateDigestCaptureTest, WhatDecidesTheGameShowsInItsPart) {
    EnterGame("Gunslinger");
    ASSERT_EQ(Frame(), 0);
    Character* player = State()->GetPlayerCharacter();
    ASSERT_NE(player, nullptr);

    // Each row is a change and a phrase its description must contain. The lambdas capture nothing,
    // so they convert to plain function pointers and get the fixture and the character as
    // arguments.
    const struct {
        const char* what;
        void (*change)(StateDigestCaptureTest&, Character&);
        const char* named;
    } cases[] = {
        {"a random draw", [](StateDigestCaptureTest&, Character&) { (void)KRN::Random::Next(); },
         "random generator's state"},
        {"a step",
         [](StateDigestCaptureTest&, Character& c) { c.SetPosition(c.GetPosition() + KRN::Vector(1, 0)); },
         "the player's character (recorded at (128, 128)"},
        {"a wound", [](StateDigestCaptureTest&, Character& c) { c.SetHealth(c.GetHealth() - 5); },
         "the entities in the world: bucket 2"},
        {"a weapon laid down",
         [](StateDigestCaptureTest&, Character&) {
             GameplayState::GetInstance()->AddGroundWeapon(
                 Game::GetInstance()->CreateWeapon(300, 300, 2, 1, false, 0));
         },
         "the weapons on the ground (1 recorded, 2 now)"},
        {"the pause",
         [](StateDigestCaptureTest&, Character&) { GameplayState::GetInstance()->SetPaused(true); },
         "(paused"},
    };
    // The rows share one game and nothing is undone, so order matters: the step expects (128, 128)
    // as the recorded position and must run before anything else moves the character. A fresh
    // digest before each change, with no frame in between, keeps the earlier changes out of the
    // comparison.
    for (const auto& test : cases) {
        const StateDigest before = CaptureStateDigest();
        test.change(*this, *player);
        const StateDigest after = CaptureStateDigest();
        EXPECT_NE(before.total, after.total) << test.what;
        const std::string text = DescribeDigestDifferences(before, after);
        EXPECT_NE(text.find(test.named), std::string::npos) << test.what << ": " << text;
    }
}

}  // namespace
