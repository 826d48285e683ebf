/*
 * Checks what happens when a bullet meets a character: the damage, who may be hurt, and the
 * effects that the shooter's class, the weapon and its tags leave behind. Most tests make a
 * shooter, arm it, take a bullet from Shoot and pass it to the target's HandleCollision, so no
 * flight or aiming is involved. The bullet carries its shooter's traits into the hit, which is why
 * level, tags and weapon are set before the shot. Sounds, visual effects and new bullets are read
 * from the test host or through Deliver. The host's counts add up within a test.
 */
#include <cmath>

#include "CombatTestSupport.h"
#include "entities/CharacterKind.h"
#include "entities/StatusEffect.h"
#include "entities/StatusEffectKinds.h"
#include "entities/WeaponKind.h"

namespace CombatTesting {
namespace {

class BulletHitsTest : public CombatTest {};

// The bleeding bonus is applied before defence. Jane's 40 becomes 40 × 1.25 = 50, and defence 100
// then takes 1.5, leaving 48.5; the other way round it would be 38.5 × 1.25 = 48.125. The floor of
// 1 comes last: 1 − 1.5 would be negative and still deals 1. Armour piercing skips both the
// defence and the bonus, so 40 stays 40.
TEST_F(BulletHitsTest, DamageIsWhatDefenceLeavesAtLeastOne) {
    const struct {
        const char* what;
        float damage;
        float defence;
        int shooterKind;
        bool targetBleeds;
        bool armourPiercing;
        int growthSteps;
        float expected;
    } cases[] = {
        {"no defence", 50.0f, 0.0f, CharacterKind::Gunslinger, false, false, 0, 50.0f},
        {"defence 100 takes 1.5", 50.0f, 100.0f, CharacterKind::Gunslinger, false, false, 0, 48.5f},
        {"a 1-damage bullet still deals 1", 1.0f, 100.0f, CharacterKind::Gunslinger, false, false, 0, 1.0f},
        {"a graze deals 1", 0.25f, 0.0f, CharacterKind::Gunslinger, false, false, 0, 1.0f},
        {"Jane on a bleeding target: a quarter more, less defence", 40.0f, 100.0f, CharacterKind::Jane, true,
         false, 0, 48.5f},
        {"Jane on a target that does not bleed", 40.0f, 100.0f, CharacterKind::Jane, false, false, 0, 38.5f},
        {"armour piercing ignores defence", 40.0f, 100.0f, CharacterKind::Gunslinger, false, true, 0, 40.0f},
        {"armour piercing gets no bleeding bonus either", 40.0f, 100.0f, CharacterKind::Jane, true, true, 0,
         40.0f},
        {"a grown bullet deals its scale", 20.0f, 0.0f, CharacterKind::Gunslinger, false, false, 2, 23.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shooter and target are put on opposite sides, since a hit within one side would do no
        // damage.
        Fighter* shooter = Make({0.0f, 0.0f}, true, c.shooterKind);
        Weapon* weapon = Arm(*shooter, WeaponKind::Pistol);
        if (c.armourPiercing) {
            // Tag 6 is what makes the weapon's bullets pierce armour. Like the growth setting
            // below, it has to be in place before the shot.
            weapon->AddEffectTag(6);
        }
        weapon->SetGrowingBullets(c.growthSteps > 0);
        Fighter* target = Make({0.0f, 200.0f});
        target->SetStat(StatIndex::Defense, c.defence);
        if (c.targetBleeds) {
            target->AddStatusEffect(new Bleeding(target));
        }
        Bullet* bullet = Shoot(*shooter, c.damage);
        // Two updates bring the bullet to 1.15 times its size, and the damage follows: 20 × 1.15 =
        // 23. The steps are only a millisecond long, so the bullet hardly moves.
        for (int step = 0; step < c.growthSteps; ++step) {
            bullet->Update(0.001f);
        }
        target->HandleCollision(bullet);
        EXPECT_NEAR(target->GetHealth(), 100.0f - c.expected, 1e-3f);
        shooter->SetWeapon(nullptr);
    }
    // Each case leaves one blood effect, including those that deal just the minimum of 1.
    EXPECT_EQ(host.CountEffects("bloodEffect"), static_cast<int>(std::size(cases)));
}

// Two separate decisions are checked. Damage needs opposite sides, a bullet that has not been
// turned and a game that is not paused. The passives are held back only by a plain hit within one
// side, so a turned bullet or a paused game still gives the transfusion without costing health.
TEST_F(BulletHitsTest, OnlyTheOtherSideIsHurtAndATurnedBulletHurtsNobodyYet) {
    const struct {
        const char* what;
        bool shooterEnemy;
        bool targetEnemy;
        bool deflected;
        bool paused;
        bool hurts;
        // The shooter's passives still run: a level-51 medic's transfusion always lands.
        bool passivesRun;
    } cases[] = {
        {"ally on enemy", false, true, false, false, true, true},
        {"enemy on ally", true, false, false, false, true, true},
        {"ally on ally", false, false, false, false, false, false},
        {"enemy on enemy", true, true, false, false, false, false},
        {"a turned bullet of the target's side", false, false, true, false, false, true},
        {"a turned bullet of the other side", false, true, true, false, false, true},
        {"while paused", false, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.paused = c.paused;
        Fighter* shooter = Make({0.0f, 0.0f}, c.shooterEnemy, CharacterKind::Medic);
        // The level makes the transfusion certain, so its absence in a case means that the
        // passives did not run and not that a roll failed.
        shooter->SetLevel(51);
        Arm(*shooter, WeaponKind::Pistol);
        Fighter* target = Make({0.0f, 200.0f}, c.targetEnemy);
        Bullet* bullet = Shoot(*shooter, 30.0f);
        bullet->SetDeflected(c.deflected);
        target->HandleCollision(bullet);
        EXPECT_EQ(target->GetHealth() < 100.0f, c.hurts);
        EXPECT_EQ(target->HasStatusEffect(StatusEffectType::Transfusion), c.passivesRun);
        shooter->SetWeapon(nullptr);
    }
}

TEST_F(BulletHitsTest, ABulletThatHasAskedToGoHurtsNobodyElse) {
    Fighter* shooter = Make({0.0f, 0.0f});
    Arm(*shooter, WeaponKind::Pistol);
    Fighter* first = Make({0.0f, 200.0f}, true);
    Fighter* second = Make({10.0f, 200.0f}, true);
    Bullet* bullet = Shoot(*shooter, 30.0f);
    // The characters-against-bullets pass: the character's side, then the bullet's.
    first->HandleCollision(bullet);
    // This call is what marks the bullet as spent. It has to follow the character's side, because
    // a character ignores a spent bullet, as the second one does below.
    bullet->HandleCollision(first);
    ASSERT_TRUE(bullet->IsSpent());
    second->HandleCollision(bullet);
    EXPECT_FLOAT_EQ(first->GetHealth(), 70.0f);
    EXPECT_FLOAT_EQ(second->GetHealth(), 100.0f);
    shooter->SetWeapon(nullptr);
}

// The chance is (level + 10) in 100, so level 20 gives 30 % and level 90 reaches certainty. Each
// shot is either turned or hits in full; there is nothing in between.
TEST_F(BulletHitsTest, ARadiantTurnsBackItsLevelPlusTenOutOfAHundred) {
    const struct {
        int level;
        double share;
    } cases[] = {{0, 0.10}, {20, 0.30}, {60, 0.70}, {90, 1.00}};
    // With 2000 shots the measured share strays by about 0.01 (one standard deviation) at 30 % or
    // 70 %, so the tolerance of 0.03 is close to three of those. Fewer shots would make the test
    // fail by chance more often.
    constexpr int kShots = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Fighter* shooter = Make({0.0f, 0.0f});
        Arm(*shooter, WeaponKind::Pistol);
        Fighter* radiant = Make({0.0f, 200.0f}, true, CharacterKind::Mutant, MutantKind::Radiant);
        radiant->SetLevel(c.level);
        int turned = 0;
        for (int shot = 0; shot < kShots; ++shot) {
            // Health is restored before each shot; otherwise four hits of 30 would use up the 100
            // and the Radiant would be dead for the rest of the run.
            radiant->SetHealth(100.0f);
            Bullet* bullet = Shoot(*shooter, 30.0f);
            // A known velocity along one axis makes the reversal easy to check: (0, 1000) has to
            // become (0, −1000).
            bullet->SetVelocity(KRN::Vector(0.0f, 1000.0f));
            radiant->HandleCollision(bullet);
            if (bullet->IsDeflected()) {
                ++turned;
                // Reversed, at half damage, for the Radiant's side, and harmless for now.
                EXPECT_FLOAT_EQ(bullet->GetVelocity().x, 0.0f);
                EXPECT_FLOAT_EQ(bullet->GetVelocity().y, -1000.0f);
                EXPECT_FLOAT_EQ(bullet->GetDamage(), 15.0f);
                EXPECT_TRUE(bullet->GetOwnerSide());
                EXPECT_FLOAT_EQ(radiant->GetHealth(), 100.0f);
            } else {
                EXPECT_FLOAT_EQ(radiant->GetHealth(), 70.0f);
            }
        }
        EXPECT_NEAR(static_cast<double>(turned) / kShots, c.share, 0.03);
        shooter->SetWeapon(nullptr);
    }
}

TEST_F(BulletHitsTest, TheShootersClassLeavesItsMark) {
    // A critical sniper bullet on a Radzilla (which nothing makes bleed) stuns it only.
    Fighter* sniper = Make({0.0f, 0.0f}, false, CharacterKind::Sniper);
    sniper->SetLevel(18);
    // A chance of 101 makes the critical roll certain, so the test does not depend on luck.
    sniper->SetCritChance(101);
    Arm(*sniper, WeaponKind::SniperRifle);
    Fighter* radzilla = Make({0.0f, 200.0f}, true, CharacterKind::Mutant, MutantKind::Radzilla);
    // The large health pool keeps the target alive through the hit, as a dead character takes no
    // new effects.
    radzilla->SetMaxHealth(1000.0f);
    radzilla->SetHealth(1000.0f);
    Bullet* critical = Shoot(*sniper, 10.0f);
    // The critical roll happens here and not in Shoot. The bandit's first bullet below skips this
    // call and therefore leaves no bleeding.
    critical->ApplyLevelBonus();
    ASSERT_TRUE(critical->IsCritical());
    radzilla->HandleCollision(critical);
    ASSERT_TRUE(radzilla->HasStatusEffect(StatusEffectType::Stun));
    EXPECT_FLOAT_EQ(radzilla->FindStatusEffect(StatusEffectType::Stun)->GetDuration(), 0.5f);
    EXPECT_FALSE(radzilla->HasStatusEffect(StatusEffectType::Bleeding));
    // The same on a bandit makes it bleed for 2.5 s as well.
    Fighter* bandit = Make({0.0f, 200.0f}, true);
    bandit->SetMaxHealth(1000.0f);
    bandit->SetHealth(1000.0f);
    bandit->HandleCollision(Shoot(*sniper, 10.0f));
    EXPECT_FALSE(bandit->HasStatusEffect(StatusEffectType::Bleeding)) << "not critical";
    Bullet* second = Shoot(*sniper, 10.0f);
    second->ApplyLevelBonus();
    bandit->HandleCollision(second);
    ASSERT_TRUE(bandit->HasStatusEffect(StatusEffectType::Bleeding));
    EXPECT_FLOAT_EQ(bandit->FindStatusEffect(StatusEffectType::Bleeding)->GetDuration(), 2.5f);
    sniper->SetWeapon(nullptr);

    // A level-24 brawler's blow worth more than what is left heals it twice 3 %.
    Fighter* brawler = Make({0.0f, 0.0f}, false, CharacterKind::Brawler);
    brawler->SetLevel(24);
    // Starting at 50 leaves room to see the healing: 3 % of 100 is 3, given twice, so 50 becomes
    // 56. The blow of 30 exceeds the 20 the target has left, which is the condition for it.
    brawler->SetHealth(50.0f);
    Arm(*brawler, WeaponKind::Melee);
    Fighter* weak = Make({0.0f, 100.0f}, true);
    weak->SetHealth(20.0f);
    weak->HandleCollision(Shoot(*brawler, 30.0f));
    EXPECT_FLOAT_EQ(brawler->GetHealth(), 56.0f);
    brawler->SetWeapon(nullptr);

    // Shooting a character that carries a transfusion gives the shooter 35 % of the damage.
    Fighter* drained = Make({0.0f, 100.0f}, true);
    // The transfusion sits on the one being shot, and the shooter gains from it: 20 × 0.35 = 7, so
    // 50 becomes 57.
    drained->AddStatusEffect(new Transfusion(drained));
    Fighter* gunslinger = Make({0.0f, 0.0f}, false, CharacterKind::Gunslinger);
    gunslinger->SetHealth(50.0f);
    Arm(*gunslinger, WeaponKind::Pistol);
    drained->HandleCollision(Shoot(*gunslinger, 20.0f));
    EXPECT_FLOAT_EQ(gunslinger->GetHealth(), 57.0f);
    gunslinger->SetWeapon(nullptr);
}

// The same effect can follow different rules depending on its source. Fire from the flame thrower
// burns Radzilla, while fire from tag 1 does not. Bleeding from saw blades spares Radzilla, and
// radiation from tag 3 spares mutants.
TEST_F(BulletHitsTest, WeaponKindsAndTagsAfflictWhomTheyMay) {
    const struct {
        const char* what;
        int weaponKind;
        int tag;
        int targetMutantKind;
        int effect;
        bool afflicted;
    } cases[] = {
        {"the flame thrower burns", WeaponKind::Flamethrower, 0, MutantKind::None, StatusEffectType::Burning,
         true},
        {"the flame thrower burns Radzilla too", WeaponKind::Flamethrower, 0, MutantKind::Radzilla,
         StatusEffectType::Burning, true},
        {"saw blades cut", WeaponKind::BuzzsawLauncher, 0, MutantKind::None, StatusEffectType::Bleeding,
         true},
        {"saw blades do not cut Radzilla", WeaponKind::BuzzsawLauncher, 0, MutantKind::Radzilla,
         StatusEffectType::Bleeding, false},
        {"tag 1 burns", WeaponKind::Pistol, 1, MutantKind::None, StatusEffectType::Burning, true},
        {"tag 1 does not burn Radzilla", WeaponKind::Pistol, 1, MutantKind::Radzilla,
         StatusEffectType::Burning, false},
        {"tag 2 gives a transfusion", WeaponKind::Pistol, 2, MutantKind::None, StatusEffectType::Transfusion,
         true},
        {"tag 3 irradiates", WeaponKind::Pistol, 3, MutantKind::None, StatusEffectType::Radiation, true},
        {"tag 3 spares mutants", WeaponKind::Pistol, 3, MutantKind::MUTt, StatusEffectType::Radiation, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fighter* shooter = Make({0.0f, 0.0f}, false, CharacterKind::Gunslinger);
        Weapon* weapon = Arm(*shooter, c.weaponKind);
        // Tag 0 in the table means that the weapon gets no tag, so only its kind can cause the
        // effect.
        if (c.tag != 0) {
            weapon->AddEffectTag(c.tag);
        }
        // A mutant kind only goes with the Mutant character kind; the cases without one use a
        // brawler as an ordinary target.
        const int kind =
            c.targetMutantKind == MutantKind::None ? CharacterKind::Brawler : CharacterKind::Mutant;
        Fighter* target = Make({0.0f, 100.0f}, true, kind, c.targetMutantKind);
        target->HandleCollision(Shoot(*shooter, 5.0f));
        EXPECT_EQ(target->HasStatusEffect(c.effect), c.afflicted);
        shooter->SetWeapon(nullptr);
    }

    // The Barret's radiation lands with three stacks: 3 × level 2 × 1.5 at once.
    Fighter* sniper = Make({0.0f, 0.0f}, false, CharacterKind::Sniper);
    Weapon* barret = Arm(*sniper, WeaponKind::SniperRifle, 0);
    // The three stacks belong to this particular rifle, so the test stops here if model 0 turns
    // out to be another one.
    ASSERT_EQ(barret->GetName(), "Barret .50 cal");
    barret->AddEffectTag(3);
    Fighter* target = Make({0.0f, 100.0f}, true);
    target->SetLevel(2);
    target->HandleCollision(Shoot(*sniper, 1.0f));
    ASSERT_TRUE(target->HasStatusEffect(StatusEffectType::Radiation));
    EXPECT_EQ(target->FindStatusEffect(StatusEffectType::Radiation)->GetCount(), 3);
    // The radiation takes 9 at once and the bullet its own 1, which leaves 90.
    EXPECT_FLOAT_EQ(target->GetHealth(), 100.0f - 9.0f - 1.0f);
    sniper->SetWeapon(nullptr);
}

// Tag 4 makes a bullet split when it hits. The pieces come from the same tagged weapon, so without
// the split mark each piece would break into three more on its next hit.
TEST_F(BulletHitsTest, ASplittingBulletAsksForThreePiecesUnlessItIsAPiece) {
    Fighter* shooter = Make({0.0f, 0.0f});
    Weapon* weapon = Arm(*shooter, WeaponKind::Shotgun);
    weapon->AddEffectTag(4);
    Fighter* target = Make({0.0f, 100.0f}, true);
    target->HandleCollision(Shoot(*shooter, 5.0f));
    // The pieces are only asked for during the hit and appear when the requests are delivered.
    // Delivering here also clears them, so the zero below speaks for the marked piece alone.
    EXPECT_EQ(Deliver().bullets, 3);
    Bullet* piece = Shoot(*shooter, 5.0f);
    piece->SetSplit(true);
    target->HandleCollision(piece);
    EXPECT_EQ(Deliver().bullets, 0);
    shooter->SetWeapon(nullptr);
}

TEST_F(BulletHitsTest, AComputerCharacterShotWhileIdleLooksForWhoDidIt) {
    Fighter* shooter = Make({0.0f, 0.0f});
    Arm(*shooter, WeaponKind::Pistol);
    Fighter* bandit = Make({0.0f, 400.0f}, true);
    FakeController controller;
    bandit->SetController(&controller);
    // The controller has no target yet, so being hit makes it search once, even though the shooter
    // is 400 away.
    bandit->HandleCollision(Shoot(*shooter, 5.0f));
    EXPECT_EQ(controller.forcedSearches, 1);
    // One that already fights someone keeps at it.
    controller.target = shooter;
    bandit->HandleCollision(Shoot(*shooter, 5.0f));
    EXPECT_EQ(controller.forcedSearches, 1);
    // The controller is a local variable, so the bandit must not keep its address beyond this
    // test.
    bandit->SetController(nullptr);
    shooter->SetWeapon(nullptr);
}

// The weapon model picks the wound that is shown: 0 a bite, 1 a slash and 2 none. The slash sound
// and the radiation come with all three.
TEST_F(BulletHitsTest, AMutantsBiteMayIrradiateAndShowsWhereItBit) {
    const struct {
        int model;
        const char* effect;
    } cases[] = {{0, "Bite"}, {1, "Slash"}, {2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Fighter* mutant = Make({0.0f, 0.0f}, true, CharacterKind::Mutant, MutantKind::MUTt);
        // Level 57: truncate(57 × 1.6) + 10 = 101, above every roll.
        mutant->SetLevel(57);
        Arm(*mutant, WeaponKind::MutantAttack, c.model);
        Fighter* target = Make({0.0f, 50.0f});
        // The host keeps counting across the cases, so the sound is compared with the count just
        // before this hit.
        const int slashes = host.Count(GameSound::Slash);
        target->HandleCollision(Shoot(*mutant, 5.0f));
        EXPECT_TRUE(target->HasStatusEffect(StatusEffectType::Radiation));
        EXPECT_EQ(host.Count(GameSound::Slash), slashes + 1);
        if (c.effect != nullptr) {
            EXPECT_EQ(host.CountEffects(c.effect), 1);
        } else {
            // The first two cases left one wound each, so a sum that is still 2 means this model
            // added neither.
            EXPECT_EQ(host.CountEffects("Bite") + host.CountEffects("Slash"), 2) << "no third wound";
        }
        mutant->SetWeapon(nullptr);
    }
}

// The slow spreads by distance from the victim and takes no account of sides. The characters 200
// and 290 away are slowed, one of them on the sniper's own side, while the one 400 away is not.
TEST_F(BulletHitsTest, ALevel24SnipersOverkillSlowsEveryoneAround) {
    Fighter* sniper = Make({0.0f, 0.0f}, false, CharacterKind::Sniper);
    sniper->SetLevel(24);
    Arm(*sniper, WeaponKind::SniperRifle);
    Fighter* target = Make({1000.0f, 1000.0f}, true);
    // The hit of 13 is more than the 10 health left, which makes it the overkill that sets off the
    // burst.
    target->SetHealth(10.0f);
    Fighter* near = Make({1200.0f, 1000.0f}, true);
    Fighter* friendNear = Make({1000.0f, 1290.0f});
    Fighter* far = Make({1400.0f, 1000.0f}, true);
    // The host's list supplies the characters around the victim, so all four are entered,
    // including the one that must turn out to be too far away.
    host.computers = {{target, false}, {near, false}, {friendNear, false}, {far, false}};
    target->HandleCollision(Shoot(*sniper, 13.0f));
    EXPECT_TRUE(near->HasStatusEffect(StatusEffectType::Slow));
    EXPECT_TRUE(friendNear->HasStatusEffect(StatusEffectType::Slow));
    EXPECT_FALSE(far->HasStatusEffect(StatusEffectType::Slow));
    EXPECT_EQ(host.Count(GameSound::BloodSplosion), 1);
    sniper->SetWeapon(nullptr);
}

}  // namespace
}  // namespace CombatTesting
