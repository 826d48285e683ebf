/*
 * Checks what one skill hit does to a fighter: health lost or gained, status effects, whether its
 * controller turns on the attacker, and the outcome reported back. A table gives each combination
 * of skill, tier and side a row; one loop sets up an owner and a target for the row, calls
 * TakeSkillHit once and compares the results. A separate case hits a weak target twice to cover
 * death.
 */
#include "CombatTestSupport.h"
#include "entities/EntityType.h"
#include "entities/SkillHit.h"
#include "entities/StatusEffect.h"

namespace CombatTesting {
namespace {

class SkillHitsTest : public CombatTest {};

TEST_F(SkillHitsTest, EachSkillHurtsItsOwnWay) {
    struct Case {
        const char* what;
        // Written without an owner, as the fighters do not exist until the loop makes them; the
        // loop fills it in. In rows with six or more values the fifth is that empty owner.
        SkillHit hit;
        // Side of the target. In this table a target on the owner's own side is spared, except by
        // the tier-2 nuke, which heals it.
        bool targetEnemy;
        // Timers the target starts with.
        float skillHitTimer;
        // Above zero it holds back the damage of a saw or laser, yet the saw still turns its
        // victim while the laser does not.
        float beamHitTimer;
        // Health lost through the single call; negative means healed, so -4 expects 504 from a
        // start of 500. Sums keep the hit apart from what comes on top: 40 + 1.5 leaves 458.5.
        float damageTaken;
        // Each listed effect must be present after the hit. An empty list is stricter: the target
        // must then have no effect at all.
        std::vector<int> effects;
        bool firstVictim;
        // True only for the shell caught in its last half second; the fallout does harm without
        // reporting a shell hit.
        bool shellHit;
        // Whether the target's controller must end up aimed at the owner. This does not follow
        // from damage: a saw between bites turns its victim without hurting it, and the mortar
        // hurts without turning anyone.
        bool retargets;
    };
    const Case cases[] = {
        {"the ambulance's first victim takes 2.5 ×",
         {AbilityType::Ambulance, 20.0f, 1, false},
         true,
         0.0f,
         0.0f,
         50.0f,
         {},
         true,
         false,
         true},
        {"a later victim 1.5 ×",
         {AbilityType::Ambulance, 20.0f, 1, false, nullptr, true},
         true,
         0.0f,
         0.0f,
         30.0f,
         {},
         false,
         false,
         true},
        {"a tier-2 ambulance stuns and transfuses",
         {AbilityType::Ambulance, 20.0f, 2, false, nullptr, true},
         true,
         0.0f,
         0.0f,
         30.0f,
         {StatusEffectType::Transfusion, StatusEffectType::Stun},
         false,
         false,
         true},
        {"a tier-3 ambulance burns as well",
         {AbilityType::Ambulance, 20.0f, 3, false, nullptr, true},
         true,
         0.0f,
         0.0f,
         30.0f,
         {StatusEffectType::Transfusion, StatusEffectType::Stun, StatusEffectType::Burning},
         false,
         false,
         true},
        {"the ambulance runs over nobody twice in three seconds",
         {AbilityType::Ambulance, 20.0f, 1, false},
         true,
         1.0f,
         0.0f,
         0.0f,
         {},
         false,
         false,
         false},
        {"the ambulance spares the player's side",
         {AbilityType::Ambulance, 20.0f, 1, false},
         false,
         0.0f,
         0.0f,
         0.0f,
         {},
         false,
         false,
         false},
        {"a saw bites and bleeds",
         {AbilityType::Chainsaw, 12.0f, 1, false},
         true,
         0.0f,
         0.0f,
         12.0f,
         {StatusEffectType::Bleeding},
         false,
         false,
         true},
        {"a tier-2 saw stuns",
         {AbilityType::Chainsaw, 12.0f, 2, false},
         true,
         0.0f,
         0.0f,
         12.0f,
         {StatusEffectType::Bleeding, StatusEffectType::Stun},
         false,
         false,
         true},
        {"a saw between bites still turns its victim",
         {AbilityType::Chainsaw, 12.0f, 1, false},
         true,
         0.0f,
         0.1f,
         0.0f,
         {},
         false,
         false,
         true},
        {"a laser slows",
         {AbilityType::Laser, 3.0f, 1, false},
         true,
         0.0f,
         0.0f,
         3.0f,
         {StatusEffectType::Slow},
         false,
         false,
         true},
        {"a tier-2 laser irradiates",
         {AbilityType::Laser, 3.0f, 2, false},
         true,
         0.0f,
         0.0f,
         3.0f + 1.5f,
         {StatusEffectType::Slow, StatusEffectType::Radiation},
         false,
         false,
         true},
        {"a laser between bites does nothing",
         {AbilityType::Laser, 3.0f, 1, false},
         true,
         0.0f,
         0.05f,
         0.0f,
         {},
         false,
         false,
         false},
        {"a nuke's direct hit stuns",
         {AbilityType::Nuke, 40.0f, 1, false, nullptr, false, true},
         true,
         0.0f,
         0.0f,
         40.0f + 1.5f,
         {StatusEffectType::Stun, StatusEffectType::Radiation},
         false,
         false,
         true},
        {"a nuke's blast irradiates",
         {AbilityType::Nuke, 40.0f, 1, false},
         true,
         0.0f,
         0.0f,
         40.0f + 1.5f,
         {StatusEffectType::Radiation},
         false,
         false,
         true},
        {"a tier-2 blast heals its own side",
         {AbilityType::Nuke, 40.0f, 2, false},
         false,
         0.0f,
         0.0f,
         -4.0f,
         {},
         false,
         false,
         false},
        {"the falling shell hits in its last half second",
         {AbilityType::Mortar, 255.0f, 1, true, nullptr, false, false, 0.25f},
         false,
         0.0f,
         0.0f,
         255.0f + 15.0f,
         {StatusEffectType::Radiation},
         false,
         true,
         false},
        {"a shell still high up does nothing",
         {AbilityType::Mortar, 255.0f, 1, true, nullptr, false, false, 1.0f},
         false,
         0.0f,
         0.0f,
         0.0f,
         {},
         false,
         false,
         false},
        {"the fallout of a landed shell irradiates",
         {AbilityType::Mortar, 255.0f, 1, true, nullptr, true, false, -0.5f},
         false,
         0.0f,
         0.0f,
         1.5f,
         {StatusEffectType::Radiation},
         false,
         false,
         false},
        {"the stampede's first victim takes 1.75 ×",
         {AbilityType::Stampede, 20.0f, 1, true},
         false,
         0.0f,
         0.0f,
         35.0f + 12.0f,
         {StatusEffectType::Radiation, StatusEffectType::Bleeding},
         true,
         false,
         false},
        {"the stampede spares Jane's side",
         {AbilityType::Stampede, 20.0f, 1, true},
         true,
         0.0f,
         0.0f,
         0.0f,
         {},
         false,
         false,
         false},
        {"the bullet storm touches nobody itself",
         {AbilityType::BulletStorm, 20.0f, 3, false},
         true,
         0.0f,
         0.0f,
         0.0f,
         {},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New fighters for each row, so health, timers and effects left by one hit cannot change
        // the next.
        Fighter* owner = Make({0.0f, 0.0f}, c.hit.ownerIsEnemy);
        Fighter* target = Make({0.0f, 100.0f}, c.targetEnemy);
        target->SetMaxHealth(1000.0f);
        // Halfway up, so neither end gets in the way: the hardest hit in the table takes 255 + 15
        // = 270 and the one heal adds 4.
        target->SetHealth(500.0f);
        target->SetStat(StatIndex::Health, 100.0f);
        target->SetSkillHitTimer(c.skillHitTimer);
        target->SetBeamHitTimer(c.beamHitTimer);
        FakeController controller;
        target->SetController(&controller);
        SkillHit hit = c.hit;
        hit.owner = owner;
        const SkillHitOutcome outcome = target->TakeSkillHit(hit);
        // Start minus current health, so healing comes out negative as in the table; the tolerance
        // absorbs float rounding.
        EXPECT_NEAR(500.0f - target->GetHealth(), c.damageTaken, 1e-3f);
        for (const int effect : c.effects) {
            EXPECT_TRUE(target->HasStatusEffect(effect)) << "effect " << effect;
        }
        if (c.effects.empty()) {
            EXPECT_TRUE(target->GetStatusEffects().IsEmpty());
        }
        EXPECT_EQ(outcome.firstVictim, c.firstVictim);
        EXPECT_EQ(outcome.shellHit, c.shellHit);
        // Compared both ways: a controller aimed at the owner in a row that expects no retargeting
        // fails as well.
        EXPECT_EQ(controller.target == owner, c.retargets);
        // The controller is a local of this loop pass, while the target is not destroyed here; it
        // must let go of the pointer before the pass ends.
        target->SetController(nullptr);
    }
}

TEST_F(SkillHitsTest, TheAmbulanceLearnsWhetherItsFirstVictimDied) {
    Fighter* medic = Make({0.0f, 0.0f});
    Fighter* frail = Make({0.0f, 100.0f}, true);
    // Less than a first victim's 20 × 2.5 = 50, so the hit kills; a later victim's 20 × 1.5 = 30
    // would leave it alive.
    frail->SetHealth(40.0f);
    SkillHit hit{AbilityType::Ambulance, 20.0f, 1, false, medic};
    const SkillHitOutcome outcome = frail->TakeSkillHit(hit);
    EXPECT_TRUE(outcome.firstVictim);
    EXPECT_TRUE(outcome.victimDied);
    // The dead are not hit again.
    EXPECT_FALSE(frail->TakeSkillHit(hit).firstVictim);
}

}  // namespace
}  // namespace CombatTesting
