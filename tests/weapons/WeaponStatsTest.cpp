/*
 * Pins down the numbers behind each weapon: model statistics, cooldown, damage, quality bonuses,
 * level and class perks, and the bullets and sounds of an attack. Most tests walk a table of
 * cases, build a fresh weapon for each through NewWeapon or Make, hand it to a Holder with chosen
 * statistics and read the result. Use and Attack only queue bullet requests; DeliverBulletRequests
 * pumps the message queue and counts them. A weapon must be taken from its holder before the test
 * ends, since it keeps a reference to its owner that TearDown checks for.
 */
#include <cmath>
#include <memory>

#include "WeaponTestSupport.h"
#include "app/Game.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/Flamethrower.h"
#include "entities/GatlingGun.h"
#include "entities/MeleeWeapon.h"
#include "entities/MutantAttack.h"
#include "entities/Pistol.h"
#include "entities/Shotgun.h"
#include "entities/SniperRifle.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace WeaponTesting {
namespace {

class WeaponStatsTest : public WeaponTest {};

// Rows with an empty name cover models the weapon does not know. These still get usable values,
// such as a fire rate of 1 instead of 0 where the model has no statistics at all, and a fallback
// size, but no images. Model 3 of the pistol is a case of its own: nameless and without images,
// yet with real damage, rate and spread.
TEST_F(WeaponStatsTest, EveryModelHasItsNameStatisticsImagesAndSize) {
    const struct {
        int kind;
        int model;
        const char* name;
        float baseDamage;
        float fireRate;
        float spread;
        KRN::Size size;
        const char* pickup;  // null: no images
    } cases[] = {
        {WeaponKind::Melee, 0, "Sharp Pointy Stick", 20, 3.0f, 0, {9, 45}, "sharpPointyStick.png"},
        {WeaponKind::Melee, 1, "Knife", 40, 2.0f, 0, {16, 54}, "knife.png"},
        {WeaponKind::Melee, 2, "Sledgehammer", 60, 1.25f, 0, {26, 77}, "sledgehammer.png"},
        {WeaponKind::Melee, 3, "", 0, 1.0f, 0, {50, 50}, nullptr},
        {WeaponKind::Pistol, 0, "9mm Pistol", 20, 2.63f, 25, {12, 47}, "9mmPistol.png"},
        {WeaponKind::Pistol, 1, ".357 Magnum", 40, 1.44f, 35.5f, {10, 43}, "357Magnum.png"},
        {WeaponKind::Pistol, 2, "Desert Eagle", 32, 2.3f, 15, {18, 52}, "desertEagle.png"},
        {WeaponKind::Pistol, 3, "", 10, 2.0f, 25, {39, 25.8f}, nullptr},
        {WeaponKind::Pistol, -1, "", 0, 1.0f, 0, {39, 25.8f}, nullptr},
        {WeaponKind::Shotgun, 0, "Double Barrel Shotgun", 30, 1.15f, 55, {15, 93}, "doubleBarrelShotgun.png"},
        {WeaponKind::Shotgun, 1, "Spas 12", 35, 1.25f, 45, {8, 77}, "spas12.png"},
        {WeaponKind::Shotgun, 2, "Sawed Off Shotgun", 30, 0.9f, 65, {17, 55}, "sawedOffShotgun.png"},
        {WeaponKind::Shotgun, 7, "", 0, 1.0f, 0, {75, 30.000002f}, nullptr},
        {WeaponKind::SniperRifle, 0, "Barret .50 cal", 44, 1.25f, 10, {21, 91}, "barret50Cal.png"},
        {WeaponKind::SniperRifle, 1, "Dragunov", 38, 1.45f, 7.5f, {9, 86}, "dragunov.png"},
        {WeaponKind::SniperRifle, 2, "Intervention", 51, 1.35f, 5, {18, 90}, "intervention.png"},
        {WeaponKind::SniperRifle, 3, "", 0, 1.0f, 0, {48, 30.000002f}, nullptr},
        {WeaponKind::BuzzsawLauncher, 0, "Buzzsaw Launcher", 25, 2.85f, 10, {16, 53}, "buzzsawLauncher.png"},
        {WeaponKind::GatlingGun, 0, "Mini Gun", 8, 1.0f, 45, {34, 88}, "gatlingGun.png"},
        {WeaponKind::Flamethrower, 0, "Flamethrower", 10, 20.0f, 45, {16, 60}, "flamethrower.png"},
        {WeaponKind::MutantAttack, 1, "Weapon", 15, 2.0f, 0, {50, 50}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind) + " model " +
                     std::to_string(c.model));
        graphics->ClearCalls();
        // Keep holds each weapon until TearDown, so the textures of earlier rows stay loaded. The
        // reference count of 1 below still holds because no two rows share a pickup image.
        Weapon* weapon = Keep(NewWeapon(c.kind, c.model));
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetWeaponKind(), c.kind);
        EXPECT_EQ(weapon->GetName(), c.name);
        EXPECT_FLOAT_EQ(weapon->GetBaseDamage(), c.baseDamage);
        EXPECT_FLOAT_EQ(weapon->GetFireRate(), c.fireRate);
        EXPECT_FLOAT_EQ(weapon->GetSpread(), c.spread);
        EXPECT_FLOAT_EQ(weapon->GetSize().width, c.size.width);
        EXPECT_FLOAT_EQ(weapon->GetSize().height, c.size.height);
        EXPECT_EQ(weapon->GetType(), ENT_WEAPON);
        EXPECT_EQ(weapon->GetQuality(), WeaponQuality::Standard);
        EXPECT_EQ(weapon->GetTexture().IsValid(), c.pickup != nullptr);
        EXPECT_EQ(weapon->GetHeldTexture().IsValid(), c.pickup != nullptr);
        if (c.pickup != nullptr) {
            EXPECT_EQ(
                graphics->ReferenceCount(std::string("resources\\graphics\\weaponPickups\\") + c.pickup), 1);
        }
    }
    // Both answers are null, so there is nothing to hand to Keep.
    EXPECT_EQ(NewWeapon(WeaponKind::Plain, 0), nullptr);
    EXPECT_EQ(NewWeapon(9, 0), nullptr);
}

