/*
 * Checks the things that lie on the ground: traps, which only show a picture, and health kits,
 * which go when they are used or have lain too long. The tests call HandleCollision and Update
 * directly, then deliver the destroy requests to see whether an object asked to be removed. Asking
 * does not free it, so each test still releases its own reference. The graphics double counts the
 * references to each picture, which shows that it is let go together with its object.
 */
#include "CharacterTestSupport.h"
#include "entities/EntityType.h"
#include "entities/Hazards.h"
#include "entities/HealthPickup.h"

namespace CharacterTesting {
namespace {

class TrapsAndHealthKitsTest : public CharacterTest {};

TEST_F(TrapsAndHealthKitsTest, EachTrapKindIsAStillPictureOfItsOwn) {
    const struct {
        int kind;
        const char* image;
        KRN::Color tint;
    } cases[] = {
        {HazardKind::BearTrap, "resources\\graphics\\bearTrapImage.png", KRN::Colors::White},
        {HazardKind::RadiationPool, "resources\\graphics\\radiationPoolImg.png", KRN::Colors::Green},
        {HazardKind::Pitfall, "resources\\graphics\\pitfallImg.png", KRN::Colors::White},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        Hazards* trap = CreateHazard(c.kind);
        ASSERT_NE(trap, nullptr);
        EXPECT_EQ(trap->GetHazardKind(), c.kind);
        EXPECT_EQ(trap->GetType(), ENT_BASE);
        EXPECT_EQ(trap->GetColor(), c.tint);
        EXPECT_EQ(graphics->ReferenceCount(c.image), 1);
        trap->SetPosition(100.0f, 200.0f);
        // The rectangle starts at the position and measures 50 by 50; the walker placed at (110,
        // 210) below therefore stands on the trap.
        EXPECT_EQ(trap->GetRect(), KRN::Rectangle(100.0f, 200.0f, 150.0f, 250.0f));

        // A trap does nothing by itself: touched, updated, it stays where it lies.
        Character* walker = Make({110.0f, 210.0f});
        trap->HandleCollision(walker);
        trap->Update(1.0f);
        EXPECT_EQ(trap->GetPosition(), KRN::Point(100.0f, 200.0f));
        EXPECT_TRUE(DeliverDestroyRequests().empty());

        // Earlier calls are dropped so that the draws found below come from this Render alone.
        graphics->ClearCalls();
        trap->Render();
        const auto draws = graphics->CallsWithTexture(c.image);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().color, c.tint);
        trap->Release();
        EXPECT_EQ(graphics->ReferenceCount(c.image), 0) << "the picture goes with the trap";
    }
    // A number without a trap kind gives a null pointer, so callers have to check the result.
    EXPECT_EQ(CreateHazard(HazardKind::None), nullptr);
    EXPECT_EQ(CreateHazard(4), nullptr);
}

TEST_F(TrapsAndHealthKitsTest, AKitNobodyTouchesGoesAfterTenSeconds) {
    auto* kit = new HealthPickup(40.0f, 60.0f);
    EXPECT_EQ(kit->GetType(), ENT_HEALTH_PICKUP);
    EXPECT_EQ(kit->GetRect(), KRN::Rectangle(40.0f, 60.0f, 90.0f, 110.0f));
    // 40 × 0.25 s is exactly 10 s, and 0.25 adds up without rounding in binary, so the limit
    // itself can be tested. The kit goes only once its time is greater than ten.
    for (int i = 0; i < 40; ++i) {
        kit->Update(0.25f);
    }
    EXPECT_FALSE(kit->IsGone()) << "exactly ten seconds is not yet past its time";
    EXPECT_TRUE(DeliverDestroyRequests().empty());
    // The first of these steps passes the limit and the second comes after the kit has already
    // asked; the single request shows that it does not ask again.
    kit->Update(0.25f);
    kit->Update(0.25f);
    EXPECT_EQ(DeliverDestroyRequests(), std::vector<IEntity*>{kit}) << "asked once";
    EXPECT_EQ(kit->GetPosition(), KRN::Point(40.0f, 60.0f));
    kit->Release();
}

TEST_F(TrapsAndHealthKitsTest, AnyFriendlyTouchUsesAKitUpAndEnemiesWalkOverIt) {
    const struct {
        const char* who;
        bool enemy;
        bool inParty;
        bool usesItUp;
    } cases[] = {
        {"an enemy", true, false, false},
        {"a townsperson outside the party", false, false, true},
        {"a party member", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        auto* kit = new HealthPickup(0.0f, 0.0f);
        Character* walker = Make({}, c.enemy);
        walker->SetInParty(c.inParty);
        // The second touch stands for a character still overlapping the kit on the next pass; it
        // must not lead to a second request.
        kit->HandleCollision(walker);
        kit->HandleCollision(walker);
        // The side decides, not party membership: a townsperson outside the party uses the kit up
        // just as a member does.
        EXPECT_EQ(kit->IsGone(), c.usesItUp);
        EXPECT_EQ(DeliverDestroyRequests().size(), c.usesItUp ? 1u : 0u);
        kit->Release();
    }
    // Only characters use kits.
    auto* kit = new HealthPickup(0.0f, 0.0f);
    Hazards* trap = CreateHazard(HazardKind::BearTrap);
    // Neither a trap nor a null pointer counts as a character, and both must leave the kit as it
    // was.
    kit->HandleCollision(trap);
    kit->HandleCollision(nullptr);
    EXPECT_FALSE(kit->IsGone());
    trap->Release();
    kit->Release();
}

TEST_F(TrapsAndHealthKitsTest, AKitLetsGoOfItsPicture) {
    auto* kit = new HealthPickup(0.0f, 0.0f);
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\Medkit.png"), 1);
    kit->Release();
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\Medkit.png"), 0);
}

}  // namespace
}  // namespace CharacterTesting
