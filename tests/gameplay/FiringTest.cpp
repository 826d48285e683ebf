// From the trigger to the bullet in the world: the message step makes the bullets, hit
// markers and skills that entities ask for, in the order they asked.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayTestSupport.h"
#include "entities/Bullet.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/HitMarker.h"
#include "entities/Pistol.h"
#include "entities/Shotgun.h"
#include "entities/WeaponQuality.h"
#include "framework/KeyCodes.h"
#include "gameplay/CreateAbility.h"
#include "gameplay/CreateBulletMsg.h"
#include "gameplay/CreateHitMarkerMsg.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

using GameplayTest::GameplayFixture;

// Every test plays a Gunslinger and reads the bullets straight from the entity manager after a
// frame has handled the queued requests.
class FiringTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        EnterGame("Gunslinger");
        player = State()->GetPlayerCharacter();
        ASSERT_NE(player, nullptr);
    }

    // Gives the player's character `weapon` (taking the creation reference).
    template <typename W>
    W* Arm(W* weapon) {
        // The character must hold the weapon before the creation reference goes, or the release
        // could destroy it. The returned pointer is borrowed: it is good only while something
        // still holds the weapon.
        player->SetWeapon(weapon);
        weapon->Release();
        return weapon;
    }

    // The pointers are borrowed from the world and no references are added, so a list should be
    // used before further frames can remove bullets.
    std::vector<Bullet*> Bullets() const {
        std::vector<Bullet*> bullets;
        for (IEntity* entity : State()->GetEntityManager()->GetEntities(EntityBucket::Bullets)) {
            if (auto* bullet = dynamic_cast<Bullet*>(entity)) {
                bullets.push_back(bullet);
            }
        }
        return bullets;
    }

    Character* player = nullptr;
};

TEST_F(FiringTest, HoldingTheButtonFiresFromTheMuzzleAtTheWeaponsRate) {
    Pistol* pistol = Arm(new Pistol(0));
    input->Press(KRN::Keys::LeftMouse);
    // One frame is enough for the whole path: the input fires the pistol, which queues a request,
    // and the message step turns that into a bullet.
    Frame();
    std::vector<Bullet*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    Bullet* bullet = bullets[0];
    EXPECT_EQ(bullet->GetPosition(), pistol->MuzzlePoint());
    EXPECT_EQ(bullet->GetOrigin(), pistol->MuzzlePoint());
    EXPECT_EQ(bullet->GetWeapon(), pistol);
    EXPECT_FLOAT_EQ(bullet->GetDamage(), pistol->GetDamage());
    EXPECT_NEAR(bullet->GetVelocity().Length(), 1000.0f, 0.01f);
    // Rotation zero faces up the screen, which is negative y. Turning that unit vector by the
    // bullet's rotation gives the direction it has to fly in.
    const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(bullet->GetRotation());
    EXPECT_NEAR(bullet->GetVelocity().x, facing.x * 1000.0f, 0.01f);
    EXPECT_NEAR(bullet->GetVelocity().y, facing.y * 1000.0f, 0.01f);

    // Held down, the next shot comes once the cooldown has run out.
    const float dexterity = player->GetStat(StatIndex::Dexterity);
    // A higher dexterity shortens the wait: at 100 it is 0.7605 / 3, about 0.25 s, and at 50 it is
    // 1.2605 / 3, about 0.42 s.
    const float cooldown = ((2.0f / 2.63f) + (100.0f - dexterity) * 0.01f) / 3.0f;
    // Fired in the frame's input, then counted down by its update.
    EXPECT_NEAR(pistol->GetCooldown(), cooldown - 0.016f, 1e-4f);
    float waited = 0.0f;
    float previous = pistol->GetCooldown();
    // The cooldown falls until the next shot sets it again, so the first rise marks that shot. The
    // limit of 100 frames ends the loop if no shot comes.
    for (int frame = 0; frame < 100 && pistol->GetCooldown() <= previous; ++frame) {
        previous = pistol->GetCooldown();
        Frame(16);
        waited += 0.016f;
    }
    // The tolerance is a little over one frame of 16 ms, as a shot can only come on a frame.
    EXPECT_NEAR(waited, cooldown, 0.02f);
    input->Lift(KRN::Keys::LeftMouse);
}

