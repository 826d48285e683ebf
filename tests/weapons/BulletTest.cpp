/*
 * Checks how bullets fly, stop, hit, score and draw, along with the hit markers they leave. Apart
 * from the marker test, each test arms a holder, fires bullets from its weapon, and drives them
 * directly through Update, HandleCollision, ApplyLevelBonus or Render. Results are read from the
 * bullet itself, from the recorded graphics calls and host sounds, or from Deliver, which hands
 * over the destruction requests and markers raised since it was last called. Tests that fill
 * host.player or host.computers empty them again at the end, because those hold pointers to the
 * test's own holders.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "WeaponTestSupport.h"
#include "entities/Bullet.h"
#include "entities/CharacterKind.h"
#include "entities/HitMarker.h"
#include "entities/MeleeWeapon.h"
#include "entities/Pistol.h"
#include "entities/Shotgun.h"
#include "entities/SniperRifle.h"
#include "entities/StatusEffect.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/MathFunctions.h"
#include "framework/Random.h"

namespace WeaponTesting {
namespace {

using Kind = TestSupport::RecordingGraphicsManager::Kind;

class BulletTest : public WeaponTest {
protected:
    // A bullet of `weapon` (held by `shooter`) at `start`, flying at `velocity`; released at
    // the end of the test.
    Bullet* Fire(Weapon* weapon, KRN::Point start, KRN::Vector velocity = {}, float damage = 10.0f) {
        // The fixture keeps the pointer and releases it in TearDown, so tests go on reading a
        // bullet after it is spent and must not release it themselves.
        auto* bullet = new Bullet(weapon);
        bullet->SetStartPosition(start);
        bullet->SetVelocity(velocity);
        bullet->SetDamage(damage);
        bullets.push_back(bullet);
        return bullet;
    }
    // A shooter of `kind` holding a new weapon of `weaponKind` and `model`.
    Holder* Armed(int kind, int weaponKind, int model, bool enemy = false,
                  int quality = WeaponQuality::Standard) {
        Holder* holder = MakeHolder(kind, 10);
        holder->SetIsEnemy(enemy);
        Weapon* weapon = Keep(NewWeapon(weaponKind, model));
        // The quality is set before the bonus is applied, and the weapon is complete before the
        // holder receives it.
        weapon->SetQuality(quality);
        weapon->ApplyQualityBonus();
        holder->SetWeapon(weapon);
        return holder;
    }
    // Updates `bullet` in steps of `step` until it asks to go (or `limit` steps); answers the
    // number of steps.
    static int FlyUntilSpent(Bullet& bullet, float step, int limit = 10000) {
        // The spent check comes before each update, so a bullet already spent gives 0. A result
        // equal to limit usually means it never asked to go, which callers catch by comparing the
        // count.
        int steps = 0;
        while (!bullet.IsSpent() && steps < limit) {
            bullet.Update(step);
            ++steps;
        }
        return steps;
    }

    // Releasing here rather than in the tests means that a failed ASSERT, which leaves a test
    // early, still lets the bullets go.
    void TearDown() override {
        for (Bullet* bullet : bullets) {
            bullet->Release();
        }
        bullets.clear();
        WeaponTest::TearDown();
    }

    std::vector<Bullet*> bullets;
};

// Pins range and size for each weapon kind by counting steps of known length. Swings (Melee and
// MutantAttack) are short and large, at 38.4 pixels and 30 by 50, while the other kinds fly 320 to
// 576 pixels at 10 by 10.
TEST_F(BulletTest, EachKindFliesToItsOwnRangeAndThenAsksToGo) {
    const struct {
        int kind;
        float range;
        KRN::Size size;
    } cases[] = {
        {WeaponKind::Melee, 38.4f, {30, 50}},         {WeaponKind::Pistol, 448, {10, 10}},
        {WeaponKind::SniperRifle, 576, {10, 10}},     {WeaponKind::Shotgun, 384, {10, 10}},
        {WeaponKind::BuzzsawLauncher, 448, {10, 10}}, {WeaponKind::GatlingGun, 448, {10, 10}},
        {WeaponKind::Flamethrower, 320, {10, 10}},    {WeaponKind::MutantAttack, 38.4f, {30, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Holder* shooter = Armed(CharacterKind::Sniper, c.kind, 1);
        Bullet* bullet = Fire(shooter->GetWeapon(), {1000.0f, 2000.0f}, {0.0f, -100.0f});
        EXPECT_FLOAT_EQ(bullet->GetRange(), c.range);
        EXPECT_EQ(bullet->GetSize().width, c.size.width);
        EXPECT_EQ(bullet->GetSize().height, c.size.height);
        // 1 pixel per step: it goes in the first step that leaves it farther than its range.
        const int steps = FlyUntilSpent(*bullet, 0.01f);
        // A range of 448 gives 450 steps and 38.4 gives 40: step 449 or 39 is the first to carry
        // the bullet past its range, and one more step is counted before it is spent.
        EXPECT_EQ(steps, static_cast<int>(std::floor(c.range)) + 2);
        const auto delivered = Deliver();
        // Deliver is called once per case, so a count of 1 belongs to this bullet alone. ASSERT
        // guards the index on the next line.
        ASSERT_EQ(delivered.destroyed.size(), 1u);
        EXPECT_EQ(delivered.destroyed[0], bullet);
        shooter->SetWeapon(nullptr);
    }
}

// Tiles are 64 pixels, so y 60 lies in row 0, 150 in row 2 and 400 in row 6. The wall column
// covers x 320 to 384.
TEST_F(BulletTest, WallsStopBulletsButFencesDoNotAndSwingsIgnoreBoth) {
    LoadWalledWorld();
    const struct {
        int kind;
        float y;  // row 2 is the fence
        bool stopped;
    } cases[] = {
        {WeaponKind::Pistol, 60.0f, true},        {WeaponKind::Pistol, 150.0f, false},
        {WeaponKind::SniperRifle, 400.0f, true},  {WeaponKind::Melee, 60.0f, false},
        {WeaponKind::MutantAttack, 60.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at y " + std::to_string(c.y));
        // Cleared for each case, so that a thud from an earlier bullet cannot be taken for this
        // one's.
        host.sounds.clear();
        Holder* shooter = Armed(CharacterKind::Gunslinger, c.kind, 0);
        // From column 4 rightwards through column 5, 4 pixels a step.
        Bullet* bullet = Fire(shooter->GetWeapon(), {270.0f, c.y}, {400.0f, 0.0f});
        // Forty steps of 4 pixels carry an unhindered pistol bullet from x 270 to 430, past the
        // wall column but only 160 pixels into its 448 range, so range cannot end the flight.
        for (int step = 0; step < 40 && !bullet->IsSpent(); ++step) {
            bullet->Update(0.01f);
        }
        // The empty test must come first, since back() on an empty vector is undefined.
        const bool thud = !host.sounds.empty() && host.sounds.back() == GameSound::Thud;
        EXPECT_EQ(thud, c.stopped);
        // Swings fall through both branches: their 38.4 range runs out near x 310, before the far
        // side of the wall, so for them only the missing thud is checked.
        if (c.stopped) {
            EXPECT_TRUE(bullet->IsSpent());
            // The 5 is half the bullet's 10 pixel width, and 6 * 64 = 384 is the far edge of the
            // wall column.
            EXPECT_LT(bullet->GetPosition().x + 5.0f, 6 * 64.0f) << "stopped inside the wall";
        } else if (c.kind == WeaponKind::Pistol) {
            EXPECT_FALSE(bullet->IsSpent());
            EXPECT_GT(bullet->GetPosition().x, 6 * 64.0f) << "flew over the fence";
        }
        (void)Deliver();
        shooter->SetWeapon(nullptr);
    }
}

// Covers the left, top and bottom edges, with each start clear of the wall column.
TEST_F(BulletTest, ABulletThatLeavesTheWorldIsGone) {
    LoadWalledWorld();
    Holder* shooter = Armed(CharacterKind::Gunslinger, WeaponKind::Pistol, 0);
    const struct {
        KRN::Point start;
        KRN::Vector velocity;
    } cases[] = {
        {{30.0f, 300.0f}, {-1000.0f, 0.0f}},
        {{100.0f, 30.0f}, {0.0f, -1000.0f}},
        {{100.0f, 600.0f}, {0.0f, 1000.0f}},
    };
    for (const auto& c : cases) {
        Bullet* bullet = Fire(shooter->GetWeapon(), c.start, c.velocity);
        const int steps = FlyUntilSpent(*bullet, 0.01f, 100);
        // At 10 pixels a step, fewer than 10 steps is less than 100 pixels, far short of the
        // pistol's 448 range, so it must be the edge that ended the flight.
        EXPECT_LT(steps, 10);
        EXPECT_EQ(Deliver().destroyed.size(), 1u);
        // Recorded calls are dropped first, so an empty list proves that a spent bullet draws
        // nothing.
        graphics->ClearCalls();
        bullet->Render();
        EXPECT_TRUE(graphics->calls.empty());
    }
    shooter->SetWeapon(nullptr);
}

// The first table separates three conditions for the bonus: the right class, that class's own
// weapon, and a high enough level. A gunslinger's pistol at level 15 turns 20 into 22 but at 14
// leaves 20, and a medic gains nothing with a shotgun that gives a cyborg 23.
TEST_F(BulletTest, LevelBonusesForEachClassesOwnWeaponThenTheCriticalRoll) {
    const struct {
        int shooterKind;
        int weaponKind;
        int level;
        float damage;
    } cases[] = {
        {CharacterKind::Gunslinger, WeaponKind::Pistol, 15, 22.0f},
        {CharacterKind::Gunslinger, WeaponKind::Pistol, 14, 20.0f},
        {CharacterKind::Gunslinger, WeaponKind::SniperRifle, 20, 20.0f},
        {CharacterKind::Sniper, WeaponKind::SniperRifle, 15, 23.0f},
        {CharacterKind::Cyborg, WeaponKind::Shotgun, 25, 23.0f},
        {CharacterKind::Medic, WeaponKind::Shotgun, 25, 20.0f},
    };
    for (const auto& c : cases) {
        Holder* shooter = Armed(c.shooterKind, c.weaponKind, 0);
        shooter->SetLevel(c.level);
        Bullet* bullet = Fire(shooter->GetWeapon(), {}, {}, 20.0f);
        bullet->ApplyLevelBonus();
        EXPECT_FLOAT_EQ(bullet->GetDamage(), c.damage)
            << c.shooterKind << " " << c.weaponKind << " " << c.level;
        // No critical chance has been set on these shooters, so the damage above is the level
        // bonus alone.
        EXPECT_FALSE(bullet->IsCritical());
        shooter->SetWeapon(nullptr);
    }

    // A chance of c % succeeds on the rolls 1 … c − 1, doubling the damage.
    Holder* gunslinger = Armed(CharacterKind::Gunslinger, WeaponKind::Pistol, 0);
    gunslinger->SetLevel(15);
    // The two chances show the edge of the rule: with 1 no roll succeeds, since none is below 1,
    // and with 50 the rolls 1 to 49 do.
    for (int chance : {1, 50}) {
        gunslinger->SetCritChance(chance);
        for (int trial = 0; trial < 200; ++trial) {
            // Peeks at the coming roll and then puts the generator back, so ApplyLevelBonus draws
            // the same number. This holds only while the critical roll is the first draw after the
            // reseed; another draw in Fire or earlier in ApplyLevelBonus would break the
            // prediction.
            const uint32_t state = KRN::Random::State();
            const int roll = KRN::Random::Next() % 100 + 1;
            KRN::Random::Seed(state);
            Bullet* bullet = Fire(gunslinger->GetWeapon(), {}, {}, 20.0f);
            bullet->ApplyLevelBonus();
            EXPECT_EQ(bullet->IsCritical(), roll < chance) << chance << " rolled " << roll;
            // The doubling covers the level bonus as well: 20 becomes 22 and then 44, not 42.
            EXPECT_FLOAT_EQ(bullet->GetDamage(), roll < chance ? 44.0f : 22.0f);
        }
    }
    gunslinger->SetWeapon(nullptr);

    // The Futuristic Desert Eagle adds 25 to the chance, without changing anyone's.
    Holder* eagle = Armed(CharacterKind::Medic, WeaponKind::Pistol, 2, false, WeaponQuality::Futuristic);
    int criticals = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        Bullet* bullet = Fire(eagle->GetWeapon(), {});
        bullet->ApplyLevelBonus();
        criticals += bullet->IsCritical() ? 1 : 0;
    }
    // A chance of 25 succeeds on rolls 1 to 24, which is 24 in 100, or about 240 of 1000. The
    // margin of 50 is more than three standard deviations, so an ordinary random run stays inside
    // it.
    EXPECT_NEAR(criticals, 240, 50);
    // The extra 25 counts only for the roll; the holder's own chance must still read 0.
    EXPECT_EQ(eagle->GetCritChance(), 0);
    eagle->SetWeapon(nullptr);
}

// Growth goes by the number of updates and not by elapsed time, which is why the step can be as
// small as 0.001.
TEST_F(BulletTest, AGrowingBulletSwellsEachUpdateToItsLargest) {
    Holder* shooter = Armed(CharacterKind::Gunslinger, WeaponKind::Pistol, 0);
    shooter->GetWeapon()->SetGrowingBullets(true);
    Bullet* bullet = Fire(shooter->GetWeapon(), {100.0f, 100.0f});
    ASSERT_TRUE(bullet->IsGrowing());
    // Each update adds 0.075, so the tenth reaches 1.75, and updates 11 and 12 check that the
    // scale stays there.
    for (int update = 1; update <= 12; ++update) {
        bullet->Update(0.001f);
        EXPECT_NEAR(bullet->GetScale(), std::min(1.0f + 0.075f * update, 1.75f), 1e-5f) << update;
    }
    shooter->SetWeapon(nullptr);
}

// The marker's colour tells the sides apart: yellow when an enemy is hit, blue when an enemy did
// the hitting.
TEST_F(BulletTest, AHitOnAFoeShowsItsDamageUnlessItKilled) {
    const struct {
        bool shooterEnemy;
        bool hitEnemy;
        float healthAfter;
        bool marker;
        KRN::Color color;
    } cases[] = {
        {false, true, 30.0f, true, KRN::Colors::Yellow},
        {true, false, 30.0f, true, KRN::Colors::Blue},
        {false, true, 0.0f, false, {}},    // the killing blow
        {false, false, 30.0f, false, {}},  // a friend
    };
    for (const auto& c : cases) {
        Holder* shooter = Armed(CharacterKind::Gunslinger, WeaponKind::Pistol, 0, c.shooterEnemy);
        Holder* hit = MakeHolder(CharacterKind::Sniper);
        hit->SetIsEnemy(c.hitEnemy);
        // Health is set before the collision, so the row with 0 presents the target as already
        // killed, and no marker may appear for it.
        hit->SetHealth(c.healthAfter);
        Bullet* bullet = Fire(shooter->GetWeapon(), {40.0f, 50.0f}, {}, 27.9f);
        bullet->SetRotation(0.25f);
        bullet->HandleCollision(hit);
        const auto delivered = Deliver();
        // ASSERT stops the test on a wrong count, because the checks below index the first marker.
        ASSERT_EQ(delivered.markers.size(), c.marker ? 1u : 0u);
        if (c.marker) {
            // The shown amount is cut off, not rounded: 27.9 gives 27.
            EXPECT_EQ(delivered.markers[0].amount, 27);
            EXPECT_EQ(delivered.markers[0].color, c.color);
            // The marker points back against the bullet's flight, half a turn from its rotation of
            // 0.25.
            EXPECT_NEAR(delivered.markers[0].angle, 0.25f - std::numbers::pi_v<float>, 1e-5f);
            EXPECT_EQ(delivered.markers[0].position, KRN::Point(40.0f, 50.0f));
        }
        // A plain bullet is spent on a foe, and goes on past a friend.
        EXPECT_EQ(bullet->IsSpent(), c.hitEnemy != c.shooterEnemy);
        shooter->SetWeapon(nullptr);
    }
}

// Tries another foe, a repeat of the first one and a further update after the bullet is spent;
// together they may yield one destruction request and one marker.
TEST_F(BulletTest, ABulletIsDestroyedOnceHoweverManyItTouches) {
    Holder* shooter = Armed(CharacterKind::Gunslinger, WeaponKind::Pistol, 0);
    Holder* first = MakeHolder(CharacterKind::Sniper);
    Holder* second = MakeHolder(CharacterKind::Sniper);
    first->SetIsEnemy(true);
    second->SetIsEnemy(true);
    Bullet* bullet = Fire(shooter->GetWeapon(), {});
    bullet->HandleCollision(first);
    bullet->HandleCollision(second);
    bullet->HandleCollision(first);
    bullet->Update(100.0f);  // far out of range as well
    const auto delivered = Deliver();
    EXPECT_EQ(delivered.destroyed.size(), 1u);
    EXPECT_EQ(delivered.markers.size(), 1u) << "only the first touch counts";
    shooter->SetWeapon(nullptr);
}

// Three behaviours are told apart by the two flags: piercing rounds pass everyone, splitting ones
// stop even at a friend, and a plain round passes friends but stops at a foe.
TEST_F(BulletTest, PiercingRoundsGoOnAndSplittingOnesStopAtTheFirstCharacter) {
    const struct {
        int weaponKind;
        int model;
        bool friendSpends;
        bool foeSpends;
    } cases[] = {
        {WeaponKind::Pistol, 1, false, false},       // .357, tag 6
        {WeaponKind::SniperRifle, 2, false, false},  // Intervention, tags 5, 3
        {WeaponKind::Shotgun, 1, true, true},        // Spas 12, tag 4
        {WeaponKind::SniperRifle, 0, true, true},    // Barret, tags 1, 2, 3
        {WeaponKind::Pistol, 0, false, true},        // 9mm: faster, no tag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weaponKind) + " model " + std::to_string(c.model));
        Holder* shooter =
            Armed(CharacterKind::Medic, c.weaponKind, c.model, false, WeaponQuality::Futuristic);
        Holder* friendly = MakeHolder(CharacterKind::Sniper);
        Holder* foe = MakeHolder(CharacterKind::Sniper);
        foe->SetIsEnemy(true);
        Bullet* throughFriend = Fire(shooter->GetWeapon(), {});
        throughFriend->HandleCollision(friendly);
        EXPECT_EQ(throughFriend->IsSpent(), c.friendSpends);
        // A fresh bullet is needed because the one above may already have been spent on the
        // friend, which would hide what a foe does.
        Bullet* throughFoes = Fire(shooter->GetWeapon(), {});
        // The same foe is touched five times, so a piercing round has to survive repeated touches
        // and not just the first.
        for (int foes = 0; foes < 5; ++foes) {
            throughFoes->HandleCollision(foe);
        }
        EXPECT_EQ(throughFoes->IsSpent(), c.foeSpends);
        (void)Deliver();
        shooter->SetWeapon(nullptr);
    }
}

// Uses the sniper rifle of model 0, whose rounds stop even at a friend in the test above. Staying
// unspent on the shooter therefore shows a rule for the shooter itself, not mere friendliness.
TEST_F(BulletTest, ABulletNeverTouchesItsShooterUnlessTurnedBackAtIt) {
    Holder* shooter =
        Armed(CharacterKind::Gunslinger, WeaponKind::SniperRifle, 0, false, WeaponQuality::Futuristic);
    Holder* foe = MakeHolder(CharacterKind::Sniper);
    foe->SetIsEnemy(true);
    Bullet* bullet = Fire(shooter->GetWeapon(), {});
    bullet->HandleCollision(shooter);
    EXPECT_FALSE(bullet->IsSpent());
    // Turned back: it passes everyone else until it has touched its shooter.
    bullet->SetDeflected(true);
    // The foe must neither spend the bullet nor clear the deflected flag, as the flag is what lets
    // the next touch reach the shooter.
    bullet->HandleCollision(foe);
    EXPECT_FALSE(bullet->IsSpent());
    EXPECT_TRUE(bullet->IsDeflected());
    // This touch uses up the deflection: the flag goes off while the bullet stays unspent.
    bullet->HandleCollision(shooter);
    EXPECT_FALSE(bullet->IsSpent()) << "a turned bullet is spared by its tags once";
    EXPECT_FALSE(bullet->IsDeflected());
    shooter->SetWeapon(nullptr);
}

TEST_F(BulletTest, BulletsOfAShooterThatDiedMidBurstFlyOnForItsSideToTheirRange) {
    Holder* shooter = Armed(CharacterKind::Medic, WeaponKind::Pistol, 0);
    // Level 24 is where the passives test below has a medic's overkill heal the player's
    // character. With the player at 50 and the foe at 1 health against 30 damage, a wrongly
    // applied passive would show as a changed health.
    shooter->SetLevel(24);
    Holder* player = MakeHolder(CharacterKind::Gunslinger);
    player->SetHealth(50.0f);
    host.player = player;
    Holder* friendly = MakeHolder(CharacterKind::Sniper);
    Holder* foe = MakeHolder(CharacterKind::Sniper);
    foe->SetIsEnemy(true);
    foe->SetHealth(1.0f);
    // Both rounds must be fired before the weapon is let go, since Fire takes it from the shooter.
    Bullet* atFoe = Fire(shooter->GetWeapon(), {500.0f, 500.0f}, {0.0f, -100.0f}, 30.0f);
    Bullet* toRange = Fire(shooter->GetWeapon(), {500.0f, 500.0f}, {0.0f, -100.0f});
    // The shooter falls and lets go of its weapon while its rounds fly.
    shooter->SetWeapon(nullptr);

    atFoe->HandleCollision(friendly);
    EXPECT_FALSE(atFoe->IsSpent()) << "its own side it passes";
    atFoe->HandleCollision(foe);
    EXPECT_TRUE(atFoe->IsSpent()) << "the first foe stops it";
    EXPECT_EQ(Deliver().markers.size(), 1u);
    EXPECT_EQ(player->GetHealth(), 50.0f) << "no passive of a shooter that is gone";

    // The same count as in the range test, 448 + 2 steps of 1 pixel, so losing the shooter does
    // not alter the range.
    EXPECT_EQ(FlyUntilSpent(*toRange, 0.01f), 448 + 2) << "and it still goes at its range";
    host.player = nullptr;
}

// Two passives are checked in turn, each started by a single HandleCollision on a nearly dead foe
// and read from the health of the characters around it.
TEST_F(BulletTest, ClassPassivesActOnTheCharactersAround) {
    // A level-18 cyborg's killing blow strikes up to three foes within 300 pixels.
    Holder* cyborg = Armed(CharacterKind::Cyborg, WeaponKind::Shotgun, 0);
    cyborg->SetLevel(18);
    cyborg->SetStat(StatIndex::Accuracy, 40);
    Holder* victim = MakeHolder(CharacterKind::Sniper);
    victim->SetIsEnemy(true);
    victim->SetHealth(5.0f);
    std::vector<Holder*> around;
    // The order matters: the first three foes are in reach, 150 is in reach too but comes fourth,
    // and 301 lies just outside the 300 pixels.
    for (float x : {100.0f, 200.0f, 299.0f, 150.0f, 301.0f}) {
        Holder* foe = MakeHolder(CharacterKind::Sniper);
        foe->SetIsEnemy(true);
        foe->SetPosition(x, 0.0f);
        host.computers.push_back({foe, false});
        around.push_back(foe);
    }
    Holder* parked = MakeHolder(CharacterKind::Sniper);
    parked->SetIsEnemy(true);
    // Put at the front of the list, so that if the parked flag were ignored this enemy would be
    // considered before the others.
    host.computers.insert(host.computers.begin(), {parked, true});
    Bullet* killing = Fire(cyborg->GetWeapon(), {}, {}, 10.0f);
    killing->HandleCollision(victim);
    EXPECT_EQ(parked->GetHealth(), 100.0f) << "a parked enemy is out of the world";
    // The first three in list order drop from 100 to 80. The foe at 150 is spared although it is
    // nearer than those at 200 and 299, so targets are taken by order and not by distance.
    const float struck[] = {80.0f, 80.0f, 80.0f, 100.0f, 100.0f};
    for (size_t i = 0; i < around.size(); ++i) {
        EXPECT_EQ(around[i]->GetHealth(), struck[i]) << i;
    }
    EXPECT_EQ(host.sounds.back(), GameSound::ChainLightning);
    cyborg->SetWeapon(nullptr);
    // Empties the list so that the cyborg's foes play no part in the medic's half.
    host.computers.clear();

    // A level-24 medic's overkill heals the player's character and the friends near the victim.
    Holder* medic = Armed(CharacterKind::Medic, WeaponKind::SniperRifle, 1);
    medic->SetLevel(24);
    Holder* player = MakeHolder(CharacterKind::Gunslinger);
    player->SetHealth(50.0f);
    host.player = player;
    Holder* friendly = MakeHolder(CharacterKind::Brawler);
    // At 250 pixels from the origin, the friend is away from the victim but still near enough to
    // be healed.
    friendly->SetPosition(0.0f, 250.0f);
    friendly->SetHealth(50.0f);
    host.computers.push_back({friendly, false});
    Holder* foe = MakeHolder(CharacterKind::Brawler);
    foe->SetIsEnemy(true);
    foe->SetMaxHealth(200.0f);
    foe->SetHealth(10.0f);
    Bullet* overkill = Fire(medic->GetWeapon(), {}, {}, 12.0f);
    overkill->HandleCollision(foe);
    // The player gains 20 and the friend 10, so the two heals differ in size.
    EXPECT_EQ(player->GetHealth(), 70.0f);
    EXPECT_EQ(friendly->GetHealth(), 60.0f);
    EXPECT_EQ(host.sounds.back(), GameSound::BloodTransfusion);
    // One effect for each healed character, the player and the friend.
    EXPECT_EQ(std::count(host.effectNames.begin(), host.effectNames.end(), "heals"), 2);
    medic->SetWeapon(nullptr);
    host.computers.clear();
    host.player = nullptr;
}

// What is drawn depends on the weapon and sometimes its model: two pistols appear here with
// different images. Swings and flames record no draw call of their own.
TEST_F(BulletTest, BulletsAreDrawnAsTheirWeaponsWant) {
    const struct {
        int shooterKind;
        int weaponKind;
        int model;
        const char* image;  // null: nothing drawn
    } cases[] = {
        {CharacterKind::Gunslinger, WeaponKind::Pistol, 0, Bullet::kImage},
        {CharacterKind::Cyborg, WeaponKind::BuzzsawLauncher, 0, Bullet::kBuzzsawImage},
        {CharacterKind::Mutant, WeaponKind::Pistol, 3, Bullet::kSpittleImage},
        {CharacterKind::Brawler, WeaponKind::Melee, 1, nullptr},
        {CharacterKind::Mutant, WeaponKind::MutantAttack, 0, nullptr},
        {CharacterKind::Cyborg, WeaponKind::Flamethrower, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weaponKind);
        Holder* shooter = Armed(c.shooterKind, c.weaponKind, c.model);
        Bullet* bullet = Fire(shooter->GetWeapon(), {100.0f, 100.0f});
        graphics->ClearCalls();
        bullet->Render();
        if (c.image == nullptr) {
            EXPECT_TRUE(graphics->calls.empty());
        } else {
            // Exactly one call is required before the first is read, so an extra draw fails too.
            ASSERT_EQ(graphics->calls.size(), 1u);
            EXPECT_EQ(graphics->calls[0].fileName, c.image);
        }
        shooter->SetWeapon(nullptr);
    }
    // Checked while the bullets still exist, as TearDown releases them only after the test body.
    EXPECT_GT(graphics->ReferenceCount(Bullet::kImage), 0);
}

// Follows one marker from creation to its destruction request: a drift of 100 pixels a second at a
// slight random angle, a fading colour, and a life of about 3.34 seconds.
TEST_F(BulletTest, AHitMarkerDriftsAwayFadesAndGoes) {
    auto* marker = new HitMarker(42, {100.0f, 100.0f}, 0.0f, KRN::Colors::Yellow);
    const KRN::Vector drift = marker->GetVelocity();
    EXPECT_NEAR(drift.Length(), 100.0f, 1e-3f);
    // Dividing by the degrees-to-radians factor turns the angle back into degrees. The bounds
    // allow -10 to 9 around the given angle of 0, with 0.001 spare for rounding.
    const float degrees = std::atan2(drift.y, drift.x) / KRN::kDegreesToRadians;
    EXPECT_GE(degrees, -10.001f);
    EXPECT_LE(degrees, 9.001f);
    EXPECT_EQ(marker->GetRect().IsEmpty(), true) << "it meets nothing";

    graphics->ClearCalls();
    marker->Render();
    ASSERT_EQ(graphics->CallsOf(Kind::String).size(), 1u);
    EXPECT_EQ(graphics->calls[0].text, "-42");

    int updates = 0;
    // Deliver runs before each update, so a request raised by one update ends the loop at the next
    // check and updates holds the exact count. The limit of 1000 keeps a marker that never goes
    // from hanging the test.
    for (; updates < 1000 && Deliver().destroyed.empty(); ++updates) {
        marker->Update(0.01f);
        // Opacity is the remaining life times 255, cut to a whole number. Life may dip below zero
        // on the last update, and the clamp keeps a negative float from being converted to
        // uint8_t, which would be undefined.
        EXPECT_EQ(marker->GetColor().alpha,
                  static_cast<uint8_t>(std::max(0.0f, std::trunc(255.0f * marker->GetLife()))));
    }
    EXPECT_NEAR(updates * 0.01f, 3.34f, 0.02f);
    // The marker was created here and not through Fire, so TearDown does not know of it and the
    // test must release it.
    marker->Release();
}

}  // namespace
}  // namespace WeaponTesting
