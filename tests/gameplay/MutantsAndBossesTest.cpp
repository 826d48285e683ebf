// The wastes' mutants and the bosses in a running game, built from world rows: their numbers
// by level and difficulty, the MUTt's pack call, the Razard's toughness, Radzilla's burst,
// Jane's phases and summons, and bosses that stay down once beaten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NpcTestSupport.h"
#include "actors/EnemySpawnList.h"
#include "actors/Jane.h"
#include "actors/MUTt.h"
#include "actors/NPC.h"
#include "actors/Radzilla.h"
#include "actors/Razard.h"
#include "entities/Ability.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"
#include "entities/EntityManager.h"
#include "entities/StatusEffect.h"
#include "entities/StatusEffectKinds.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/Random.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/SaveFiles.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::OpenWorld;

constexpr float kFrameSeconds = 0.025f;

std::string Row(const std::string& className, int level, int x, int y, const std::string& extra = "") {
    return R"(<Spawn SpawnType="NPC" IsEnemy="1" X=")" + std::to_string(x) + R"(" Y=")" + std::to_string(y) +
           R"(" Class=")" + className + R"(" Level=")" + std::to_string(level) + "\" " + extra + "/>\n";
}

class MutantsAndBossesTest : public GameplayTest::NpcFixture {
protected:
    // Enters a 40 × 20 map with the player's character at tile (10, 10), at `difficulty`.
    void Enter(const std::string& rows, int difficulty = 1) {
        game->SetDifficulty(difficulty);
        NpcFixture::Enter(OpenWorld(40, 20, 10, 10, rows));
    }
    static NPC* WithAura(int aura) {
        for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
            if (record.npc->GetAuraKind() == aura) {
                return record.npc;
            }
        }
        return nullptr;
    }
    static size_t Records() { return EnemySpawnList::GetInstance()->Size(); }
};

TEST_F(MutantsAndBossesTest, EachMutantKindTakesItsNumbersFromItsLevel) {
    const struct {
        const char* className;
        int level;
        int mutantKind;
        float health, strength, accuracy, dexterity, defense, speed;
        float width, height;
        int weaponKind;
    } cases[] = {
        {"MUTt", 1, MutantKind::MUTt, 165.0f, 20.5f, 0.0f, 51.0f, 13.0f, 386.0f, 0.0f, 0.0f,
         WeaponKind::MutantAttack},
        {"MUTt", 10, MutantKind::MUTt, 480.0f, 97.0f, 0.0f, 60.0f, 76.0f, 395.0f, 0.0f, 0.0f,
         WeaponKind::MutantAttack},
        {"RadiAnt", 20, MutantKind::Radiant, 1170.0f, 84.0f, 161.0f, 75.0f, 285.0f, 360.0f, 64.0f, 64.0f,
         WeaponKind::Pistol},
        {"Razard", 12, MutantKind::Razard, 1280.0f, 110.0f, 0.0f, 41.0f, 187.0f, 350.0f, 64.0f, 64.0f,
         WeaponKind::MutantAttack},
        {"Razard", 3, MutantKind::Razard, 515.0f, 38.0f, 0.0f, 36.5f, 74.5f, 350.0f, 64.0f, 64.0f,
         WeaponKind::MutantAttack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.level));
        Enter(Row(c.className, c.level, 14, 10));
        NPC* npc = WithLevel(c.level);
        ASSERT_NE(npc, nullptr);
        const Character& mutant = *npc->GetCharacter();
        EXPECT_EQ(mutant.GetCharacterKind(), CharacterKind::Mutant);
        EXPECT_EQ(mutant.GetMutantKind(), c.mutantKind);
        EXPECT_TRUE(mutant.IsEnemy());
        EXPECT_FLOAT_EQ(mutant.GetMaxHealth(), c.health);
        EXPECT_FLOAT_EQ(mutant.GetHealth(), c.health);
        const float expected[] = {c.health, c.accuracy, c.strength, c.dexterity, c.defense, c.speed};
        for (int index = StatIndex::Health; index <= StatIndex::Speed; ++index) {
            EXPECT_FLOAT_EQ(mutant.GetStat(index), expected[index]) << "statistic " << index;
        }
        EXPECT_FLOAT_EQ(mutant.GetStat(6), 0.0f);
        if (c.width > 0.0f) {
            EXPECT_FLOAT_EQ(mutant.GetSize().width, c.width);
            EXPECT_FLOAT_EQ(mutant.GetSize().height, c.height);
        }
        ASSERT_NE(mutant.GetWeapon(), nullptr);
        EXPECT_EQ(mutant.GetWeapon()->GetWeaponKind(), c.weaponKind);
        EXPECT_EQ(npc->GetAuraKind(), 0);
    }
}

