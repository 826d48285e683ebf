// Bullets in a running game: fired by the player at what the pointer is on, or by a bandit at
// the player, they fly through the world and meet characters in the entity manager's pass.
// What one hit does is worked out in tests/combat; here the shot has to arrive: it hurts the
// first character of the other side it meets by what that one's defence leaves, passes
// through its own side, is gone after the hit and wakes the one it hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NpcTestSupport.h"
#include "entities/Bullet.h"
#include "entities/CharacterStatistics.h"
#include "entities/EntityManager.h"
#include "entities/HitMarker.h"
#include "entities/Pistol.h"
#include "entities/StatusEffectKinds.h"
#include "entities/Weapon.h"
#include "framework/KeyCodes.h"
#include "gameplay/Camera.h"

namespace {

using GameplayTest::kTile;
using GameplayTest::OpenWorld;

constexpr float kDefencePerPoint = 0.015f;
constexpr float kAimOffset = 0.11f;

// What a bullet of `damage` takes from `target`: its damage less the defence, at least 1.
float DamageAfterDefence(float damage, const Character& target) {
    return std::max(1.0f, damage - target.GetStat(StatIndex::Defense) * kDefencePerPoint);
}

template <typename T>
std::vector<T*> InBucket(unsigned bucket) {
    std::vector<T*> found;
    for (IEntity* entity : GameplayState::GetInstance()->GetEntityManager()->GetEntities(bucket)) {
        if (auto* one = dynamic_cast<T*>(entity)) {
            found.push_back(one);
        }
    }
    return found;
}

class ShotsInPlayTest : public GameplayTest::NpcFixture {
protected:
    // Gives the player's character a plain pistol.
    void ArmThePlayer() {
        auto* pistol = new Pistol(0);
        Driven()->SetWeapon(pistol);
        pistol->Release();
    }
    // Turns the player's character so that its shots fly from the muzzle through the middle
    // of `who`, as a player aiming at it would: the pointer a little ahead of that line, since
    // the character faces 0.11 rad short of the pointer.
    void AimAt(const Character& who) {
        const KRN::Point middle =
            who.GetPosition() + KRN::Vector(who.GetSize().width, who.GetSize().height) * 0.5f;
        const Character& driven = *Driven();
        for (int frame = 0; frame < 3; ++frame) {
            const KRN::Vector line = middle - driven.GetWeapon()->MuzzlePoint();
            const KRN::Vector pointing = (line / line.Length()).Rotated(kAimOffset);
            const KRN::Point centre =
                driven.GetPosition() + KRN::Vector(driven.GetSize().width, driven.GetSize().height) * 0.5f;
            input->SetMousePosition(State()->GetCamera()->GetTransform().Apply(centre + pointing * 200.0f));
            Frame(25);
        }
    }
    std::vector<Bullet*> PlayersBullets() const {
        std::vector<Bullet*> mine;
        for (Bullet* bullet : InBucket<Bullet>(EntityBucket::Bullets)) {
            if (bullet->GetWeapon()->GetOwner() == Driven()) {
                mine.push_back(bullet);
            }
        }
        return mine;
    }
    // Holds the button down for one frame, aimed at `who`, and lets go: one shot. Returns the
    // damage the bullet left with.
    float ShootOnceAt(const Character& who) {
        AimAt(who);
        input->Press(KRN::Keys::LeftMouse);
        Frame(25);
        input->Lift(KRN::Keys::LeftMouse);
        const std::vector<Bullet*> bullets = PlayersBullets();
        EXPECT_EQ(bullets.size(), 1u) << "one shot";
        return bullets.empty() ? 0.0f : bullets.front()->GetDamage();
    }
    // Frames until the player's shot has landed (at most two seconds).
    void RunWhileTheShotFlies() {
        for (int frame = 0; frame < 80 && !PlayersBullets().empty(); ++frame) {
            Frame(25);
        }
        EXPECT_TRUE(PlayersBullets().empty()) << "the shot is still flying";
    }
    // A stun long enough for a shot to arrive: the character stands where it is aimed at.
    static void HoldStill(Character& character) {
        auto* stun = new Stun(&character);
        stun->SetDuration(3.0f);
        character.AddStatusEffect(stun);
    }
};

TEST_F(ShotsInPlayTest, APlayersShotHurtsABanditByWhatItsDefenceLeavesAndWakesItUp) {
    // A guard 448 px right of the player at its post: farther than it looks for trouble
    // (312.5 px from its post), within the 500 px it looks when a shot from afar hits it.
    Enter(OpenWorld(
        40, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="17" Y="5" Class="Gunslinger" Level="2" AnchorPointX="17" AnchorPointY="5"/>)"));
    NPC* guard = WithLevel(2);
    ASSERT_NE(guard, nullptr);
    Character& bandit = *guard->GetCharacter();
    ArmThePlayer();
    HoldStill(bandit);
    RunFor(0.3f);
    ASSERT_EQ(guard->GetTarget(), nullptr);
    const float before = bandit.GetHealth();
    const size_t markersBefore = InBucket<HitMarker>(EntityBucket::Characters).size();

    const float damage = ShootOnceAt(bandit);
    ASSERT_GT(damage, 0.0f);
    RunWhileTheShotFlies();
    EXPECT_NEAR(before - bandit.GetHealth(), DamageAfterDefence(damage, bandit), 1e-3f);
    EXPECT_EQ(InBucket<HitMarker>(EntityBucket::Characters).size(), markersBefore + 1)
        << "the hit shows its number";
    EXPECT_EQ(guard->GetTarget(), Driven()) << "a shot from afar makes it look for who fired";

    // Once the stun wears off, it comes for the player.
    RunFor(3.0f);
    EXPECT_EQ(guard->GetState(), NpcState::Combat);
    EXPECT_LT(GameplayTest::Distance(bandit.GetPosition(), Driven()->GetPosition()), 448.0f);
}

TEST_F(ShotsInPlayTest, AShotPassesThroughItsOwnSideAndHurtsOneOfTwoFoesStandingTogether) {
    // In a row to the right of the player: a townsperson, then two bandits standing almost on
    // each other, so the shot meets both in the same frame.
    Enter(OpenWorld(40, 20, 10, 5,
                    R"(<Spawn SpawnType="NPC" IsEnemy="0" X="13" Y="5" Class="Medic" Level="3"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="15" Y="5" Class="Gunslinger" Level="4"/>
    <Spawn SpawnType="NPC" IsEnemy="1" X="15" Y="5" Class="Gunslinger" Level="6"/>)"));
    NPC* townsperson = WithLevel(3);
    NPC* first = WithLevel(4);
    NPC* second = WithLevel(6);
    ASSERT_NE(townsperson, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const KRN::Point start = Driven()->GetPosition();
    townsperson->PlaceCharacter(start + KRN::Vector(3 * kTile, 0.0f));
    first->PlaceCharacter(start + KRN::Vector(5 * kTile, 0.0f));
    second->PlaceCharacter(start + KRN::Vector(5 * kTile + 2.0f, 2.0f));
    ArmThePlayer();
    for (NPC* npc : {townsperson, first, second}) {
        HoldStill(*npc->GetCharacter());
    }
    // Shots fired before they were stunned fly off.
    RunFor(1.0f);
    const float townspersonBefore = townsperson->GetCharacter()->GetHealth();
    const float firstBefore = first->GetCharacter()->GetHealth();
    const float secondBefore = second->GetCharacter()->GetHealth();

    const float damage = ShootOnceAt(*first->GetCharacter());
    RunWhileTheShotFlies();
    EXPECT_FLOAT_EQ(townsperson->GetCharacter()->GetHealth(), townspersonBefore) << "passed through";
    const float firstTook = firstBefore - first->GetCharacter()->GetHealth();
    const float secondTook = secondBefore - second->GetCharacter()->GetHealth();
    EXPECT_TRUE((firstTook > 0.0f) != (secondTook > 0.0f))
        << "one bullet, one wound: " << firstTook << " and " << secondTook;
    EXPECT_NEAR(firstTook + secondTook, DamageAfterDefence(damage, *first->GetCharacter()), 1e-3f);
}

TEST_F(ShotsInPlayTest, ABanditsShotsHurtThePlayerByWhatItsDefenceLeaves) {
    Enter(OpenWorld(
        40, 20, 10, 5,
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="14" Y="5" Class="Gunslinger" Level="5" Pistol="0"/>)"));
    NPC* npc = WithLevel(5);
    ASSERT_NE(npc, nullptr);
    Weapon* pistol = npc->GetCharacter()->GetWeapon();
    ASSERT_NE(pistol, nullptr);
    // Health a float counts in hundredths.
    Driven()->SetHealth(5000.0f);
    // A shot does the pistol's damage, twice that when critical.
    const float hit = DamageAfterDefence(pistol->GetDamage(), *Driven());
    const float critical = DamageAfterDefence(pistol->GetDamage() * 2.0f, *Driven());
    // The bandit's skill is first tried three seconds into the fight; until then every wound
    // is a bullet's.
    int wounds = 0;
    float health = Driven()->GetHealth();
    RunFor(2.5f, [&] {
        const float now = Driven()->GetHealth();
        if (now < health) {
            ++wounds;
            const float taken = health - now;
            EXPECT_TRUE(std::abs(taken - hit) < 1e-2f || std::abs(taken - critical) < 1e-2f)
                << "took " << taken << ", a shot takes " << hit << " or " << critical;
        }
        health = now;
    });
    EXPECT_EQ(npc->GetTarget(), Driven());
    EXPECT_GE(wounds, 1) << "the bandit never hit";
}

}  // namespace
