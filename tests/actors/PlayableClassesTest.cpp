/*
 * Pins down what the playable classes do with level, health and time: identity, texts, damage,
 * healing, critical chances, shield, animation and starting weapon. Most tests walk a table of
 * cases: they make a character, set its level and health, drive it with Update or ChangeHealth,
 * and compare its getters with the row. Characters normally go through Keep, while the two tests
 * that check cleanup hold the raw pointer and call SetSkill(nullptr) and then Release themselves.
 * Where it matters who the player is, host.player is set before the character acts. Weapons from
 * CreateDefaultWeapon arrive with a reference that the test has to release.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ActorsTestSupport.h"
#include "actors/Brawler.h"
#include "actors/Cyborg.h"
#include "actors/Gunslinger.h"
#include "actors/Medic.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/Sniper.h"
#include "app/Game.h"
#include "entities/Ability.h"
#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace {

using ActorsTest::ActorsFixture;

class PlayableClassesTest : public ActorsFixture {};

// Gives 0 for empty text and otherwise one more than the number of blank-line separators, so
// "a\n\nb" gives 2.
size_t Paragraphs(const std::string& text) {
    size_t count = text.empty() ? 0 : 1;
    // The search resumes two characters further on, so separators never overlap: three line feeds
    // in a row count once, four count twice.
    for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) {
        ++count;
    }
    return count;
}

// The character is not handed to Keep, because each round has to see it go and its icon texture
// with it.
TEST_F(PlayableClassesTest, EachClassIsMadeByItsNameWithItsIdentity) {
    struct Case {
        const char* name;
        int type;
        int kind;
        float cooldown;
        KRN::Color color;
        const char* icon;
        const char* walk;
    };
    const Case cases[] = {
        {"Brawler", ENT_BRAWLER, CharacterKind::Brawler, 8.0f, KRN::Colors::Red,
         "resources/graphics/brawlerDialogueIcon.png", "BrawlerWalk"},
        {"Cyborg", ENT_CYBORG, CharacterKind::Cyborg, 26.0f, KRN::Colors::Blue,
         "resources/graphics/cyborgDialogueIcon.png", "CyborgWalk"},
        {"Gunslinger", ENT_GUNSLINGER, CharacterKind::Gunslinger, 18.0f, KRN::Colors::Green,
         "resources/graphics/gunslingerDialogueIcon.png", "GunWalk"},
        {"Medic", ENT_MEDIC, CharacterKind::Medic, 30.0f, KRN::Colors::Yellow,
         "resources/graphics/medicDialogueIcon.png", "MedicWalk"},
        {"Sniper", ENT_SNIPER, CharacterKind::Sniper, 22.0f, KRN::Colors::Orange,
         "resources/graphics/sniperDialogueIcon.png", "SniperWalk"},
    };
    for (const Case& c : cases) {
        PlayableCharacter* character = NewPlayableCharacter(c.name);
        ASSERT_NE(character, nullptr) << c.name;
        EXPECT_EQ(character->GetType(), c.type) << c.name;
        EXPECT_EQ(character->GetCharacterKind(), c.kind) << c.name;
        EXPECT_EQ(character->GetClassName(), c.name);
        EXPECT_EQ(character->GetSkillCooldown(), c.cooldown) << c.name;
        EXPECT_EQ(character->GetColor().Packed(), c.color.Packed()) << c.name;
        EXPECT_EQ(character->GetAnimation().GetAnimationName(), c.walk) << c.name;
        // The dialogue boxes show the class's own icon.
        EXPECT_EQ(graphics->ReferenceCount(c.icon), 1) << c.name;
        EXPECT_TRUE(character->GetPortrait().IsValid()) << c.name;
        // Its skill, which holds it until the game ends.
        ASSERT_NE(character->GetSkill(), nullptr) << c.name;
        EXPECT_EQ(character->GetSkill()->GetOwner(), character) << c.name;
        // The character holds its skill and the skill holds the character. Clearing the skill
        // first breaks that cycle; otherwise Release would not drop the last reference and the
        // icon count below would stay at 1.
        character->SetSkill(nullptr);
        character->Release();
        EXPECT_EQ(graphics->ReferenceCount(c.icon), 0) << c.name;
    }
    // Looks beyond the icons: after five characters have come and gone, no texture of any kind may
    // still be loaded.
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
    // Names must match exactly, including case: "Brawler" works above while "brawler" gives null.
    // The empty name gives null too, not some default class.
    for (const char* notPlayable : {"Jane", "MUTt", "brawler", ""}) {
        EXPECT_EQ(NewPlayableCharacter(notPlayable), nullptr) << notPlayable;
    }
}

TEST_F(PlayableClassesTest, PassivesUnlockAtTheirLevelsAsParagraphs) {
    struct Case {
        int level;
        size_t paragraphs;
    };
    // The rows sit in pairs on both sides of each threshold (5/6, 14/15, 17/18, 23/24), so a limit
    // that is off by one level fails. One paragraph is there from level 1, and each threshold adds
    // one more.
    const Case cases[] = {{1, 1},  {5, 1},  {6, 2},  {14, 2}, {15, 3},
                          {17, 3}, {18, 4}, {23, 4}, {24, 5}, {25, 5}};
    Medic* medic = Keep(new Medic());
    for (const Case& c : cases) {
        medic->SetLevel(c.level);
        EXPECT_EQ(Paragraphs(medic->GetPassiveDescription()), c.paragraphs) << "level " << c.level;
    }
    // The level drops from 25 back to 15 on the same medic, so the text must be worked out from
    // the current level; paragraphs gained at 18 and 24 have to disappear again.
    medic->SetLevel(15);
    EXPECT_EQ(
        medic->GetPassiveDescription(),
        "Transfusion Shot: Each shot has a chance to apply Transfusion.\n\nDrugs: Regenerates health over "
        "time.\n\nThe Good Drugs: Increase the heal gained from medkits.");
}

TEST_F(PlayableClassesTest, TheSkillTextFollowsTheTierOfTheLevel) {
    Brawler* brawler = Keep(new Brawler());
    Sniper* sniper = Keep(new Sniper());
    struct Case {
        int level;
        const char* brawlerStart;
        const char* sniperStart;
    };
    // The text changes at 11 and 21, giving tiers of levels 1 to 10, 11 to 20 and 21 upwards. The
    // space at the front of the brawler's texts is part of what is compared.
    const Case cases[] = {
        {1, " Chainsaw Slash:", "Laser:"},
        {10, " Chainsaw Slash:", "Laser:"},
        {11, " Chainsaw Dismemberment:", "RAD Laser:"},
        {20, " Chainsaw Dismemberment:", "RAD Laser:"},
        {21, " Chainsaw of Bloody Dismemberment:", "Mutation Disintegration Ray:"},
    };
    for (const Case& c : cases) {
        brawler->SetLevel(c.level);
        sniper->SetLevel(c.level);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means "begins with" and a mismatch gives npos.
        EXPECT_EQ(brawler->GetSkillDescription().rfind(c.brawlerStart, 0), 0u) << c.level;
        EXPECT_EQ(sniper->GetSkillDescription().rfind(c.sniperStart, 0), 0u) << c.level;
    }
    // Tiers 0 and 4 lie just outside the three that the levels reach, and they give empty text
    // instead of a neighbouring tier's.
    EXPECT_EQ(PlayableClasses::SkillDescription(PlayableClasses::Sniper(), 0), "");
    EXPECT_EQ(PlayableClasses::SkillDescription(PlayableClasses::Sniper(), 4), "");
}

TEST_F(PlayableClassesTest, TheBrawlerShrugsOffPartOfEveryBlow) {
    struct Case {
        int level;
        float blow;
        float lost;
    };
    // The rows fit a reduction of 10 % plus 1 % per level, capped at 25 %: level 1 loses 100 − 11
    // = 89, level 14 loses 76, and from level 15 on the loss stays at 75. The last row is a heal,
    // which arrives in full, hence a loss of −30.
    const Case cases[] = {{1, -100, 89},  {5, -100, 85},  {14, -100, 76},
                          {15, -100, 75}, {25, -100, 75}, {1, 30, -30}};
    for (const Case& c : cases) {
        Brawler* brawler = Keep(new Brawler());
        GiveHealth(*brawler, 1000.0f);
        // Starting halfway leaves room for the largest loss (89) and for the heal (30), so neither
        // end of the health range can distort the difference.
        brawler->SetHealth(500.0f);
        brawler->SetLevel(c.level);
        brawler->ChangeHealth(c.blow);
        EXPECT_NEAR(500.0f - brawler->GetHealth(), c.lost, 0.001f)
            << "level " << c.level << " blow " << c.blow;
    }
}

TEST_F(PlayableClassesTest, BrawlersAndMedicsHealThemselvesFromLevelSix) {
    struct Case {
        const char* name;
        int level;
        float healedInASecond;
    };
    // 1.5 % of the maximum (brawler) and 2 % of the health statistic (medic) a second.
    const Case cases[] = {
        {"Brawler", 5, 0.0f}, {"Brawler", 6, 15.0f}, {"Medic", 5, 0.0f}, {"Medic", 6, 20.0f}};
    for (const Case& c : cases) {
        PlayableCharacter* character = Keep(NewPlayableCharacter(c.name));
        GiveHealth(*character, 1000.0f);
        character->SetLevel(c.level);
        character->SetHealth(500.0f);
        // Ten frames of 0.1 make up one second. Healing must scale with the frame time, since a
        // fixed amount per frame would come out wrong here; the tolerance below absorbs the
        // rounding of ten additions.
        for (int frame = 0; frame < 10; ++frame) {
            character->Update(0.1f);
        }
        EXPECT_NEAR(character->GetHealth() - 500.0f, c.healedInASecond, 0.01f) << c.name << " " << c.level;
    }
    // Never over the maximum, and not once dead.
    Medic* full = Keep(new Medic());
    GiveHealth(*full, 100.0f);
    full->SetLevel(10);
    // Without the cap this second would add 2 % of 100 and leave 102.
    full->Update(1.0f);
    EXPECT_EQ(full->GetHealth(), 100.0f);
    Brawler* dead = Keep(new Brawler());
    GiveHealth(*dead, 100.0f);
    dead->SetLevel(10);
    // SetHealth keeps the negative value. Healing that ignored death would lift it by 1.5 to −3.5
    // in the update below.
    dead->SetHealth(-5.0f);
    dead->Update(1.0f);
    EXPECT_EQ(dead->GetHealth(), -5.0f);
}

TEST_F(PlayableClassesTest, CriticalChancesByClassAndLevel) {
    struct Case {
        const char* name;
        int level;
        int chance;
    };
    // The gunslinger has nothing before level 6 and then fits 10 + 2 × level: 22 at 6, 60 at 25.
    // The sniper fits 10 + 2.6 × level with the fraction cut off: 12.6 becomes 12 at level 1, and
    // level 25 gives 75.
    const Case cases[] = {
        {"Gunslinger", 1, 0}, {"Gunslinger", 5, 0}, {"Gunslinger", 6, 22}, {"Gunslinger", 25, 60},
        {"Sniper", 1, 12},    {"Sniper", 5, 23},    {"Sniper", 10, 36},    {"Sniper", 15, 49},
        {"Sniper", 20, 62},   {"Sniper", 25, 75},   {"Brawler", 20, 0},
    };
    for (const Case& c : cases) {
        PlayableCharacter* character = Keep(NewPlayableCharacter(c.name));
        GiveHealth(*character, 100.0f);
        // 99 is a marker that no row expects. A gunslinger below level 6 must overwrite it with 0,
        // while a class without a critical passive must leave it alone.
        character->SetCritChance(99);
        character->SetLevel(c.level);
        character->Update(0.016f);
        // The brawler's table value is not used; its marker has to survive Update. Building a
        // std::string makes this compare text, not pointers.
        EXPECT_EQ(character->GetCritChance(), c.name == std::string("Brawler") ? 99 : c.chance)
            << c.name << " " << c.level;
    }
}

TEST_F(PlayableClassesTest, OnlyThePlayersGunslingerGetsItsQuickDrawClockBack) {
    Gunslinger* own = Keep(new Gunslinger());
    Gunslinger* computer = Keep(new Gunslinger());
    host.player = own;
    // Both gunslingers get the same calls, so host.player is the only thing that can make them
    // differ.
    for (Gunslinger* gunslinger : {own, computer}) {
        GiveHealth(*gunslinger, 100.0f);
        gunslinger->Update(0.5f);
        EXPECT_FLOAT_EQ(gunslinger->GetTimeSinceShot(), 0.5f);
        // A rapid fire runs down below 0 ...
        gunslinger->SetRapidFireTimer(0.2f);
        gunslinger->Update(0.5f);
        EXPECT_FLOAT_EQ(gunslinger->GetRapidFireTimer(), -0.3f);
        // The shot clock stands still during the frame that takes the rapid-fire timer from 0.2 to
        // −0.3.
        EXPECT_FLOAT_EQ(gunslinger->GetTimeSinceShot(), 0.5f);
        // This frame begins with the timer below 0. For the player's gunslinger it is spent on the
        // reset and adds nothing to the clock, which is why the next 0.25 gives 0.75 and not 1.25.
        gunslinger->Update(0.5f);
    }
    // ... where the player's is put back to 0 and counts again; a computer's stays spent.
    EXPECT_EQ(own->GetRapidFireTimer(), 0.0f);
    own->Update(0.25f);
    EXPECT_FLOAT_EQ(own->GetTimeSinceShot(), 0.75f);
    EXPECT_FLOAT_EQ(computer->GetRapidFireTimer(), -0.3f);
    computer->Update(0.25f);
    EXPECT_FLOAT_EQ(computer->GetTimeSinceShot(), 0.5f);
}

TEST_F(PlayableClassesTest, TheCyborgShieldTakesWholeBlowsAndRefillsAfterTenQuietSeconds) {
    Cyborg* cyborg = Keep(new Cyborg());
    // The shield, then its nuke's fire trail.
    ASSERT_EQ(host.effectNames.size(), 2u);
    EXPECT_EQ(host.effectNames[0], Cyborg::kShieldEffect);
    Emitter* shieldEffect = cyborg->GetShieldEffect();
    ASSERT_EQ(shieldEffect, host.effects[0]);
    // No statistics yet: no shield.
    EXPECT_EQ(cyborg->GetShield(), 0.0f);
    GiveHealth(*cyborg, 400.0f);
    cyborg->SetPosition(100, 200);
    cyborg->Update(0.016f);
    // The first update after health arrives fills the shield at once, without the ten-second wait,
    // to a quarter of the 400 health.
    EXPECT_EQ(cyborg->GetShield(), 100.0f);
    EXPECT_FALSE(cyborg->IsShieldRechargePending());
    // The effect is placed 32 right of and 24 below the cyborg's own position.
    EXPECT_EQ(shieldEffect->GetPosition(), KRN::Point(132, 224));
    // 20 % of 400 is 80, and 100 ÷ 80 would be 1.25, so the scale is capped at 1.
    EXPECT_EQ(shieldEffect->GetScaleStart(), 1.0f);

    // A dent: the effect shrinks with the shield (r = shield ÷ 20 % of the health statistic).
    cyborg->ChangeHealth(-40.0f);
    EXPECT_EQ(cyborg->GetShield(), 60.0f);
    EXPECT_EQ(cyborg->GetHealth(), 400.0f);
    // 60 ÷ 80 = 0.75, and the end scale is three times the start scale.
    EXPECT_FLOAT_EQ(shieldEffect->GetScaleStart(), 0.75f);
    EXPECT_FLOAT_EQ(shieldEffect->GetScaleEnd(), 2.25f);
    // A blow larger than what is left is still taken whole.
    cyborg->ChangeHealth(-200.0f);
    EXPECT_EQ(cyborg->GetShield(), 0.0f);
    EXPECT_EQ(cyborg->GetHealth(), 400.0f);
    // The next one reaches health and switches the effect off.
    cyborg->ChangeHealth(-50.0f);
    EXPECT_EQ(cyborg->GetHealth(), 350.0f);
    EXPECT_FALSE(shieldEffect->IsRunning());
    // Healing is healing.
    cyborg->ChangeHealth(20.0f);
    EXPECT_EQ(cyborg->GetHealth(), 370.0f);

    // Nine seconds must not be enough. The tenth ends the wait, and the short update after it
    // gives the refill a frame to happen in before the shield is read.
    for (int second = 0; second < 9; ++second) {
        cyborg->Update(1.0f);
    }
    EXPECT_EQ(cyborg->GetShield(), 0.0f);
    cyborg->Update(1.0f);
    cyborg->Update(0.016f);
    EXPECT_EQ(cyborg->GetShield(), 100.0f);
    EXPECT_TRUE(shieldEffect->IsRunning());
    EXPECT_EQ(shieldEffect->GetScaleStart(), 1.0f);
}

TEST_F(PlayableClassesTest, TheCyborgsShieldEffectFadesOutWhenTheCyborgGoes) {
    Cyborg* cyborg = new Cyborg();
    Emitter* shieldEffect = cyborg->GetShieldEffect();
    ASSERT_NE(shieldEffect, nullptr);
    // One reference is the cyborg's own. The other outlives it, which is what lets the test look
    // at the effect after the cyborg has gone.
    EXPECT_EQ(shieldEffect->GetRefCount(), 2u);
    // As long as the skill holds its owner, Release would not destroy the cyborg and the effect
    // would keep running.
    cyborg->SetSkill(nullptr);
    cyborg->Release();
    EXPECT_EQ(shieldEffect->GetRefCount(), 1u);
    EXPECT_FALSE(shieldEffect->IsRunning());
    EXPECT_TRUE(shieldEffect->IsFireAndForget());
    shieldEffect->Update(0.1f);
    EXPECT_TRUE(shieldEffect->IsSpent());
}

TEST_F(PlayableClassesTest, AMovingCharacterWalksAndAStandingOneShowsItsFirstIdleFrame) {
    Gunslinger* gunslinger = Keep(new Gunslinger());
    GiveHealth(*gunslinger, 100.0f);
    gunslinger->SetMoving(true);
    gunslinger->Update(0.016f);
    EXPECT_EQ(gunslinger->GetAnimation().GetAnimationName(), "GunWalk");
    gunslinger->SetMoving(false);
    gunslinger->Update(0.016f);
    EXPECT_EQ(gunslinger->GetAnimation().GetAnimationName(), "GunIdle");
    EXPECT_EQ(gunslinger->GetAnimation().GetCurrentFrame(), 0);

    // A swing owns the picture until its animation has finished (a missing one finishes at
    // once), then the character walks or stands again.
    gunslinger->SetClassFlag(true);
    gunslinger->SetAnimation("GunAttack");
    // The animation finishes within this update, but the flag is only cleared by the next one, so
    // the attack name is still showing.
    gunslinger->Update(0.016f);
    EXPECT_EQ(gunslinger->GetAnimation().GetAnimationName(), "GunAttack");
    EXPECT_TRUE(gunslinger->GetAnimation().IsFinished());
    gunslinger->SetMoving(true);
    gunslinger->Update(0.016f);
    EXPECT_FALSE(gunslinger->GetClassFlag());
    EXPECT_EQ(gunslinger->GetAnimation().GetAnimationName(), "GunWalk");
}

}  // namespace

namespace {

using ActorsTest::ActorsFixture;

class StartingWeaponTest : public ActorsFixture {};

TEST_F(StartingWeaponTest, ThePlayersOwnCharacterStartsWithItsClassesModelAtTheDifficultysTier) {
    struct Case {
        const char* className;
        int kind;
        const char* weapon;
    };
    const Case cases[] = {
        {"Brawler", WeaponKind::Melee, "Knife"},
        {"Cyborg", WeaponKind::Shotgun, "Sawed Off Shotgun"},
        {"Gunslinger", WeaponKind::Pistol, ".357 Magnum"},
        {"Medic", WeaponKind::SniperRifle, "Intervention"},
        {"Sniper", WeaponKind::SniperRifle, "Dragunov"},
    };
    for (const Case& c : cases) {
        for (int difficulty = 0; difficulty <= 2; ++difficulty) {
            // Set before the weapon is made, because the tier comes from the difficulty. The loop
            // value also serves as the expected quality.
            Game::GetInstance()->SetDifficulty(difficulty);
            PlayableCharacter* character = Keep(NewPlayableCharacter(c.className));
            // Any other character would get a random model, so each new one has to become the
            // player before it asks for its weapon.
            host.player = character;
            character->SetPosition(40, 50);
            Weapon* weapon = character->CreateDefaultWeapon();
            ASSERT_NE(weapon, nullptr) << c.className;
            EXPECT_EQ(weapon->GetWeaponKind(), c.kind) << c.className;
            EXPECT_EQ(weapon->GetName(), c.weapon) << c.className;
            // Rusty on the easiest setting, Standard on the hardest.
            EXPECT_EQ(weapon->GetQuality(), difficulty) << c.className;
            EXPECT_EQ(weapon->GetPosition(), KRN::Point(40, 50)) << c.className;
            weapon->Release();
        }
    }
}

TEST_F(StartingWeaponTest, AComputerCharacterGetsARandomModelOfATierRolledForItsLevel) {
    // A brawler takes the player's place so that every sniper below counts as a computer
    // character.
    Brawler* player = Keep(new Brawler());
    host.player = player;
    // Sets drop repeats and keep their order, so the size is the number of different models, and
    // the first and last tiers are the lowest and highest seen.
    std::set<std::string> models;
    std::set<int> tiers;
    // The checks after the loop need every model and both end tiers to turn up at least once, so
    // the number of draws must stay generous.
    for (int i = 0; i < 60; ++i) {
        Sniper* townsman = Keep(new Sniper());
        townsman->SetLevel(25);
        Weapon* weapon = townsman->CreateDefaultWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetWeaponKind(), WeaponKind::SniperRifle);
        models.insert(weapon->GetName());
        tiers.insert(weapon->GetQuality());
        weapon->Release();
    }
    EXPECT_EQ(models.size(), 3u);
    // At level 25 on the easiest setting the roll is 51 … 100: never Rusty, and as good as
    // Futuristic.
    EXPECT_EQ(*tiers.begin(), WeaponQuality::Antique);
    EXPECT_EQ(*tiers.rbegin(), WeaponQuality::Futuristic);
}

TEST_F(StartingWeaponTest, AMeleeSwingPlaysTheClassesSwingWhileItsWeaponIsReady) {
    Brawler* brawler = Keep(new Brawler());
    host.player = brawler;
    GiveHealth(*brawler, 100.0f);
    Weapon* knife = brawler->CreateDefaultWeapon();
    brawler->SetWeapon(knife);
    // Gives up the reference from CreateDefaultWeapon. The brawler still attacks with the knife
    // afterwards, so it relies on the reference SetWeapon took.
    knife->Release();
    brawler->Attack();
    EXPECT_TRUE(brawler->GetClassFlag());
    EXPECT_EQ(brawler->GetAnimation().GetAnimationName(), "BrawlerAttack");

    // A gun fires without a swing.
    Gunslinger* gunslinger = Keep(new Gunslinger());
    // This gunslinger is not the player, so its model is random; the checks below hold whichever
    // one it gets.
    Weapon* pistol = gunslinger->CreateDefaultWeapon();
    gunslinger->SetWeapon(pistol);
    pistol->Release();
    gunslinger->Attack();
    EXPECT_FALSE(gunslinger->GetClassFlag());
    // Still the animation it was created with, as no Update has run to choose another.
    EXPECT_EQ(gunslinger->GetAnimation().GetAnimationName(), "GunWalk");
}

}  // namespace
