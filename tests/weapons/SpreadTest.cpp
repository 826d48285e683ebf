/*
 * Measures how far weapons scatter by sampling GetSpreadAngle many times and comparing the lowest
 * and highest angle with the expected limits. SpreadDegrees does the sampling for both tests. The
 * random numbers are seeded in WeaponTest::SetUp, so a run repeats itself.
 */
#include <algorithm>
#include <cmath>

#include "WeaponTestSupport.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "framework/MathFunctions.h"

namespace WeaponTesting {
namespace {

class SpreadTest : public WeaponTest {};

// Starts inside out, so that the first sample replaces both ends.
struct Range {
    float lowest = 1e9f;
    float highest = -1e9f;
};

Range SpreadDegrees(const Weapon& weapon, int samples) {
    Range range;
    for (int i = 0; i < samples; ++i) {
        const float degrees = weapon.GetSpreadAngle() / KRN::kDegreesToRadians;
        range.lowest = std::min(range.lowest, degrees);
        range.highest = std::max(range.highest, degrees);
    }
    return range;
}

// The limits fit draws in whole degrees: a cone of 55 gives 0 to 54 less its half, 27.5, and the
// jitter adds −10 to 9. Model 0 of the shotgun therefore runs from −37.5 to 35.5.
TEST_F(SpreadTest, ShotgunsAndFlamethrowersScatterAcrossTheirConePlusAJitter) {
    const struct {
        int kind;
        int model;
        float lowest;   // degrees
        float highest;  // degrees
    } cases[] = {
        {WeaponKind::Shotgun, 0, -27.5f - 10, 54 - 27.5f + 9},
        {WeaponKind::Shotgun, 1, -22.5f - 10, 44 - 22.5f + 9},
        {WeaponKind::Shotgun, 2, -32.5f - 10, 64 - 32.5f + 9},
        {WeaponKind::Flamethrower, 0, -22.5f - 10, 44 - 22.5f + 9},
        // A shotgun of no known model has no cone: the jitter alone.
        {WeaponKind::Shotgun, 9, -10, 9},
    };
    for (const auto& c : cases) {
        Weapon* weapon = Keep(NewWeapon(c.kind, c.model));
        // Both extremes must turn up within the tolerance, which needs far more samples than the
        // 65 × 20 combinations of the widest cone.
        const Range range = SpreadDegrees(*weapon, 20000);
        EXPECT_NEAR(range.lowest, c.lowest, 1e-3f) << "kind " << c.kind << " model " << c.model;
        EXPECT_NEAR(range.highest, c.highest, 1e-3f) << "kind " << c.kind << " model " << c.model;
    }
}

TEST_F(SpreadTest, OtherWeaponsAimStraightExceptTheSkillsBuzzsawStorm) {
    for (int kind : {WeaponKind::Melee, WeaponKind::Pistol, WeaponKind::SniperRifle,
                     WeaponKind::BuzzsawLauncher, WeaponKind::GatlingGun, WeaponKind::MutantAttack}) {
        Weapon* weapon = Keep(NewWeapon(kind, 1));
        const Range range = SpreadDegrees(*weapon, 100);
        EXPECT_EQ(range.lowest, 0.0f) << kind;
        EXPECT_EQ(range.highest, 0.0f) << kind;
    }
    auto* storm = Make<BuzzsawLauncher>();
    storm->SetFromSkill(true);
    // The storm has the limits of a 45 degree cone with the jitter, the same as the
    // flamethrower's.
    const Range range = SpreadDegrees(*storm, 20000);
    EXPECT_NEAR(range.lowest, -32.5f, 1e-3f);
    EXPECT_NEAR(range.highest, 44 - 22.5f + 9, 1e-3f);
}

}  // namespace
}  // namespace WeaponTesting
