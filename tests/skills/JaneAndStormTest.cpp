// The mortar's fall and cloud, where the skills of computer characters go, and the bullet
// storm's whirlwind.
#include "SkillTestSupport.h"
#include "content/AnimationSystem.h"
#include "entities/Ambulance.h"
#include "entities/BulletStorm.h"
#include "entities/CharacterKind.h"
#include "entities/ComputerController.h"
#include "entities/Mortar.h"
#include "entities/Stampede.h"
#include "gameplay/World.h"

namespace SkillTesting {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drives its character at a chosen target and nothing more.
class Aiming : public ComputerController {
public:
    bool IsInactive() const override { return false; }
    Character* GetTarget() const override { return target; }
    void SetTarget(Character* value) override { target = value; }
    void AcquireTargetNow() override {}
    int GetAuraKind() const override { return 0; }
    void OnLevelUp() override {}

    Character* target = nullptr;
};

// For two seconds the shell falls (hurting only in its last half second, as a 30 × 30
// shell); then it lands with one boom and its green cloud lingers until the cloud's
// animation has played.
TEST_F(SkillTest, TheMortarFallsForTwoSecondsThenItsCloudLingers) {
    Fighter* jane = MakeFighter(CharacterKind::Jane, 25, 40.0f);
    auto* mortar = GiveSkill<Mortar>(jane);
    mortar->SetPosition(500.0f, 500.0f);
    mortar->Activate();
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    EXPECT_EQ(mortar->GetSize().width, Mortar::kShellSide);

    Run(*mortar, 0.1f, 14);
    EXPECT_EQ(mortar->GetSize().width, Mortar::kShellSide);
    Run(*mortar, 0.1f, 2);
    EXPECT_EQ(mortar->GetSize().width, Mortar::kFallingShellSide) << "the last half second";
    EXPECT_FALSE(mortar->HasLanded());
    EXPECT_EQ(mortar->GetRect(),
              animations->CollisionRect(mortar->GetOwnAnimation(), mortar->GetPosition(), 0.0f));
    EXPECT_TRUE(host.sounds.empty());

    Run(*mortar, 0.1f, 5);
    EXPECT_TRUE(mortar->HasLanded());
    EXPECT_EQ(mortar->GetSize().width, Mortar::kCloudSide);
    EXPECT_EQ(host.sounds, std::vector<GameSound>{GameSound::Mortar});
    EXPECT_EQ(mortar->GetRect(),
              animations->CollisionRect(mortar->GetCloudAnimation(), mortar->GetPosition(), 0.0f));
    graphics->calls.clear();
    mortar->Render();
    ASSERT_EQ(graphics->calls.size(), 1u);
    EXPECT_EQ(graphics->calls[0].color, Mortar::kCloudTint);

    int frames = 0;
    while (!mortar->IsEnding() && frames < 1000) {
        Run(*mortar, 0.1f);
        ++frames;
    }
    EXPECT_TRUE(mortar->GetCloudAnimation().IsFinished());
    EXPECT_EQ(host.sounds.size(), 1u) << "one boom";
    EXPECT_EQ(Deliver().TimesDestroyed(mortar), 1);
}

// A cloud longer than the mortar's 6.5 s still ends with its time.
TEST_F(SkillTest, TheMortarAlsoEndsWhenItsTimeIsUp) {
    static constexpr char kLongCloud[] = R"(<?xml version="1.0"?>
<Animations>
  <Animation loop="0">
    <ImgPath>anim\cloud.png</ImgPath>
    <AniName>LongCloud</AniName>
    <Frame duration="60">
      <Event>none</Event>
      <rendRect x="0" y="0" width="60" heigth="60"/>
      <collRect x="0" y="0" width="60" heigth="60"/>
      <actRect x="0" y="0" width="0" heigth="0"/>
      <anchor x="0" y="0"/>
      <weaponPoint x="0" y="0"/>
    </Frame>
  </Animation>
</Animations>)";
    ASSERT_TRUE(
        AnimationSystem::GetInstance()->LoadAnimationText(kLongCloud, sizeof(kLongCloud) - 1, "cloud"));
    auto* mortar = GiveSkill<Mortar>(MakeFighter(CharacterKind::Jane, 25));
    mortar->Activate();
    const_cast<AnimationPlayback&>(mortar->GetCloudAnimation()).SetAnimation("LongCloud");
    Run(*mortar, 0.5f, 13);
    EXPECT_FALSE(mortar->IsEnding());
    Run(*mortar, 0.5f);
    EXPECT_TRUE(mortar->IsEnding());
}