TEST_F(WeaponStatsTest, AWeaponLetsGoOfItsImagesAndOwner) {
    Holder* holder = MakeHolder();
    // Built with plain new and not with Make, because the test gives up the creation reference
    // itself; a weapon listed for TearDown would be released twice.
    auto* weapon = new SniperRifle(2);
    holder->SetWeapon(weapon);
    // From here the holder's reference alone keeps the weapon alive.
    weapon->Release();
    EXPECT_EQ(weapon->GetOwner(), holder);
    // One reference is the test's own, the other belongs to the weapon, which holds on to its
    // owner.
    EXPECT_EQ(holder->GetRefCount(), 2u);
    // Drops the last reference to the weapon. Its destruction must give back both the owner's
    // reference and the textures, which the next two checks confirm.
    holder->SetWeapon(nullptr);
    EXPECT_EQ(holder->GetRefCount(), 1u);
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
}

// The cooldown is (2 / fire rate + (100 − dexterity) / 100) / 3. At 2.63 shots and dexterity 10
// that is (0.760 + 0.9) / 3 = 0.553 s. Dexterity above 100 is not capped: 130 takes 0.3 off the
// sum, giving 1.3 / 3 = 0.433 s.
TEST_F(WeaponStatsTest, TheCooldownFollowsTheFireRateAndTheOwnersDexterity) {
    const struct {
        float fireRate;
        float dexterity;
        float cooldown;
    } cases[] = {
        {2.63f, 10, ((2.0f / 2.63f) + 0.9f) / 3.0f},  // about 0.553 s
        {2.63f, 100, (2.0f / 2.63f) / 3.0f},          // about 0.253 s
        {2.63f, 0, ((2.0f / 2.63f) + 1.0f) / 3.0f},  {1.25f, 55, (1.6f + 0.45f) / 3.0f},
        {1.25f, 130, (1.6f - 0.3f) / 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fireRate) + " shots/s, dexterity " + std::to_string(c.dexterity));
        // The second argument sets every statistic to the same value, dexterity among them.
        Holder* holder = MakeHolder(CharacterKind::Sniper, c.dexterity);
        auto* rifle = Make<SniperRifle>(1);
        rifle->SetFireRate(c.fireRate);
        holder->SetWeapon(rifle);
        ASSERT_TRUE(rifle->Use());
        EXPECT_NEAR(rifle->GetCooldown(), c.cooldown, 1e-5f);
        EXPECT_FALSE(rifle->Use()) << "cooling down";
        holder->SetWeapon(nullptr);
    }
    EXPECT_NEAR(((2.0f / 2.63f) + 0.9f) / 3.0f, 0.553f, 0.001f);
}