TEST_F(FiringTest, ShotgunPelletsAreSlowerAndAMovingShooterOnlyEverSpeedsItsBulletsUp) {
    Shotgun* shotgun = Arm(new Shotgun(0));
    for (int shot = 0; shot < 30; ++shot) {
        // Clearing the cooldown lets every use fire without time passing. The 30 shots wait in the
        // queue until the single frame below, and at four pellets each they give 120.
        shotgun->SetCooldown(0.0f);
        shotgun->Use();
    }
    Frame();
    const std::vector<Bullet*> pellets = Bullets();
    ASSERT_EQ(pellets.size(), 120u);
    for (Bullet* pellet : pellets) {
        // Pellet speeds vary between 475 and 524, with 0.01 allowed for rounding in the length.
        EXPECT_GE(pellet->GetVelocity().Length(), 475.0f - 0.01f);
        EXPECT_LE(pellet->GetVelocity().Length(), 524.0f + 0.01f);
    }

    // The shooter's last velocity is added only when it makes the bullet faster.
    player->SetWeapon(nullptr);
    Pistol* pistol = Arm(new Pistol(2));
    // Moving ahead at 100 gives 1000 + 100 = 1100. Moving backwards would give 900, so the bullet
    // keeps its 1000.
    for (float along : {1.0f, -1.0f}) {
        const KRN::Vector ahead = KRN::Vector(0.0f, -1.0f).Rotated(player->GetRotation());
        player->SetVelocity(ahead * (100.0f * along));
        // A tiny update lets the character and its pistol take up the new state. The check after
        // it matters because the sums hold only if the pistol points along the movement.
        player->Update(0.001f);
        ASSERT_EQ(pistol->GetRotation(), player->GetRotation());
        const size_t before = Bullets().size();
        const CreateBulletMsg shot(pistol);
        // The message is handled directly instead of being queued, so no frame runs that could
        // change the velocity or move earlier bullets. It lives on the stack and must not be given
        // to the queue.
        GameplayState::MessageProc(shot);
        const std::vector<Bullet*> shots = Bullets();
        ASSERT_EQ(shots.size(), before + 1);
        // The newest bullet is the last in the bucket.
        const float speed = shots.back()->GetVelocity().Length();
        EXPECT_NEAR(speed, along > 0.0f ? 1100.0f : 1000.0f, 0.01f) << along;
    }
}

TEST_F(FiringTest, AShotQueuedBeforeTheShooterLetGoOfItsWeaponMakesNoBullet) {
    Shotgun* shotgun = Arm(new Shotgun(2));
    ASSERT_TRUE(shotgun->Use());
    // The test's own reference keeps the shotgun alive once the character lets go of it, while the
    // shot is still waiting in the queue.
    shotgun->AddRef();
    player->SetWeapon(nullptr);
    Frame();
    EXPECT_TRUE(Bullets().empty());
    shotgun->Release();
}

TEST_F(FiringTest, ASplitPieceStartsAtTheFarCornerOfTheCharacterItSplitAtWithHalfTheDamage) {
    Shotgun* spas = Arm(new Shotgun(1));
    spas->SetQuality(WeaponQuality::Futuristic);
    spas->ApplyQualityBonus();
    auto* target = new Character();
    target->SetPosition(300.0f, 200.0f);
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new CreateBulletMsg(player, target)));
    // The creation reference goes while the message is still waiting, so the request must not
    // depend on the test keeping the target alive.
    target->Release();
    Frame();
    const std::vector<Bullet*> pieces = Bullets();
    ASSERT_EQ(pieces.size(), 1u);
    // The piece starts 64 pixels right of and 48 below the target's position: 300 + 64 and 200 +
    // 48.
    EXPECT_EQ(pieces[0]->GetPosition(), KRN::Point(364.0f, 248.0f));
    EXPECT_TRUE(pieces[0]->IsSplit());
    EXPECT_NEAR(pieces[0]->GetDamage(), spas->GetDamage() * 0.5f, 1e-4f);
}

TEST_F(FiringTest, RequestsAreMetInTheOrderTheyWereQueued) {
    auto* skill = new Entity();
    // Put in, then taken out: gone. Taken out (it is not in), then put in: there.
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new CreateAbility(skill)));
    // Both requests wait for the same frame, so the outcome depends only on their order. Handled
    // the other way round, the skill would be left in the world.
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new DestroyEntityMsg(skill)));
    Frame();
    EXPECT_FALSE(State()->GetEntityManager()->Contains(skill));
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new DestroyEntityMsg(skill)));
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new CreateAbility(skill)));
    // A skill already out is not put in twice.
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new CreateAbility(skill)));
    // The removal finds nothing, the first creation puts the skill in and the second changes
    // nothing, hence a count of one.
    Frame();
    EXPECT_EQ(State()->GetEntityManager()->EntityCount(EntityBucket::Abilities), 1u);
    skill->Release();

    ASSERT_TRUE(
        KRN::QueueMessageOrDelete(new CreateHitMarkerMsg(17, {50.0f, 60.0f}, 0.0f, KRN::Colors::Yellow)));
    Frame();
    int markers = 0;
    // Hit markers share the bucket of the characters, so the cast is needed to pass over the
    // player's own character.
    for (IEntity* entity : State()->GetEntityManager()->GetEntities(EntityBucket::Characters)) {
        if (const auto* marker = dynamic_cast<const HitMarker*>(entity)) {
            ++markers;
            EXPECT_EQ(marker->GetAmount(), 17);
        }
    }
    EXPECT_EQ(markers, 1);
}

}  // namespace
