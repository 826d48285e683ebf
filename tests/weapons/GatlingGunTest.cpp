#include <vector>

#include "WeaponTestSupport.h"
#include "entities/CharacterKind.h"
#include "entities/GatlingGun.h"

namespace WeaponTesting {
namespace {

class GatlingGunTest : public WeaponTest {
protected:
    // Holds the trigger for `seconds` in frames of `step` as a character's frame does (the
    // trigger, then the gun's update) and answers the times of the shots.
    std::vector<double> HoldTrigger(GatlingGun& gun, double seconds, float step) {
        std::vector<double> shots;
        double now = 0.0;
        while (now < seconds) {
            if (gun.Use()) {
                shots.push_back(now);
            }
            gun.Update(step);
            now += step;
        }
        return shots;
    }
};

TEST_F(GatlingGunTest, ItSpinsUpFromOneShotASecondToOneEveryFortyMilliseconds) {
    Holder* holder = MakeHolder(CharacterKind::Gunslinger, 50);
    auto* gun = Make<GatlingGun>();
    holder->SetWeapon(gun);
    constexpr float kStep = 0.0005f;
    const std::vector<double> shots = HoldTrigger(*gun, 5.0, kStep);
    ASSERT_GE(shots.size(), 20u);
    // The first shot waits a full second, then each interval is three quarters of the last.
    EXPECT_NEAR(shots[0], 1.0, 2 * kStep);
    const struct {
        size_t shot;  // from 1
        double interval;
    } cases[] = {
        {2, 0.75}, {3, 0.5625}, {4, 0.421875}, {12, 0.0422}, {13, 0.04}, {14, 0.04}, {20, 0.04},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(shots[c.shot - 1] - shots[c.shot - 2], c.interval, 2 * kStep) << "shot " << c.shot;
    }
    EXPECT_EQ(DeliverBulletRequests(), static_cast<int>(shots.size()));
    holder->SetWeapon(nullptr);
}

TEST_F(GatlingGunTest, LetGoOfTheTriggerItWindsDownAfterATenthOfASecond) {
    Holder* holder = MakeHolder(CharacterKind::Gunslinger, 50);
    auto* gun = Make<GatlingGun>();
    holder->SetWeapon(gun);
    constexpr float kStep = 0.001f;
    ASSERT_GE(HoldTrigger(*gun, 5.0, kStep).size(), 20u);
    const float spunUp = gun->GetShotInterval();
    EXPECT_LT(spunUp, 0.1f);

    // A pause shorter than the wind-down keeps the barrels spinning.
    for (int frame = 0; frame < 50; ++frame) {
        gun->Update(kStep);
    }
    EXPECT_FLOAT_EQ(gun->GetShotInterval(), spunUp);
    // Longer, and the next shot waits a full second again.
    for (int frame = 0; frame < 60; ++frame) {
        gun->Update(kStep);
    }
    EXPECT_FLOAT_EQ(gun->GetShotInterval(), 1.0f);
    const std::vector<double> shots = HoldTrigger(*gun, 1.2, kStep);
    ASSERT_FALSE(shots.empty());
    EXPECT_NEAR(shots[0], 1.0, 3 * kStep);
    holder->SetWeapon(nullptr);
}

}  // namespace
}  // namespace WeaponTesting