TEST_F(WeaponStatsTest, AWeaponWithoutAnOwnerNeitherFiresNorCoolsDown) {
    auto* pistol = Make<Pistol>(0);
    EXPECT_FALSE(pistol->Use());
    auto* knife = Make<MeleeWeapon>(1);
    // Use answers true without an owner here, unlike the pistol's, but it starts no cooldown and
    // queues no bullet.
    EXPECT_TRUE(knife->Use()) << "a swing is the caller's to time";
    EXPECT_EQ(knife->GetCooldown(), 0.0f);
    EXPECT_EQ(DeliverBulletRequests(), 0) << "a shot needs a shooter";
}

// Quality enters firearm damage twice for some models: through the tier's factor and through a
// bonus to the base. The Dragunov at tier 4 has its base raised from 38 to 97.5, so 97.5 × 1.3 +
// 20 % of 97.5 = 126.75 + 19.5 = 146.25. For melee, 60 with 20 strength gives 60 × 1.2 = 72 at
// tier 0 and tier 4 alike, and a brawler gets 15 % more from level 15 on, not at 14.
TEST_F(WeaponStatsTest, DamageForEveryTierAndStatistic) {
    const struct {
        int kind;
        int model;
        int tier;
        int ownerKind;  // −1: no owner
        int level;
        float accuracy;
        float strength;
        float damage;
    } cases[] = {
        // Firearms: base × the tier's factor + 1 % of the base per point of accuracy.
        {WeaponKind::SniperRifle, 1, 0, -1, 1, 0, 0, 38 * 0.7f},
        {WeaponKind::SniperRifle, 1, 1, -1, 1, 0, 0, 38 * 0.8f},
        {WeaponKind::SniperRifle, 1, 2, CharacterKind::Sniper, 1, 20, 50, 45.6f},
        {WeaponKind::SniperRifle, 1, 3, CharacterKind::Sniper, 1, 20, 0, 38 * 1.15f + 7.6f},
        {WeaponKind::SniperRifle, 1, 4, CharacterKind::Sniper, 1, 20, 0, 146.25f},
        {WeaponKind::Pistol, 2, 4, CharacterKind::Gunslinger, 1, 0, 0, 32 * 1.3f},
        {WeaponKind::Shotgun, 1, 0, CharacterKind::Cyborg, 1, 100, 0, 35 * 0.7f + 35},
        {WeaponKind::GatlingGun, 0, 2, CharacterKind::Gunslinger, 1, 50, 0, 8 + 4},
        // Melee: strength instead of accuracy, quality left out, a seasoned brawler's bonus.
        {WeaponKind::Melee, 2, 0, CharacterKind::Medic, 1, 90, 20, 72},
        {WeaponKind::Melee, 2, 4, CharacterKind::Medic, 1, 90, 20, 72},
        {WeaponKind::Melee, 2, 4, CharacterKind::Brawler, 14, 0, 20, 72},
        {WeaponKind::Melee, 2, 4, CharacterKind::Brawler, 15, 0, 20, 72 * 1.15f},
        {WeaponKind::Melee, 0, 2, -1, 1, 0, 0, 0},  // never swung: nothing remembered yet
        {WeaponKind::MutantAttack, 0, 0, CharacterKind::Mutant, 3, 40, 40, 15 + 6},
        {WeaponKind::MutantAttack, 1, 4, -1, 1, 0, 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " model " + std::to_string(c.model) + " tier " +
                     std::to_string(c.tier) + " owner " + std::to_string(c.ownerKind));
        Weapon* weapon = Keep(NewWeapon(c.kind, c.model));
        // The tier has to be set first, because ApplyQualityBonus decides by it.
        weapon->SetQuality(c.tier);
        weapon->ApplyQualityBonus();
        if (c.ownerKind >= 0) {
            Holder* holder = MakeHolder(c.ownerKind);
            holder->SetLevel(c.level);
            // Set after MakeHolder, which has already given all statistics one common value.
            holder->SetStat(StatIndex::Accuracy, c.accuracy);
            holder->SetStat(StatIndex::Strength, c.strength);
            holder->SetWeapon(weapon);
            EXPECT_NEAR(weapon->GetDamage(), c.damage, 1e-3f);
            holder->SetWeapon(nullptr);
        } else {
            EXPECT_NEAR(weapon->GetDamage(), c.damage, 1e-3f);
        }
    }
}

