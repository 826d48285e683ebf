/*
 * Checks when the flamethrower's flame emitter runs, where it sits and which way it points. The
 * tests drive the gun by hand, with Use as the trigger and Update as the passing of time, and read
 * the emitter through GetFlameEffect. Each takes the weapon from its holder at the end, because a
 * held weapon keeps a reference to its holder and WeaponTest::TearDown expects that reference to
 * be gone.
 */
#include <numbers>

#include "WeaponTestSupport.h"
#include "entities/CharacterKind.h"
#include "entities/Flamethrower.h"

namespace WeaponTesting {
namespace {

class FlamethrowerTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        LoadHolderAnimation();
    }
};

TEST_F(FlamethrowerTest, TheJetPoursOnlyWhileTheTriggerIsHeldAndStopsATenthOfASecondLater) {
    auto* flamer = Make<Flamethrower>();
    ASSERT_EQ(host.effectNames, (std::vector<std::string>{"flameThrowerEffect"}));
    Emitter* jet = flamer->GetFlameEffect();
    ASSERT_EQ(jet, host.effects[0]);
    EXPECT_FALSE(jet->IsRunning()) << "a flamethrower lying on the ground does not burn";

    Holder* holder = MakeHolder(CharacterKind::Cyborg, 100);
    holder->SetWeapon(flamer);
    EXPECT_TRUE(flamer->Use()) << "the first pull fires";
    EXPECT_FALSE(jet->IsRunning());
    EXPECT_FALSE(flamer->Use()) << "between shots the jet pours";
    EXPECT_TRUE(jet->IsRunning());
    // Nine frames of 0.01 s make 0.09 s since the last pull, just short of the limit; three more
    // bring it to 0.12 s, past it with room for rounding.
    for (int frame = 0; frame < 9; ++frame) {
        flamer->Update(0.01f);
    }
    EXPECT_TRUE(jet->IsRunning());
    // The frame after the tenth of a second has run out puts it out.
    for (int frame = 0; frame < 3; ++frame) {
        flamer->Update(0.01f);
    }
    EXPECT_FALSE(jet->IsRunning());

    // A dead holder's jet stops at once.
    flamer->SetCooldown(1.0f);
    // With a second of cooldown left this pull falls between shots, so it lights the jet again
    // without firing.
    EXPECT_FALSE(flamer->Use());
    holder->SetHealth(0.0f);
    flamer->Update(0.01f);
    EXPECT_FALSE(jet->IsRunning());
    holder->SetWeapon(nullptr);
}

TEST_F(FlamethrowerTest, TheJetSitsOnTheMuzzleAndPointsTheWayTheHolderFaces) {
    Holder* holder = MakeHolder(CharacterKind::Cyborg, 100);
    holder->SetAnimation("Holder");
    holder->SetPosition(100.0f, 200.0f);
    auto* flamer = Make<Flamethrower>();
    holder->SetWeapon(flamer);
    // From the anchor the unturned muzzle lies at (10, −71). A quarter turn makes that (71, 10),
    // so the muzzle is at (132 + 71, 224 + 10); a half turn makes it (−10, 71).
    const struct {
        float rotation;
        KRN::Point muzzle;
    } cases[] = {
        // The hand is at (142, 204); the muzzle 0.85 × 60 = 51 further up, about the anchor
        // (132, 224).
        {0.0f, {142.0f, 153.0f}},
        {std::numbers::pi_v<float> / 2.0f, {203.0f, 234.0f}},
        {std::numbers::pi_v<float>, {122.0f, 295.0f}},
    };
    for (const auto& c : cases) {
        holder->SetRotation(c.rotation);
        flamer->Update(0.01f);
        const KRN::Point at = flamer->GetFlameEffect()->GetPosition();
        EXPECT_NEAR(at.x, c.muzzle.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(at.y, c.muzzle.y, 1e-3f) << c.rotation;
        EXPECT_NEAR(flamer->GetFlameEffect()->GetRotation(), c.rotation - std::numbers::pi_v<float>, 1e-6f);
    }
    holder->SetWeapon(nullptr);
}

}  // namespace
}  // namespace WeaponTesting