// The four bosses: their aura, half as large again, and their health raised by the difficulty
// over that of the same character without the title.
TEST_F(MutantsAndBossesTest, BossesAreMadeStrongerByTheDifficulty) {
    const struct {
        const char* className;
        const char* plainClass;
        int aura;
        float bonusPerStep;
        int characterKind;
        int weaponKind;
    } bosses[] = {
        {"Gatling Gun Guy", "Gunslinger", 1, 1250.0f, CharacterKind::Gunslinger, WeaponKind::GatlingGun},
        {"Buzzsaw Berserker", "Cyborg", 2, 1750.0f, CharacterKind::Cyborg, WeaponKind::BuzzsawLauncher},
        {"Radzilla", nullptr, 4, 1500.0f, CharacterKind::Mutant, WeaponKind::Flamethrower},
        {"Jane", nullptr, 3, 5000.0f, CharacterKind::Jane, WeaponKind::Shotgun},
    };
    for (const auto& boss : bosses) {
        for (int difficulty = 0; difficulty <= 2; ++difficulty) {
            SCOPED_TRACE(std::string(boss.className) + " on difficulty " + std::to_string(difficulty));
            const int level = boss.characterKind == CharacterKind::Jane ? Jane::kLevel : 9;
            // The plain one stands far off, out of the boss's aura.
            Enter(Row(boss.className, 9, 14, 10) +
                      (boss.plainClass != nullptr ? Row(boss.plainClass, 9, 39, 19) : std::string()),
                  difficulty);
            const NPC* npc = WithAura(boss.aura);
            ASSERT_NE(npc, nullptr);
            Character& character = *npc->GetCharacter();
            EXPECT_EQ(character.GetLevel(), level);
            EXPECT_EQ(character.GetCharacterKind(), boss.characterKind);
            ASSERT_NE(character.GetWeapon(), nullptr);
            EXPECT_EQ(character.GetWeapon()->GetWeaponKind(), boss.weaponKind);
            EXPECT_FLOAT_EQ(character.GetHealth(), character.GetMaxHealth());
            const float bonus = static_cast<float>(difficulty + 1) * boss.bonusPerStep;
            character.RemoveAllStatusEffects();
            switch (boss.characterKind) {
                case CharacterKind::Mutant:
                    EXPECT_FLOAT_EQ(character.GetSize().width, 118.0f * 1.5f);
                    EXPECT_FLOAT_EQ(character.GetSize().height, 128.0f * 1.5f);
                    EXPECT_FLOAT_EQ(character.GetMaxHealth(), 850.0f + bonus);
                    EXPECT_FLOAT_EQ(character.GetStat(StatIndex::Strength), 135.0f) << "its own numbers";
                    break;
                case CharacterKind::Jane:
                    EXPECT_FLOAT_EQ(character.GetMaxHealth(), 8500.0f + bonus);
                    EXPECT_EQ(character.GetWeapon()->GetQuality(), 4);
                    break;
                default: {
                    const NPC* plain = WithAura(0);
                    ASSERT_NE(plain, nullptr);
                    EXPECT_FLOAT_EQ(character.GetMaxHealth(), plain->GetCharacter()->GetMaxHealth() + bonus);
                    EXPECT_FLOAT_EQ(character.GetSize().width, plain->GetCharacter()->GetSize().width * 1.5f);
                }
            }
        }
    }
}