// The first tier's storm draws nothing and pulls nobody; from the second tier a whirlwind
// turns round the gunslinger and drags the foes within 400 px in. It turns 0.75 rad a frame
// however long the frame.
TEST_F(SkillTest, TheStormsWhirlwindPullsFoesFromTheSecondTier) {
    for (int level : {1, 11}) {
        Fighter* gunslinger = MakeFighter(CharacterKind::Gunslinger, level);
        host.player = gunslinger;
        Fighter* near = MakeFighter(CharacterKind::Brawler);
        near->SetIsEnemy(true);
        near->SetPosition(gunslinger->GetPosition() + KRN::Vector(300.0f, 0.0f));
        Fighter* far = MakeFighter(CharacterKind::Brawler);
        far->SetIsEnemy(true);
        far->SetPosition(gunslinger->GetPosition() + KRN::Vector(450.0f, 0.0f));
        host.computers = {{near, false}, {far, false}};
        auto* storm = GiveSkill<BulletStorm>(gunslinger);
        storm->Activate();
        EXPECT_EQ(storm->GetPosition(), gunslinger->GetPosition() + KRN::Vector(-36.0f, -40.0f));

        Run(*storm, kFrame);
        Run(*storm, 0.05f);
        EXPECT_FLOAT_EQ(storm->GetRotation(), 1.5f);
        EXPECT_TRUE(storm->GetRect().IsEmpty());
        graphics->calls.clear();
        storm->Render();
        EXPECT_EQ(graphics->calls.size(), level > 10 ? 1u : 0u) << "level " << level;
        EXPECT_EQ(near->GetVelocity().x<0.0f, level> 10) << "level " << level;
        EXPECT_FALSE(far->GetVelocity() != KRN::Vector());
        host.computers.clear();
        host.player = nullptr;
    }
}

// A computer character's skills go where the one it fights stands: Jane's shell falls on it,
// her unicorn charges down its column from 900 px above her, and a medic's ambulance drives
// along its row. Without a target the ambulance takes the pointer's row, the shell and the
// unicorn the places they had.
TEST_F(SkillTest, AComputerCharactersSkillGoesWhereItsFoeStands) {
    const KRN::Point foeAt(1400.0f, 700.0f);
    const KRN::Point pointerRow(0.0f, 300.0f);
    input->nextMousePosition = pointerRow;
    input->Update();
    const float pointerY = pointerRow.y - World::GetInstance()->GetCamera().GetTransform().offsetY;
    enum Skill { kMortar, kStampede, kAmbulance };
    for (bool hasTarget : {true, false}) {
        for (Skill kind : {kMortar, kStampede, kAmbulance}) {
            SCOPED_TRACE(testing::Message()
                         << "skill " << kind << (hasTarget ? " at a foe" : " with no foe"));
            Fighter* owner = MakeFighter(kind == kAmbulance ? CharacterKind::Medic : CharacterKind::Jane, 25);
            owner->SetIsEnemy(true);
            Fighter* foe = MakeFighter(CharacterKind::Gunslinger);
            foe->SetPosition(foeAt);
            Aiming controller;
            controller.target = hasTarget ? foe : nullptr;
            owner->SetController(&controller);
            Ability* skill = kind == kMortar     ? static_cast<Ability*>(GiveSkill<Mortar>(owner))
                             : kind == kStampede ? static_cast<Ability*>(GiveSkill<Stampede>(owner))
                                                 : static_cast<Ability*>(GiveSkill<Ambulance>(owner));
            skill->SetPosition(5.0f, 5.0f);
            skill->Activate();
            const KRN::Point at = skill->GetPosition();
            switch (kind) {
                case kMortar:
                    EXPECT_EQ(at, hasTarget ? foeAt : KRN::Point(5.0f, 5.0f));
                    break;
                case kStampede:
                    EXPECT_FLOAT_EQ(at.x, hasTarget ? foeAt.x : 5.0f);
                    EXPECT_FLOAT_EQ(at.y, owner->GetPosition().y - 900.0f);
                    break;
                case kAmbulance:
                    EXPECT_FLOAT_EQ(at.x, owner->GetPosition().x + 900.0f);
                    EXPECT_FLOAT_EQ(at.y, hasTarget ? foeAt.y : pointerY);
                    break;
            }
            owner->SetSkill(nullptr);
            owner->SetController(nullptr);
        }
    }
}

}  // namespace
}  // namespace SkillTesting
