// The ambulance's run, its trails, its flames and its reward; the stampede's mane.
#include "SkillTestSupport.h"
#include "content/AnimationSystem.h"
#include "entities/Ambulance.h"
#include "entities/CharacterKind.h"
#include "entities/Stampede.h"
#include "entities/StatusEffectKinds.h"
#include "gameplay/World.h"

namespace SkillTesting {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

KRN::Point Middle(const KRN::Rectangle& r) {
    return KRN::Point((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

class ChargeTest : public SkillTest {
protected:
    Ambulance* CallAmbulance(int level) {
        medic = MakeFighter(CharacterKind::Medic, level, 40.0f);
        host.player = medic;
        // The view: the medic in the middle of the screen.
        World::GetInstance()->GetCamera().Center(medic->GetPosition(), medic->GetSize());
        input->nextMousePosition = KRN::Point(400.0f, 200.0f);
        input->Update();
        auto* ambulance = GiveSkill<Ambulance>(medic);
        ambulance->Activate();
        return ambulance;
    }

    Fighter* medic = nullptr;
};

// It comes in 900 px right of the medic on the pointer's row and drives left at 1800 px/s
// for 3 s; it hits only while it is on screen.
TEST_F(ChargeTest, TheAmbulanceDrivesLeftAlongThePointersRow) {
    Ambulance* ambulance = CallAmbulance(1);
    const KRN::Transform view = World::GetInstance()->GetCamera().GetTransform();
    EXPECT_FLOAT_EQ(ambulance->GetPosition().x, medic->GetPosition().x + 900.0f);
    EXPECT_FLOAT_EQ(ambulance->GetPosition().y, 200.0f - view.offsetY);
    Run(*ambulance, 0.1f);
    EXPECT_FLOAT_EQ(ambulance->GetPosition().x, medic->GetPosition().x + 900.0f - 180.0f);
    EXPECT_TRUE(ambulance->GetRect().IsEmpty()) << "still off screen";
    Run(*ambulance, 0.1f, 2);
    EXPECT_FALSE(ambulance->GetRect().IsEmpty());
    // Its hit box is the van's body in the current frame, where it stood before this
    // frame's move.
    const KRN::Point before = ambulance->GetPosition() + KRN::Vector(180.0f, 0.0f);
    EXPECT_EQ(ambulance->GetRect(),
              AnimationSystem::GetInstance()->CollisionRect(ambulance->GetOwnAnimation(), before, 0.0f));
}

// Tier 1 leaves no trail and burns nobody; tier 2 trails red crosses from the van's rear;
// tier 3 trails fire and sets alight the computer characters, of either side, whose corner
// lies in its flames.
TEST_F(ChargeTest, TheUpperTiersLeaveATrailAndTheTopOneBurns) {
    for (int level : {10, 11, 21}) {
        Ambulance* ambulance = CallAmbulance(level);
        const KRN::Point ahead = ambulance->GetPosition() + KRN::Vector(-10.0f, -10.0f);
        Fighter* inFlames = MakeFighter(CharacterKind::Brawler);
        inFlames->SetIsEnemy(true);
        inFlames->SetPosition(ahead + KRN::Vector(-1.0f, 0.0f));
        Fighter* friendInFlames = MakeFighter(CharacterKind::Sniper);
        friendInFlames->SetPosition(ahead + KRN::Vector(-1.0f, 0.0f));
        Fighter* clear = MakeFighter(CharacterKind::Brawler);
        clear->SetIsEnemy(true);
        clear->SetPosition(ahead + KRN::Vector(0.0f, 500.0f));
        host.computers = {{inFlames, false}, {friendInFlames, false}, {clear, false}};

        Run(*ambulance, kFrame);

        EXPECT_EQ(ambulance->GetTrail() != nullptr, level > 10) << "level " << level;
        if (ambulance->GetTrail() != nullptr) {
            EXPECT_EQ(
                ambulance->GetTrail()->GetPosition(),
                AnimationSystem::GetInstance()->AnchorPoint(
                    ambulance->GetOwnAnimation(), ambulance->GetPosition().x, ambulance->GetPosition().y));
            EXPECT_TRUE(ambulance->GetTrail()->IsFireAndForget());
        }
        EXPECT_EQ(inFlames->HasStatusEffect(StatusEffectType::Burning), level > 20) << "level " << level;
        EXPECT_EQ(friendInFlames->HasStatusEffect(StatusEffectType::Burning), level > 20);
        EXPECT_FALSE(clear->HasStatusEffect(StatusEffectType::Burning));
        host.computers.clear();
    }
}

// When the ambulance ends, its trail stops and goes by itself once its last cross has faded.
TEST_F(ChargeTest, TheTrailRunsOutWithTheAmbulance) {
    Ambulance* ambulance = CallAmbulance(11);
    Emitter* trail = ambulance->GetTrail();
    ASSERT_NE(trail, nullptr);
    // The world holds it, the ambulance, and now the test.
    trail->AddRef();
    ASSERT_EQ(trail->GetRefCount(), 3u);
    Run(*ambulance, 1.0f, 4);
    EXPECT_EQ(ambulance->GetTrail(), nullptr);
    EXPECT_EQ(trail->GetRefCount(), 2u);
    trail->Update(0.1f);
    EXPECT_FALSE(trail->IsRunning());
    EXPECT_TRUE(trail->IsSpent());
    trail->Release();
}

// A first blow that kills heals the player's character and the party by a quarter of their
// maximum health, with the heal sound and a glow on each; one that does not kill heals
// nobody.
TEST_F(ChargeTest, AKillingFirstBlowHealsTheParty) {
    for (bool killed : {false, true}) {
        Ambulance* ambulance = CallAmbulance(1);
        medic->SetHealth(50.0f);
        Fighter* mate = MakeFighter(CharacterKind::Sniper);
        mate->SetMaxHealth(200.0f);
        mate->SetHealth(20.0f);
        host.party = {mate};
        host.sounds.clear();
        const size_t effects = host.effectNames.size();

        ambulance->OnHit(killed);

        EXPECT_FLOAT_EQ(medic->GetHealth(), killed ? 75.0f : 50.0f);
        EXPECT_FLOAT_EQ(mate->GetHealth(), killed ? 70.0f : 20.0f);
        EXPECT_EQ(host.sounds.size(), killed ? 1u : 0u);
        // The blood, and a glow for each one healed.
        EXPECT_EQ(host.effectNames.size(), effects + (killed ? 3u : 1u));
        host.party.clear();
    }
}

// The unicorn charges down from 900 px above Jane at 1200 px/s with its mane streaming
// from the middle of its body, frame after frame.
TEST_F(SkillTest, TheStampedesManeFollowsTheUnicorn) {
    Fighter* jane = MakeFighter(CharacterKind::Jane, 25, 40.0f);
    auto* stampede = GiveSkill<Stampede>(jane);
    stampede->Activate();
    EXPECT_FLOAT_EQ(stampede->GetPosition().y, jane->GetPosition().y - 900.0f);
    Emitter* mane = stampede->GetMane();
    ASSERT_NE(mane, nullptr);
    EXPECT_EQ(host.effectNames.back(), Stampede::kManeEffect);
    for (int frame = 0; frame < 30; ++frame) {
        const float before = stampede->GetPosition().y;
        Run(*stampede, kFrame);
        EXPECT_NEAR(stampede->GetPosition().y - before, 1200.0f * kFrame, 1e-3f);
        const KRN::Point body = Middle(AnimationSystem::GetInstance()->CollisionRect(
            stampede->GetOwnAnimation(), stampede->GetPosition(), 0.0f));
        EXPECT_NEAR(mane->GetPosition().x, body.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(mane->GetPosition().y, body.y, 1e-3f) << "frame " << frame;
    }
}

// Called again while it charges, the stampede starts over with a new mane, the old one taken
// away and its hooves stopped; when it ends, the mane goes with it.
TEST_F(SkillTest, AStampedeCalledAgainStartsOverWithANewMane) {
    Fighter* jane = MakeFighter(CharacterKind::Jane, 25, 40.0f);
    auto* stampede = GiveSkill<Stampede>(jane);
    stampede->Activate();
    Emitter* first = stampede->GetMane();
    Run(*stampede, 1.0f);
    stampede->Activate();
    EXPECT_NE(stampede->GetMane(), first);
    EXPECT_FLOAT_EQ(stampede->GetTimeLeft(), 3.0f);
    const Delivered delivered = Deliver();
    EXPECT_EQ(delivered.TimesDestroyed(first), 1);
    EXPECT_EQ(delivered.TimesDestroyed(stampede), 0);
    EXPECT_EQ(audio->played.size(), 2u);
    EXPECT_TRUE(audio->IsAudioPlaying(host.stampedeSound)) << "the new charge's hooves";

    Emitter* second = stampede->GetMane();
    Run(*stampede, 1.0f, 4);
    EXPECT_EQ(stampede->GetMane(), nullptr);
    const Delivered ended = Deliver();
    EXPECT_EQ(ended.TimesDestroyed(second), 1);
    EXPECT_EQ(ended.TimesDestroyed(stampede), 1);
    EXPECT_FALSE(audio->IsAudioPlaying(host.stampedeSound));
}

}  // namespace
}  // namespace SkillTesting