// Her numbers are her own, whatever her level.
TEST_F(MutantsAndBossesTest, JanesStatisticsAreFixed) {
    EnterGame();
    auto* jane = new Jane();
    const float expected[] = {8500.0f, 175.0f, 115.0f, 75.0f, 300.0f, 340.0f};
    for (int index = StatIndex::Health; index <= StatIndex::Speed; ++index) {
        EXPECT_FLOAT_EQ(jane->GetStat(index), expected[index]) << "statistic " << index;
    }
    EXPECT_EQ(jane->GetLevel(), 25);
    EXPECT_FLOAT_EQ(jane->GetHealth(), 8500.0f);
    EXPECT_EQ(jane->GetCharacterKind(), CharacterKind::Jane);
    ASSERT_NE(jane->GetWeapon(), nullptr);
    EXPECT_EQ(jane->GetWeapon()->GetModel(), 2);
    EXPECT_EQ(jane->GetWeapon()->GetQuality(), 4);
    jane->Release();
}

TEST_F(MutantsAndBossesTest, AMUTtCallsItsPackOnlyFromLevelFiveAndOnlySoOften) {
    // Each case: the calling MUTt's level and how many of 200 rolls call (the chance is
    // level + 5 out of 100).
    for (int level : {4, 10}) {
        SCOPED_TRACE(level);
        Enter(Row("MUTt", level, 14, 10));
        NPC* npc = WithLevel(level);
        ASSERT_NE(npc, nullptr);
        auto* mutt = dynamic_cast<MUTt*>(npc->GetCharacter());
        ASSERT_NE(mutt, nullptr);
        const size_t before = Records();

        // Before 45 s of its skill clock nothing happens, and the clock runs on.
        mutt->SetSkillClock(MUTt::kCallCooldown - 1.0f);
        mutt->UseAbility();
        EXPECT_EQ(Records(), before);
        EXPECT_FLOAT_EQ(mutt->GetSkillClock(), MUTt::kCallCooldown - 1.0f);

        // From 45 s each roll restarts the clock and calls when the draw is below level + 5.
        int calls = 0;
        int expectedCalls = 0;
        KRN::Point firstCaller;
        for (uint32_t seed = 1; seed <= 200 && mutt->GetCallsMade() < MUTt::kMostCalls; ++seed) {
            KRN::Random::Seed(seed);
            const bool shouldCall =
                level >= MUTt::kLeastCallingLevel && KRN::Random::Next() % 100 < level + 5;
            KRN::Random::Seed(seed);
            mutt->SetSkillClock(MUTt::kCallCooldown);
            const size_t records = Records();
            mutt->UseAbility();
            if (Records() > records && calls++ == 0) {
                firstCaller = mutt->GetPosition();
            }
            expectedCalls += shouldCall ? 1 : 0;
            EXPECT_EQ(Records() > records, shouldCall) << "seed " << seed;
            if (level >= MUTt::kLeastCallingLevel) {
                EXPECT_FLOAT_EQ(mutt->GetSkillClock(), 0.0f);
            }
        }
        EXPECT_EQ(calls, expectedCalls);
        EXPECT_EQ(calls, level < 5 ? 0 : MUTt::kMostCalls) << "two calls a MUTt at most";
        if (level < 5) {
            continue;
        }
        // The one called comes at the caller's level 100 px left of and 25 px above it, next
        // frame, and calls nobody itself.
        const KRN::Point caller = firstCaller;
        RunFor(0.05f);
        const EnemySpawn& called = EnemySpawnList::GetInstance()->GetRecords()[before];
        auto* packMate = dynamic_cast<MUTt*>(called.npc->GetCharacter());
        ASSERT_NE(packMate, nullptr);
        EXPECT_TRUE(packMate->WasCalled());
        EXPECT_TRUE(packMate->IsEnemy());
        EXPECT_EQ(packMate->GetLevel(), level);
        EXPECT_FALSE(called.dead);
        EXPECT_NEAR(static_cast<float>(called.spawnX), caller.x - 100.0f, 1.0f);
        EXPECT_NEAR(static_cast<float>(called.spawnY), caller.y - 25.0f, 1.0f);
        packMate->SetSkillClock(MUTt::kCallCooldown);
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            KRN::Random::Seed(seed);
            packMate->SetSkillClock(MUTt::kCallCooldown);
            packMate->UseAbility();
        }
        EXPECT_EQ(packMate->GetCallsMade(), 0);
    }
}