// 40 base damage with 50 strength gives 40 × 1.5 = 60. Without an owner there is no strength to
// read, so the knife answers the figure from when it was held; one that was never held answers 0,
// as the damage table shows.
TEST_F(WeaponStatsTest, AMeleeWeaponRemembersItsLastDamageWhenPutDown) {
    Holder* brawler = MakeHolder(CharacterKind::Brawler, 50);
    auto* knife = Make<MeleeWeapon>(1);
    brawler->SetWeapon(knife);
    EXPECT_FLOAT_EQ(knife->GetDamage(), 60.0f);
    brawler->SetWeapon(nullptr);
    EXPECT_FLOAT_EQ(knife->GetDamage(), 60.0f);
}

// Only the top tier changes anything, and what it changes depends on the model: the 9mm pistol
// fires at 6.66 instead of 2.63, the Dragunov's base damage goes up to 97.5, others gain effect
// tags or pellets, and some get nothing.
TEST_F(WeaponStatsTest, TheFuturisticTierAddsEachModelsBonus) {
    const struct {
        int kind;
        int model;
        std::vector<int> tags;
        float fireRate;
        float baseDamage;
        int pellets;  // shotguns only
    } cases[] = {
        {WeaponKind::Pistol, 0, {}, 6.66f, 20, 0},
        {WeaponKind::Pistol, 1, {6}, 1.44f, 40, 0},
        {WeaponKind::Pistol, 2, {8}, 2.3f, 32, 0},
        {WeaponKind::Shotgun, 0, {}, 1.15f, 30, 8},
        {WeaponKind::Shotgun, 1, {4}, 1.25f, 35, 3},
        {WeaponKind::Shotgun, 2, {1}, 0.9f, 30, 5},
        {WeaponKind::SniperRifle, 0, {1, 2, 3}, 1.25f, 44, 0},
        {WeaponKind::SniperRifle, 1, {}, 1.45f, 97.5f, 0},
        {WeaponKind::SniperRifle, 2, {5, 3}, 1.35f, 51, 0},
        {WeaponKind::Melee, 2, {}, 1.25f, 60, 0},
        {WeaponKind::BuzzsawLauncher, 0, {}, 2.85f, 25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " model " + std::to_string(c.model));
        for (int tier = WeaponQuality::Rusty; tier <= WeaponQuality::Futuristic; ++tier) {
            Weapon* weapon = Keep(NewWeapon(c.kind, c.model));
            // Read before the bonus is applied, to serve as the expected values for the four lower
            // tiers.
            const float plainRate = weapon->GetFireRate();
            const float plainDamage = weapon->GetBaseDamage();
            weapon->SetQuality(tier);
            weapon->ApplyQualityBonus();
            const bool top = tier == WeaponQuality::Futuristic;
            EXPECT_EQ(weapon->GetEffectTags(), top ? c.tags : std::vector<int>()) << tier;
            EXPECT_FLOAT_EQ(weapon->GetFireRate(), top ? c.fireRate : plainRate) << tier;
            EXPECT_FLOAT_EQ(weapon->GetBaseDamage(), top ? c.baseDamage : plainDamage) << tier;
            // Only shotguns have pellets, so the cast picks them out; a fresh shotgun of the same
            // model supplies the plain count.
            if (auto* shotgun = dynamic_cast<Shotgun*>(weapon); shotgun != nullptr) {
                EXPECT_EQ(shotgun->GetPellets(), top ? c.pellets : Make<Shotgun>(c.model)->GetPellets());
            }
        }
    }
}

