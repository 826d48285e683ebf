// The cyborg's nuke: where it leaves from, walls, the direct hit, and a blast that hurts
// where it is drawn, however the missile was turned.
#include <cmath>

#include "SkillTestSupport.h"
#include "content/AnimationSystem.h"
#include "entities/CharacterKind.h"
#include "entities/Nuke.h"
#include "gameplay/World.h"

namespace SkillTesting {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

KRN::Point Middle(const KRN::Rectangle& r) {
    return KRN::Point((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

class NukeTest : public SkillTest {
protected:
    Nuke* Launch(float rotation, int level = 1, KRN::Point at = KRN::Point(1000.0f, 1000.0f)) {
        cyborg = MakeFighter(CharacterKind::Cyborg, level, 40.0f);
        cyborg->SetAnimation("CyborgIdle");
        cyborg->SetPosition(at);
        cyborg->SetRotation(rotation);
        Nuke* nuke = GiveSkill<Nuke>(cyborg);
        nuke->Activate();
        return nuke;
    }
    Fighter* Foe(KRN::Point at) {
        Fighter* foe = MakeFighter(CharacterKind::Brawler);
        foe->SetIsEnemy(true);
        foe->SetPosition(at);
        return foe;
    }

    Fighter* cyborg = nullptr;
};

TEST_F(NukeTest, LeavesTheLauncherAlongTheCyborgsFacing) {
    for (float rotation : {0.0f, kPi / 2.0f, kPi, 4.0f}) {
        Nuke* nuke = Launch(rotation);
        const KRN::Point launcher = cyborg->GetPosition() + KRN::Vector(32.0f, 24.0f);
        EXPECT_NEAR(nuke->MissileCentre().x, launcher.x, 1e-3f) << rotation;
        EXPECT_NEAR(nuke->MissileCentre().y, launcher.y, 1e-3f) << rotation;
        const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(rotation) * Nuke::kSpeed;
        EXPECT_NEAR(nuke->GetVelocity().x, facing.x, 1e-3f);
        EXPECT_NEAR(nuke->GetVelocity().y, facing.y, 1e-3f);
        EXPECT_TRUE(nuke->IsFlying());
        // It is where it is drawn: half the picture's size, round its middle.
        EXPECT_FLOAT_EQ(nuke->GetRect().Width(), 16.0f);
        EXPECT_FLOAT_EQ(nuke->GetRect().Height(), 32.0f);
    }
}

// Flying right along row 5 it crosses the fence; along row 8 it bursts on the wall.
TEST_F(NukeTest, BurstsOnWallsButFliesOverWhatBulletsFlyOver) {
    LoadWalledWorld();
    const struct {
        float y;
        bool bursts;
    } rows[] = {{5 * 64.0f + 20.0f, false}, {8 * 64.0f + 20.0f, true}};
    for (const auto& row : rows) {
        Nuke* nuke = Launch(kPi / 2.0f, 1, KRN::Point(500.0f, row.y));
        for (int frame = 0; frame < 40 && nuke->IsFlying(); ++frame) {
            Run(*nuke, kFrame);
        }
        EXPECT_EQ(!nuke->IsFlying(), row.bursts) << "row at " << row.y;
        if (row.bursts) {
            EXPECT_GE(nuke->GetBlastCentre().x, 640.0f);
            EXPECT_LT(nuke->GetBlastCentre().x, 704.0f);
            EXPECT_FALSE(nuke->GetVelocity() != KRN::Vector());
        } else {
            EXPECT_GT(nuke->MissileCentre().x, 704.0f);
        }
    }
}

// The blast is drawn on the point where the missile burst, turned with it; its hit box is
// the frame's box where the turned picture shows it.
TEST_F(NukeTest, TheBlastHurtsWhereItIsDrawnWhateverTheTurn) {
    for (float rotation : {0.0f, 0.7f, kPi / 2.0f, kPi, 3.0f * kPi / 2.0f}) {
        for (int level : {1, 21}) {
            Nuke* nuke = Launch(rotation, level);
            const KRN::Point burst = nuke->MissileCentre();
            Fighter* foe = Foe(burst);
            nuke->HandleCollision(foe);
            ASSERT_FALSE(nuke->IsFlying());
            Run(*nuke, 0.15f);

            graphics->calls.clear();
            nuke->Render();
            ASSERT_EQ(graphics->calls.size(), 1u);
            const auto& drawn = graphics->calls[0];
            const AnimationPlayback& blast = nuke->GetOwnAnimation();
            const AnimationFrame& frame = AnimationSystem::GetInstance()
                                              ->Find(blast.GetAnimationName())
                                              ->frames[blast.GetCurrentFrame()];
            // The frame's box in the picture (the files give its left edge mirrored about the
            // anchor), then turned about the anchor as the picture is.
            const KRN::Rectangle& box = frame.collisionRect;
            const KRN::Point inPicture(2.0f * frame.anchor.x - box.left + box.Width() / 2.0f,
                                       box.top + box.Height() / 2.0f);
            const KRN::Point pivot = drawn.position + drawn.rotationOffset;
            const KRN::Point shown = pivot + (inPicture - frame.anchor).Rotated(drawn.rotation);

            EXPECT_NEAR(pivot.x, burst.x, 1e-3f);
            EXPECT_NEAR(pivot.y, burst.y, 1e-3f);
            EXPECT_FLOAT_EQ(drawn.rotation, rotation);
            const KRN::Rectangle hurts = nuke->GetRect();
            EXPECT_NEAR(Middle(hurts).x, shown.x, 1e-2f)
                << "turned " << rotation << ", tier " << nuke->GetLevel();
            EXPECT_NEAR(Middle(hurts).y, shown.y, 1e-2f)
                << "turned " << rotation << ", tier " << nuke->GetLevel();
            EXPECT_FLOAT_EQ(hurts.Width(), box.Width());
            EXPECT_FLOAT_EQ(hurts.Height(), box.Height());
            EXPECT_TRUE(Middle(foe->GetRect()).IsInside(hurts) || foe->GetPosition().IsInside(hurts));
        }
    }
}

// Whichever side of the contact runs first, the character the nuke burst on takes the direct
// hit, once; characters caught in the blast afterwards do not.
TEST_F(NukeTest, TheDirectHitIsTheCharacterItBurstOnInThatContact) {
    for (bool nukeFirst : {true, false}) {
        Nuke* nuke = Launch(0.0f);
        Fighter* first = Foe(nuke->MissileCentre());
        Fighter* second = Foe(nuke->MissileCentre());
        if (nukeFirst) {
            nuke->HandleCollision(first);
            EXPECT_TRUE(nuke->ClaimDirectHit(*first));
        } else {
            EXPECT_TRUE(nuke->ClaimDirectHit(*first));
            nuke->HandleCollision(first);
        }
        EXPECT_FALSE(nuke->IsFlying());
        EXPECT_FALSE(nuke->ClaimDirectHit(*first)) << "one direct hit";
        nuke->HandleCollision(second);
        EXPECT_FALSE(nuke->ClaimDirectHit(*second));
        Run(*nuke, kFrame);
        nuke->HandleCollision(first);
        EXPECT_FALSE(nuke->ClaimDirectHit(*first)) << "nor in a later frame";
    }
}

TEST_F(NukeTest, FriendsAndTheDeadDoNotSetItOff) {
    Nuke* nuke = Launch(0.0f);
    Fighter* friendly = MakeFighter(CharacterKind::Medic);
    friendly->SetPosition(nuke->MissileCentre());
    Fighter* dead = Foe(nuke->MissileCentre());
    dead->SetHealth(0.0f);
    nuke->HandleCollision(friendly);
    nuke->HandleCollision(dead);
    EXPECT_FALSE(nuke->ClaimDirectHit(*friendly));
    EXPECT_FALSE(nuke->ClaimDirectHit(*dead));
    EXPECT_TRUE(nuke->IsFlying());
}

// After the burst the blast burns for 1.25 × accuracy a second, shakes the view, booms once,
// and the nuke goes once its animation has played, putting its trail out.
TEST_F(NukeTest, TheBlastBurnsUntilItsAnimationHasPlayed) {
    for (int level : {1, 11, 21}) {
        Nuke* nuke = Launch(0.0f, level);
        audio->played.clear();
        nuke->HandleCollision(Foe(nuke->MissileCentre()));
        EXPECT_EQ(audio->played, std::vector<std::string>{Nuke::kSoundFile});
        EXPECT_EQ(World::GetInstance()->GetCamera().GetShakeMagnitude(), level == 11 ? 30 : 20);
        Run(*nuke, 0.02f);
        EXPECT_FLOAT_EQ(nuke->GetDamage(), 40.0f * 0.02f * 1.25f);
        int frames = 0;
        while (!nuke->IsEnding() && frames < 1000) {
            Run(*nuke, 0.02f);
            ++frames;
        }
        EXPECT_TRUE(nuke->GetOwnAnimation().IsFinished());
        EXPECT_LT(frames * 0.02f, 6.5f);
        ASSERT_NE(nuke->GetTrail(), nullptr);
        EXPECT_FALSE(nuke->GetTrail()->IsRunning());
    }
}

// The big blast drags foes in while it flies (300 px round a character it bursts on) and
// gently afterwards (150 px); friends and the smaller blasts pull nobody.
TEST_F(NukeTest, TheBigBlastDragsFoesIn) {
    for (int level : {1, 21}) {
        Nuke* nuke = Launch(0.0f, level);
        host.player = cyborg;
        Fighter* near = Foe(nuke->MissileCentre() + KRN::Vector(250.0f, 0.0f));
        Fighter* far = Foe(nuke->MissileCentre() + KRN::Vector(350.0f, 0.0f));
        host.computers = {{near, false}, {far, false}};
        nuke->HandleCollision(Foe(nuke->MissileCentre()));
        EXPECT_EQ(near->GetVelocity().x < 0.0f, level == 21) << "level " << level;
        EXPECT_FALSE(far->GetVelocity() != KRN::Vector());
        host.player = nullptr;
        host.computers.clear();
    }
}

// An animation with its hit box off the anchor, for the turned rectangle itself.
TEST_F(SkillTest, ATurnedFramesBoxTurnsAboutTheAnchorAndStaysUpright) {
    static constexpr char kOffCentre[] = R"(<?xml version="1.0"?>
<Animations>
  <Animation loop="1">
    <ImgPath>anim\off.png</ImgPath>
    <AniName>OffCentre</AniName>
    <Frame duration="1">
      <Event>none</Event>
      <rendRect x="0" y="0" width="60" heigth="20"/>
      <collRect x="-10" y="0" width="20" heigth="10"/>
      <actRect x="0" y="0" width="0" heigth="0"/>
      <anchor x="10" y="10"/>
      <weaponPoint x="10" y="10"/>
    </Frame>
  </Animation>
</Animations>)";
    AnimationSystem* animations = AnimationSystem::GetInstance();
    ASSERT_TRUE(animations->LoadAnimationText(kOffCentre, sizeof(kOffCentre) - 1, "off"));
    AnimationPlayback playback;
    playback.SetAnimation("OffCentre");
    const KRN::Point at(100.0f, 100.0f);
    // The box covers the picture's x 30 … 50, y 0 … 10: its middle 30 right of the anchor
    // and 5 up.
    const struct {
        float rotation;
        KRN::Point middle;
    } rows[] = {{0.0f, {130.0f, 95.0f}}, {kPi / 2.0f, {105.0f, 130.0f}}, {kPi, {70.0f, 105.0f}}};
    for (const auto& row : rows) {
        const KRN::Rectangle box = animations->TurnedCollisionRect(playback, at, row.rotation);
        EXPECT_NEAR(Middle(box).x, row.middle.x, 1e-3f) << row.rotation;
        EXPECT_NEAR(Middle(box).y, row.middle.y, 1e-3f) << row.rotation;
        EXPECT_FLOAT_EQ(box.Width(), 20.0f);
        EXPECT_FLOAT_EQ(box.Height(), 10.0f);
    }
    EXPECT_EQ(animations->TurnedCollisionRect(playback, at, 0.0f),
              animations->CollisionRect(playback, at, 0.0f));
}

}  // namespace
}  // namespace SkillTesting