TEST_F(MutantsAndBossesTest, ARazardHealsWhileHurtAndShrugsOffEffects) {
    // Far enough from the player's character not to fight it.
    Enter(Row("Razard", 8, 30, 10));
    auto* razard = dynamic_cast<Razard*>(WithLevel(8)->GetCharacter());
    ASSERT_NE(razard, nullptr);
    const float maximum = razard->GetMaxHealth();
    razard->SetHealth(maximum * 0.9f);
    // 0.5 % of its maximum each second until it is whole again (and never above).
    RunFor(4.0f);
    EXPECT_NEAR(razard->GetHealth(), maximum * 0.92f, maximum * 0.0051f);
    RunFor(20.0f);
    EXPECT_FLOAT_EQ(razard->GetHealth(), maximum);

    // A 2 s stun lasts half a second.
    auto* stun = new Stun(razard);
    stun->SetDuration(2.0f);
    razard->AddStatusEffect(stun);
    ASSERT_NE(razard->FindStatusEffect(StatusEffectType::Stun), nullptr);
    EXPECT_FLOAT_EQ(razard->FindStatusEffect(StatusEffectType::Stun)->GetDuration(), 0.5f);
    RunFor(0.6f);
    EXPECT_FALSE(razard->HasStatusEffect(StatusEffectType::Stun));
    // Radiation never stays on a mutant.
    razard->AddStatusEffect(new Radiation(razard));
    EXPECT_FALSE(razard->HasStatusEffect(StatusEffectType::Radiation));
}

TEST_F(MutantsAndBossesTest, RadzillasBurstHarmsCloseByOnlyAfterItsFirstSecondAndAHalf) {
    Enter(Row("Radzilla", 15, 13, 10));
    auto* radzilla = dynamic_cast<Radzilla*>(WithLevel(15)->GetCharacter());
    ASSERT_NE(radzilla, nullptr);
    const auto centreOf = [](const Character& c) {
        return c.GetPosition() + KRN::Vector(c.GetSize().width / 2.0f, c.GetSize().height / 2.0f);
    };
    // Not before 10 s of its skill clock.
    radzilla->SetSkillClock(Radzilla::kBurstCooldown - 0.5f);
    radzilla->UseAbility();
    EXPECT_FALSE(radzilla->IsBurstActive());

    for (const float distance : {200.0f, 240.0f}) {
        SCOPED_TRACE(distance);
        Driven()->RemoveAllStatusEffects();
        radzilla->SetSkillClock(Radzilla::kBurstCooldown);
        radzilla->UseAbility();
        ASSERT_TRUE(radzilla->IsBurstActive());
        EXPECT_FLOAT_EQ(radzilla->GetSkillClock(), Radzilla::kClockAfterBurst);
        bool burntEarly = false;
        bool burnt = false;
        float active = 0.0f;
        for (float t = 0.0f; t < 7.0f; t += kFrameSeconds) {
            // Stunned, it neither walks nor fires (its own fire burns too); the player's
            // character stays put beside it.
            radzilla->AddStatusEffect(new Stun(radzilla));
            Driven()->SetPosition(centreOf(*radzilla) +
                                  KRN::Vector(-distance - Driven()->GetSize().width / 2.0f,
                                              -Driven()->GetSize().height / 2.0f));
            Frame(25);
            const bool burning = Driven()->HasStatusEffect(StatusEffectType::Burning);
            burntEarly = burntEarly || (burning && t < 1.45f);
            burnt = burnt || burning;
            active += radzilla->IsBurstActive() ? kFrameSeconds : 0.0f;
        }
        EXPECT_FALSE(burntEarly);
        EXPECT_EQ(burnt, distance < Radzilla::kBurstReach);
        EXPECT_NEAR(active, Radzilla::kBurstSeconds, 0.1f);
        EXPECT_FALSE(radzilla->IsBurstActive());
    }
}