// The bonus must not pile up when the pistol changes hands. Three passes each end at 2.63 × 1.1 =
// 2.893, where a repeated bonus would reach about 3.5. Dexterity 100 removes the dexterity part of
// the cooldown, so only the fire rate shows in it.
TEST_F(WeaponStatsTest, ALevelFifteenOwnerMakesAPistolTenPercentFasterOnce) {
    Holder* veteran = MakeHolder(CharacterKind::Medic, 100);
    veteran->SetLevel(15);
    Holder* novice = MakeHolder(CharacterKind::Medic, 100);
    novice->SetLevel(14);
    auto* pistol = Make<Pistol>(0);

    novice->SetWeapon(pistol);
    ASSERT_TRUE(pistol->Use());
    EXPECT_FLOAT_EQ(pistol->GetFireRate(), 2.63f) << "level 14 is not enough";
    novice->SetWeapon(nullptr);

    for (int pass = 0; pass < 3; ++pass) {
        veteran->SetWeapon(pistol);
        // The previous shot, the novice's on the first pass, has left a cooldown that would make
        // Use answer false.
        pistol->SetCooldown(0.0f);
        ASSERT_TRUE(pistol->Use());
        EXPECT_FLOAT_EQ(pistol->GetFireRate(), 2.63f * 1.1f) << "pass " << pass;
        // The flag tells the pistol that its rate already contains the bonus.
        EXPECT_TRUE(pistol->IsRateBonusApplied());
        // The cooldown of the very shot that earned the bonus already uses the faster rate.
        EXPECT_NEAR(pistol->GetCooldown(), (2.0f / (2.63f * 1.1f)) / 3.0f, 1e-5f);
        veteran->SetWeapon(nullptr);
    }

    auto* rifle = Make<SniperRifle>(0);
    veteran->SetWeapon(rifle);
    ASSERT_TRUE(rifle->Use());
    EXPECT_FLOAT_EQ(rifle->GetFireRate(), 1.25f) << "only pistols";
    veteran->SetWeapon(nullptr);
}

