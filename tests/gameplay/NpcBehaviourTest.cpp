// Computer characters in a running game, on small maps of open ground: guards, leaders and
// followers, companions, and enemies that die and come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NpcTestSupport.h"
#include "actors/EnemySpawnList.h"
#include "actors/NPC.h"
#include "actors/Player.h"
#include "actors/PushBackInfo.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/EntityManager.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/StatusEffect.h"
#include "framework/Random.h"
#include "gameplay/Camera.h"
#include "gameplay/World.h"

namespace {

using GameplayTest::Distance;
using GameplayTest::kTile;
using GameplayTest::OpenWorld;

class NpcBehaviourTest : public GameplayTest::NpcFixture {};

TEST_F(NpcBehaviourTest, AGuardPulledFromItsPostWalksBackAndStaysNearIt) {
    // The post is 600 px from the player: farther than a guard looks for trouble (312.5 px
    // from its post), near enough for the guard to act (700 px from the player).
    Enter(OpenWorld(
        50, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="19" Y="5" Class="Gunslinger" Level="3" AnchorPointX="19" AnchorPointY="5"/>)"));
    NPC* guard = WithLevel(3);
    ASSERT_NE(guard, nullptr);
    const KRN::Point post = guard->GetAnchor()->GetPosition();
    ASSERT_EQ(post, KRN::Point(19 * kTile, 5 * kTile));
    ASSERT_FALSE(guard->IsInactive());
    guard->PlaceCharacter(post + KRN::Vector(-300.0f, 0.0f));
    bool returned = false;
    RunFor(3.0f, [&] { returned = returned || guard->GetState() == NpcState::Return; });
    EXPECT_TRUE(returned);
    float farthest = 0.0f;
    RunFor(10.0f, [&] {
        farthest = std::max(farthest, Distance(guard->GetCharacter()->GetPosition(), post));
        EXPECT_EQ(guard->GetTarget(), nullptr) << "the player is too far from the post";
    });
    EXPECT_LE(farthest, NPC::kAggroRadius + 10.0f);
}

TEST_F(NpcBehaviourTest, AFollowerStaysWithItsLeaderUntilTheLeaderDies) {
    Enter(OpenWorld(50, 20, 10, 5,
                    R"(<Spawn SpawnType="NPC" IsEnemy="1" X="18" Y="5" Class="Brawler" Level="4"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="19" Y="6" Class="Gunslinger" Level="5" AnchorIndex="0"/>)"));
    NPC* leader = WithLevel(4);
    NPC* follower = WithLevel(5);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(follower, nullptr);
    ASSERT_EQ(follower->GetAnchor(), leader->GetCharacter());
    // Away from the player's character, so nobody fights; the leader is carried off.
    Driven()->SetPosition(KRN::Point(2 * kTile, 5 * kTile));
    leader->PlaceCharacter(leader->GetCharacter()->GetPosition() + KRN::Vector(400.0f, 0.0f));
    Driven()->SetPosition(leader->GetCharacter()->GetPosition() + KRN::Vector(-650.0f, 0.0f));
    ASSERT_GT(Distance(follower->GetCharacter()->GetPosition(), leader->GetCharacter()->GetPosition()),
              NPC::kAggroRadius + 10.0f);
    float closest = 1.0e9f;
    RunFor(12.0f, [&] {
        closest = std::min(closest, Distance(follower->GetCharacter()->GetPosition(),
                                             leader->GetCharacter()->GetPosition()));
        EXPECT_EQ(follower->GetAnchor(), leader->GetCharacter());
    });
    EXPECT_LE(closest, NPC::kAggroRadius + 10.0f) << "the follower never caught up";

    // A dead leader is let go of: the follower stays near where it is.
    leader->GetCharacter()->ChangeHealth(-1.0e6f);
    RunFor(0.1f);
    EXPECT_EQ(follower->GetAnchor(), follower->GetCharacter());
}

TEST_F(NpcBehaviourTest, AKilledEnemyComesBackOnlyOnceItsPostIsOutOfSightAndIsListedOnce) {
    Enter(OpenWorld(120, 20, 10, 5,
                    R"(<Spawn SpawnType="NPC" IsEnemy="1" X="12" Y="5" Class="Sniper" Level="6"/>)"));
    NPC* enemy = WithLevel(6);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(TimesListed(enemy), 1u);
    Character* character = enemy->GetCharacter();
    const KRN::Point spawn(12 * kTile, 5 * kTile);
    character->SetPosition(spawn + KRN::Vector(30.0f, 40.0f));
    character->ChangeHealth(-1.0e6f);
    RunFor(0.1f);
    EXPECT_TRUE(enemy->IsInactive());
    EXPECT_FALSE(State()->GetEntityManager()->Contains(character));

    // Forty seconds in full view of its post: it stays dead.
    RunFor(40.0f);
    EXPECT_TRUE(enemy->IsInactive());
    EXPECT_FALSE(State()->GetEntityManager()->Contains(character));

    // The player walks off (the post leaves the screen); thirty seconds later it is back.
    Driven()->SetPosition(KRN::Point(100 * kTile, 5 * kTile));
    RunFor(29.5f);
    EXPECT_TRUE(enemy->IsInactive()) << "back too early";
    RunFor(1.0f);
    ASSERT_FALSE(enemy->IsInactive());
    EXPECT_TRUE(State()->GetEntityManager()->Contains(character));
    EXPECT_EQ(character->GetPosition(), spawn);
    EXPECT_FLOAT_EQ(character->GetHealth(), character->GetMaxHealth());
    EXPECT_EQ(TimesListed(enemy), 1u) << "a respawn does not list its controller again";
    EXPECT_NE(character->GetWeapon(), nullptr) << "it comes back armed";
}

TEST_F(NpcBehaviourTest, ACompanionFollowsThePlayerThroughADoorway) {
    // A wall across the map at row 10 with a door at column 20; the companion starts beside
    // the player, north of it.
    Enter(OpenWorld(
        40, 40, 20, 8,
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="3" Y="3" Class="Medic" Level="7" PartyMate="PartyMate"/>)",
        10, 20));
    NPC* companion = WithLevel(7);
    ASSERT_NE(companion, nullptr);
    ASSERT_EQ(companion->GetAnchor(), Driven());
    ASSERT_EQ(State()->GetPlayer()->GetParty().size(), 1u);
    const float wallBottom = 11 * kTile;
    ASSERT_LT(companion->GetCharacter()->GetPosition().y, 10 * kTile);
    // The player walks south through the door and on.
    input->Press('S');
    RunFor(6.0f);
    input->Lift('S');
    ASSERT_GT(Driven()->GetPosition().y, wallBottom + 600.0f);
    RunFor(4.0f);
    EXPECT_GT(companion->GetCharacter()->GetPosition().y, wallBottom)
        << "the companion stayed behind the wall";
    EXPECT_LE(Distance(companion->GetCharacter()->GetPosition(), Driven()->GetPosition()),
              NPC::kLeashDistance);
}

TEST_F(NpcBehaviourTest, WhoLooksForAFightAndHowFar) {
    // A guard looks around its post, not around itself: standing 150 px from the player, with
    // its post 400 px away, it leaves the player be; a loner 300 px away does not.
    Enter(OpenWorld(
        60, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="40" Y="5" Class="Gunslinger" Level="8" AnchorPointX="40" AnchorPointY="5"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="40" Y="15" Class="Gunslinger" Level="9"/>)"));
    NPC* guard = WithLevel(8);
    NPC* loner = WithLevel(9);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(loner, nullptr);
    const KRN::Point post = guard->GetAnchor()->GetPosition();
    Driven()->SetPosition(post + KRN::Vector(400.0f, 0.0f));
    guard->PlaceCharacter(post + KRN::Vector(250.0f, 0.0f));
    RunFor(0.5f, [&] { EXPECT_EQ(guard->GetTarget(), nullptr); });
    // Its post within 312.5 px of the player, it does.
    Driven()->SetPosition(post + KRN::Vector(300.0f, 0.0f));
    RunFor(0.5f);
    EXPECT_EQ(guard->GetTarget(), Driven());

    const KRN::Point lonerAt = loner->GetCharacter()->GetPosition();
    Driven()->SetPosition(lonerAt + KRN::Vector(300.0f, 0.0f));
    RunFor(0.5f);
    EXPECT_EQ(loner->GetTarget(), Driven());
    EXPECT_EQ(loner->GetState(), NpcState::Combat);
}

TEST_F(NpcBehaviourTest, AnAllyLooksAroundItselfWhenItFollowsAndAroundItsPostOtherwise) {
    Enter(OpenWorld(
        80, 30, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="3" Y="3" Class="Sniper" Level="13" PartyMate="PartyMate"/>
    <Spawn SpawnType="NPC" IsEnemy="0" X="40" Y="20" Class="Sniper" Level="14" AnchorPointX="40" AnchorPointY="20"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="70" Y="5" Class="Brawler" Level="15" AnchorPointX="70" AnchorPointY="5"/>)"));
    NPC* companion = WithLevel(13);
    NPC* watchman = WithLevel(14);
    NPC* bandit = WithLevel(15);
    ASSERT_NE(companion, nullptr);
    ASSERT_NE(watchman, nullptr);
    ASSERT_NE(bandit, nullptr);
    // The companion stands 300 px from the bandit, the player's character 500 px from it.
    Character* foe = bandit->GetCharacter();
    const KRN::Point there = foe->GetPosition();
    Driven()->SetPosition(there + KRN::Vector(-500.0f, 0.0f));
    companion->PlaceCharacter(there + KRN::Vector(-300.0f, 0.0f));
    RunFor(0.3f);
    EXPECT_EQ(companion->GetTarget(), foe);

    // The watchman stands 300 px from the bandit, but its post is 450 px from it.
    companion->SetTarget(nullptr);
    Driven()->SetPosition(KRN::Point(10 * kTile, 25 * kTile));
    const KRN::Point post = watchman->GetAnchor()->GetPosition();
    foe->SetPosition(post + KRN::Vector(450.0f, 0.0f));
    bandit->PlaceCharacter(post + KRN::Vector(450.0f, 0.0f));
    watchman->PlaceCharacter(post + KRN::Vector(150.0f, 0.0f));
    Driven()->SetPosition(post + KRN::Vector(150.0f, 200.0f));
    RunFor(0.3f, [&] { EXPECT_NE(watchman->GetTarget(), foe); });
}

TEST_F(NpcBehaviourTest, TwoThatFollowEachOtherStillLookAroundAndFight) {
    // A world file may tie two characters to each other, or one to itself.
    Enter(OpenWorld(
        40, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="13" Y="5" Class="Brawler" Level="16" AnchorIndex="1"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="13" Y="6" Class="Gunslinger" Level="17" AnchorIndex="0"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="14" Y="5" Class="Medic" Level="18" AnchorIndex="2"/>
    <Spawn SpawnType="NPC" IsEnemy="0" X="12" Y="5" Class="Sniper" Level="19"/>)"));
    NPC* first = WithLevel(16);
    NPC* second = WithLevel(17);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetAnchor(), second->GetCharacter());
    EXPECT_EQ(second->GetAnchor(), first->GetCharacter());
    RunFor(2.0f);
    EXPECT_NE(first->GetTarget(), nullptr);
    EXPECT_NE(second->GetTarget(), nullptr);
}

TEST_F(NpcBehaviourTest, APistolBanditKeepsItsDistance) {
    Enter(OpenWorld(
        60, 30, 10, 10,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="14" Y="10" Class="Gunslinger" Level="10" Pistol="0"/>)"));
    NPC* bandit = WithLevel(10);
    ASSERT_NE(bandit, nullptr);
    RunFor(1.0f);
    ASSERT_EQ(bandit->GetTarget(), Driven());
    // Twice its preferred range, 200 … 498 px, give or take a step.
    const float range = 2.0f * bandit->GetPreferredRange();
    EXPECT_GE(range, 200.0f);
    EXPECT_LE(range, 498.0f);
    RunFor(8.0f);
    const float distance = Distance(bandit->GetCharacter()->GetPosition(), Driven()->GetPosition());
    EXPECT_NEAR(distance, 2.0f * bandit->GetPreferredRange(), 40.0f);
}

TEST_F(NpcBehaviourTest, TheMedicsEmpoweredPushCleansesThenStuns) {
    Enter(OpenWorld(40, 20, 10, 5,
                    R"(<Spawn SpawnType="NPC" IsEnemy="1" X="30" Y="5" Class="Brawler" Level="11"/>)"));
    NPC* bandit = WithLevel(11);
    ASSERT_NE(bandit, nullptr);
    Character* character = bandit->GetCharacter();
    character->SetPosition(Driven()->GetPosition() + KRN::Vector(60.0f, 0.0f));
    character->AddStatusEffect(new StatusEffect(character, 5.0f, nullptr));
    PushBackInfo push;
    push.position = Driven()->GetPosition();
    push.empowered = true;
    push.classKind = CharacterKind::Medic;
    EventRegistry::GetInstance()->SendEvent(GameEvents::PushBack, static_cast<void*>(&push));
    EXPECT_EQ(character->GetStatusEffects().Count(), 1u);
    ASSERT_TRUE(character->HasStatusEffect(StatusEffectType::Stun));
    EXPECT_FLOAT_EQ(character->FindStatusEffect(StatusEffectType::Stun)->GetDuration(), 0.25f);
    EXPECT_GT(character->GetVelocity().x, 4999.0f) << "shoved away from the player";

    // Beyond 100 px nothing happens.
    character->RemoveAllStatusEffects();
    character->SetPosition(Driven()->GetPosition() + KRN::Vector(120.0f, 0.0f));
    EventRegistry::GetInstance()->SendEvent(GameEvents::PushBack, static_cast<void*>(&push));
    EXPECT_TRUE(character->GetStatusEffects().IsEmpty());
}

TEST_F(NpcBehaviourTest, ADeadCompanionLeavesTheParty) {
    Enter(OpenWorld(
        40, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="3" Y="3" Class="Sniper" Level="12" PartyMate="PartyMate"/>)"));
    NPC* companion = WithLevel(12);
    ASSERT_NE(companion, nullptr);
    ASSERT_EQ(State()->GetPlayer()->GetParty().size(), 1u);
    companion->GetCharacter()->ChangeHealth(-1.0e6f);
    EXPECT_TRUE(State()->GetPlayer()->GetParty().empty()) << "it leaves the party at once";
    RunFor(0.1f);
    EXPECT_EQ(WithLevel(12), nullptr) << "and the game at the end of the frame";
}

}  // namespace