TEST_F(MutantsAndBossesTest, JanesSkillAndCoverFollowHerHealth) {
    Enter(Row("Jane", 25, 13, 10));
    NPC* npc = WithLevel(Jane::kLevel);
    ASSERT_NE(npc, nullptr);
    auto* jane = dynamic_cast<Jane*>(npc->GetCharacter());
    ASSERT_NE(jane, nullptr);
    RunFor(0.5f);
    ASSERT_EQ(npc->GetTarget(), Driven());
    // In this order; exactly on a boundary the band before holds.
    const struct {
        float fraction;
        int mode;
        bool defensive;
    } bands[] = {
        {0.9f, 1, false},  {0.75f, 1, false}, {0.6f, 1, false}, {0.5f, 1, false},
        {0.4f, 2, true},   {0.5f, 2, true},   {0.25f, 2, true}, {0.2f, 3, false},
        {0.25f, 3, false}, {0.45f, 2, true},  {0.75f, 2, true}, {0.8f, 1, false},
    };
    for (const auto& band : bands) {
        SCOPED_TRACE(band.fraction);
        // Her controller's own step, so that no regeneration moves her off a boundary.
        jane->SetHealth(jane->GetMaxHealth() * band.fraction);
        npc->Update(kFrameSeconds);
        EXPECT_EQ(jane->GetSkillMode(), band.mode);
        EXPECT_EQ(npc->IsDefensive(), band.defensive);
    }
}

TEST_F(MutantsAndBossesTest, JaneAlluresTheOneSheFightsAboveHalfHealth) {
    Enter(Row("Jane", 25, 13, 10));
    auto* jane = dynamic_cast<Jane*>(WithLevel(Jane::kLevel)->GetCharacter());
    RunFor(0.5f);
    jane->SetSkillMode(1);
    jane->UseAbility();
    const StatusEffect* allure = Driven()->FindStatusEffect(StatusEffectType::Allure);
    ASSERT_NE(allure, nullptr);
    EXPECT_FLOAT_EQ(jane->GetSkillCooldownRemaining(), Jane::kAllureCooldown);
    // Cooling down, she does not cast again.
    Driven()->RemoveAllStatusEffects();
    jane->UseAbility();
    EXPECT_FALSE(Driven()->HasStatusEffect(StatusEffectType::Allure));
}

TEST_F(MutantsAndBossesTest, JaneSummonsTenTimesAtMostWhileFresh) {
    Enter(Row("Jane", 25, 13, 10));
    NPC* npc = WithLevel(Jane::kLevel);
    auto* jane = dynamic_cast<Jane*>(npc->GetCharacter());
    const size_t before = Records();
    // She is not hurt by anyone here; every 4 s she tries once.
    RunFor(45.0f, [&] { jane->SetHealth(jane->GetMaxHealth()); });
    EXPECT_EQ(jane->GetSummonCount(), Jane::kMostSummons);
    const size_t summoned = Records() - before;
    EXPECT_LE(summoned, static_cast<size_t>(Jane::kMostSummons));
    EXPECT_GT(summoned, 0u) << "four draws in seven bring someone";
    EXPECT_TRUE(jane->GetPassThrough());
    for (size_t index = before; index < Records(); ++index) {
        const EnemySpawn& record = EnemySpawnList::GetInstance()->GetRecords()[index];
        const Character* guard = record.npc->GetCharacter();
        SCOPED_TRACE(index);
        EXPECT_TRUE(guard->IsEnemy());
        EXPECT_TRUE(guard->IsPlayableClass());
        EXPECT_EQ(record.npc->GetAnchor(), jane);
        EXPECT_TRUE(record.npc->IsReinforcement());
        // Statistics of the file for an enemy of its level.
        EXPECT_GT(guard->GetStat(StatIndex::Health), 0.0f);
        EXPECT_EQ(guard->GetLevel(), Jane::kGuardLevel);
    }
    // Hurt and healed back above three quarters, she summons no more.
    jane->SetHealth(jane->GetMaxHealth() * 0.6f);
    RunFor(1.0f);
    const size_t after = Records();
    RunFor(10.0f, [&] { jane->SetHealth(jane->GetMaxHealth()); });
    EXPECT_EQ(Records(), after);
}