// Three seconds without a shot are enough and 2.9 are not, and a sniper gets nothing even after 5.
// The reward is a rapid fire timer, 1.5 s for a pistol and 3 s for a shotgun, and for the pistol
// also half the cooldown on that first shot.
TEST_F(WeaponStatsTest, AGunslingerThatHeldItsFireDrawsQuickly) {
    const struct {
        int kind;
        float idleSeconds;
        float rapidFire;
        bool halved;
    } cases[] = {
        {CharacterKind::Gunslinger, 3.0f, 1.5f, true},
        {CharacterKind::Gunslinger, 2.9f, 0.0f, false},
        {CharacterKind::Sniper, 5.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        Holder* holder = MakeHolder(c.kind, 40);
        holder->SetTimeSinceShot(c.idleSeconds);
        auto* pistol = Make<Pistol>(2);
        holder->SetWeapon(pistol);
        ASSERT_TRUE(pistol->Use());
        EXPECT_FLOAT_EQ(holder->GetRapidFireTimer(), c.rapidFire);
        // The usual cooldown formula with dexterity 40: (0.870 + 0.6) / 3 = 0.490 s, or 0.245 s
        // when halved.
        const float full = (2.0f / 2.3f + 0.6f) / 3.0f;
        EXPECT_NEAR(pistol->GetCooldown(), c.halved ? full / 2.0f : full, 1e-5f);

        auto* shotgun = Make<Shotgun>(0);
        holder->SetWeapon(shotgun);
        // The pistol's shot has already used this holder, so both timers are put back to give the
        // shotgun the same start.
        holder->SetRapidFireTimer(0.0f);
        holder->SetTimeSinceShot(c.idleSeconds);
        ASSERT_TRUE(shotgun->Use());
        EXPECT_FLOAT_EQ(holder->GetRapidFireTimer(), c.rapidFire * 2.0f) << "a shotgun's lasts 3 s";
        EXPECT_NEAR(shotgun->GetCooldown(), (2.0f / 1.15f + 0.6f) / 3.0f, 1e-5f) << "never halved";
        holder->SetWeapon(nullptr);
    }
}

// Goes through the holder's Attack and not through Use, as a character's own attack would. Melee
// weapons and the mutant's attack queue one bullet request too. The sounds depend on the model:
// each known melee weapon has its own swing, an unknown one is silent, and pistol model 3 spits.
TEST_F(WeaponStatsTest, EachKindQueuesItsBulletsAndPlaysItsSound) {
    const struct {
        int kind;
        int model;
        int bullets;
        std::vector<GameSound> sounds;
    } cases[] = {
        {WeaponKind::Pistol, 0, 1, {GameSound::Pistol}},
        {WeaponKind::Pistol, 3, 1, {GameSound::Spitting}},
        {WeaponKind::Shotgun, 0, 4, {GameSound::Shotgun}},
        {WeaponKind::Shotgun, 2, 5, {GameSound::Shotgun}},
        {WeaponKind::SniperRifle, 1, 1, {GameSound::Sniper}},
        {WeaponKind::BuzzsawLauncher, 0, 1, {GameSound::ChainsawLauncher}},
        {WeaponKind::Melee, 0, 1, {GameSound::StickSwing}},
        {WeaponKind::Melee, 1, 1, {GameSound::KnifeSwing}},
        {WeaponKind::Melee, 2, 1, {GameSound::SledgeSwing}},
        {WeaponKind::Melee, 5, 1, {}},
        {WeaponKind::Flamethrower, 0, 1, {}},
        {WeaponKind::MutantAttack, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " model " + std::to_string(c.model));
        // The host is shared by all rows, so the sounds of the previous one must go first.
        host.sounds.clear();
        Holder* holder = MakeHolder(CharacterKind::Cyborg, 30);
        Weapon* weapon = Keep(NewWeapon(c.kind, c.model));
        holder->SetWeapon(weapon);
        holder->Attack();
        EXPECT_EQ(host.sounds, c.sounds);
        EXPECT_EQ(DeliverBulletRequests(), c.bullets);
        // No time has passed since the first attack, so the weapon is still cooling down and must
        // queue nothing.
        holder->Attack();
        EXPECT_EQ(DeliverBulletRequests(), 0) << "cooling down";
        holder->SetWeapon(nullptr);
    }
}

// A roll equal to a boundary already belongs to the higher tier. Difficulty 0 steps up at 30, 65,
// 85 and 95, so 64 gives tier 1 and 65 gives tier 2; difficulty 1 steps at 20, 40, 60 and 85,
// difficulty 2 at 5, 20, 45 and 70. Rolls below 0 or above 100 fall into the end tiers, and an
// unknown difficulty gives tier 0 whatever the roll.
TEST_F(WeaponStatsTest, TheQualityRollPerDifficultyGoesUpOnABoundary) {
    const struct {
        int difficulty;
        int roll;
        int tier;
    } cases[] = {
        {0, -5, 0}, {0, 29, 0}, {0, 30, 1},  {0, 64, 1}, {0, 65, 2}, {0, 84, 2},  {0, 85, 3},
        {0, 94, 3}, {0, 95, 4}, {0, 200, 4}, {1, 19, 0}, {1, 20, 1}, {1, 39, 1},  {1, 40, 2},
        {1, 59, 2}, {1, 60, 3}, {1, 84, 3},  {1, 85, 4}, {2, 4, 0},  {2, 5, 1},   {2, 19, 1},
        {2, 20, 2}, {2, 44, 2}, {2, 45, 3},  {2, 69, 3}, {2, 70, 4}, {3, 100, 0}, {-1, 100, 0},
    };
    Holder* holder = MakeHolder();
    for (const auto& c : cases) {
        // The roll reads the difficulty from the game, so it has to be set before each call. SetUp
        // puts it back to 0 for the next test.
        Game::GetInstance()->SetDifficulty(c.difficulty);
        EXPECT_EQ(holder->RollWeaponQuality(c.roll), c.tier)
            << "difficulty " << c.difficulty << " roll " << c.roll;
    }
}

}  // namespace
}  // namespace WeaponTesting