// Below half health her mortar falls on the one she fights, every 6 s at most; below a
// quarter her stampede charges, and may charge again at once.
TEST_F(MutantsAndBossesTest, JaneLaunchesHerMortarAndHerStampedeByHerHealth) {
    Enter(Row("Jane", 25, 13, 10));
    auto* jane = dynamic_cast<Jane*>(WithLevel(Jane::kLevel)->GetCharacter());
    RunFor(0.5f);
    ASSERT_NE(jane->GetSkill(), nullptr);
    ASSERT_NE(jane->GetStampede(), nullptr);
    EntityManager* entities = State()->GetEntityManager();

    jane->SetSkillCooldownRemaining(0.0f);
    jane->SetSkillMode(2);
    jane->UseAbility();
    EXPECT_FLOAT_EQ(jane->GetSkillCooldownRemaining(), Jane::kMortarCooldown);
    EXPECT_TRUE(jane->GetSkill()->IsRunning());
    RunFor(0.05f);
    EXPECT_TRUE(entities->Contains(jane->GetSkill()));

    jane->SetSkillMode(3);
    jane->UseAbility();
    EXPECT_FALSE(jane->GetStampede()->IsRunning()) << "not while her mortar cools down";
    jane->SetSkillCooldownRemaining(0.0f);
    jane->SetSkillActive(false);
    jane->UseAbility();
    EXPECT_TRUE(jane->GetStampede()->IsRunning());
    EXPECT_FLOAT_EQ(jane->GetSkillCooldownRemaining(), 0.0f) << "the stampede starts no cooldown";
    RunFor(0.05f);
    EXPECT_TRUE(entities->Contains(jane->GetStampede()));
    jane->UseAbility();
    EXPECT_TRUE(jane->GetStampede()->IsRunning());
}

// A boss that falls stays down: it does not come back in the game, and a save made after leaves
// it out, so it is not there after loading; the bandits come back as ever.
TEST_F(MutantsAndBossesTest, ABeatenBossStaysDownAndASaveKeepsItSo) {
    Enter(Row("Gatling Gun Guy", 9, 14, 10) + Row("Gunslinger", 4, 16, 10));
    NPC* boss = WithAura(1);
    NPC* bandit = WithLevel(4);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(bandit, nullptr);
    boss->GetCharacter()->ChangeHealth(-1.0e7f);
    bandit->GetCharacter()->ChangeHealth(-1.0e7f);
    // The spawn points out of sight for longer than a respawn takes.
    Driven()->SetPosition(KRN::Point(39 * 64.0f, 19 * 64.0f));
    RunFor(1.0f);
    Driven()->SetPosition(KRN::Point(39 * 64.0f, 0.0f));
    RunFor(35.0f);
    EXPECT_TRUE(boss->IsInactive());
    EXPECT_FALSE(State()->GetEntityManager()->Contains(boss->GetCharacter()));

    ASSERT_TRUE(State()->SaveGame("Beaten"));
    const std::string saved = KRN::Platform::ReadWholeFile(SaveFiles::Folder() + "Beaten.xml").value_or("");
    EXPECT_EQ(saved.find("Gatling Gun Guy"), std::string::npos);
    EXPECT_NE(saved.find("Level=\"4\""), std::string::npos) << "the bandit is kept";

    game->ChangeState(MainMenuState::GetInstance());
    game->SetSaveFileName("Beaten");
    game->SetIsLoadingSave(true);
    State()->SetNewGame(false);
    game->ChangeState(State());
    ASSERT_NE(Driven(), nullptr);
    RunFor(0.1f);
    EXPECT_EQ(WithAura(1), nullptr);
    EXPECT_NE(WithLevel(4), nullptr);
}

// Jane's fall is the last objective: her death sends her row's event and the chain is done.
TEST_F(MutantsAndBossesTest, JanesFallCompletesTheLastObjective) {
    std::string world = OpenWorld(40, 20, 10, 10, Row("Jane", 25, 13, 10, "Event=\"Jane has fallen\""));
    const std::string noObjectives = "<Objectives/>";
    ASSERT_NE(world.find(noObjectives), std::string::npos);
    world.replace(
        world.find(noObjectives), noObjectives.size(),
        "<Objectives><Objective StringToCompare=\"Jane has fallen\" StringToDisplay=\"Defeat Jane\" "
        "LocationX=\"13\" LocationY=\"10\"/></Objectives>");
    game->SetDifficulty(1);
    NpcFixture::Enter(world);
    ObjectiveTracker* objectives = ObjectiveTracker::GetInstance();
    ASSERT_EQ(objectives->GetCount(), 1u);
    EXPECT_FALSE(objectives->IsComplete());
    NPC* npc = WithLevel(Jane::kLevel);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetCharacter()->GetName(), "Jane has fallen");
    npc->GetCharacter()->ChangeHealth(-1.0e9f);
    RunFor(0.1f);
    EXPECT_TRUE(objectives->IsComplete());
    EXPECT_TRUE(npc->IsInactive());
}

}  // namespace
