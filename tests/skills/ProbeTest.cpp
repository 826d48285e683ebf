// The laser's and the chainsaw's probes: where they fly, how far, and the heals of the top
// tiers; and the chainsaw's swing.
#include <cmath>

#include "SkillTestSupport.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/Chainsaw.h"
#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/Laser.h"
#include "entities/LaserBullet.h"

namespace SkillTesting {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ProbeTest : public SkillTest {
protected:
    // A probe of `skill` as the message step makes one from `request`.
    LaserBullet* Send(Ability* skill, const Delivered::Probe& request) {
        auto* probe = new LaserBullet(skill);
        probe->SetVelocity(KRN::Vector(1.0f, 0.0f).Rotated(request.angle) * request.speed);
        probe->SetPosition(skill->GetPosition() +
                           KRN::Vector(skill->GetSize().width * 0.5f, skill->GetSize().height));
        probe->SetDamage(request.damage);
        probes.push_back(probe);
        return probe;
    }
    void TearDown() override {
        for (LaserBullet* probe : probes) {
            probe->Release();
        }
        SkillTest::TearDown();
    }
    Fighter* Foe() {
        Fighter* foe = MakeFighter(CharacterKind::Gunslinger);
        foe->SetIsEnemy(true);
        return foe;
    }

    std::vector<LaserBullet*> probes;
};

// Every probe flies at 3000 px/s along the way the owner faces, whatever the tier: the
// first tiers' beam lies across its picture and is turned a quarter less.
TEST_F(ProbeTest, ProbesFlyAlongTheOwnersFacing) {
    const struct {
        int kind;
        int level;
    } rows[] = {{CharacterKind::Sniper, 1},
                {CharacterKind::Sniper, 11},
                {CharacterKind::Sniper, 21},
                {CharacterKind::Brawler, 1},
                {CharacterKind::Brawler, 21}};
    for (const auto& row : rows) {
        for (float rotation : {0.0f, 1.0f, 3.5f}) {
            Fighter* owner = MakeFighter(row.kind, row.level, 40.0f);
            owner->SetRotation(rotation);
            Ability* skill = nullptr;
            if (row.kind == CharacterKind::Sniper) {
                skill = GiveSkill<Laser>(owner);
            } else {
                skill = GiveSkill<Chainsaw>(owner);
            }
            skill->Activate();
            Run(*skill, kFrame);
            const Delivered sent = Deliver();
            ASSERT_FALSE(sent.probes.empty());
            const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(rotation);
            for (const Delivered::Probe& probe : sent.probes) {
                const KRN::Vector flight = KRN::Vector(1.0f, 0.0f).Rotated(probe.angle);
                EXPECT_NEAR(flight.x, facing.x, 1e-4f) << "kind " << row.kind << " level " << row.level;
                EXPECT_NEAR(flight.y, facing.y, 1e-4f) << "kind " << row.kind << " level " << row.level;
                EXPECT_FLOAT_EQ(probe.speed, 3000.0f);
                EXPECT_FLOAT_EQ(probe.damage, skill->GetDamage());
            }
        }
    }
}

// The beam sends one probe a frame from beside the sniper; the swing three, from the
// brawler; a laser's probe is small and answers Laser, a swing's large and answers Chainsaw.
TEST_F(ProbeTest, TheBeamSendsOneProbeAFrameAndTheSwingThree) {
    Fighter* sniper = MakeFighter(CharacterKind::Sniper, 1, 40.0f);
    auto* laser = GiveSkill<Laser>(sniper);
    laser->Activate();
    EXPECT_EQ(Deliver().probes.size(), 0u);
    Run(*laser, kFrame);
    EXPECT_EQ(Deliver().probes.size(), 1u);
    EXPECT_EQ(laser->GetPosition(), sniper->GetPosition() + KRN::Vector(32.0f, 0.0f));
    auto* beamProbe = new LaserBullet(laser);
    EXPECT_EQ(beamProbe->GetAbilityType(), AbilityType::Laser);
    EXPECT_EQ(beamProbe->GetSize().width, LaserBullet::kLaserSide);
    beamProbe->Release();

    Fighter* brawler = MakeFighter(CharacterKind::Brawler, 1, 40.0f);
    auto* chainsaw = GiveSkill<Chainsaw>(brawler);
    chainsaw->Activate();
    EXPECT_EQ(Deliver().probes.size(), 3u);
    Run(*chainsaw, kFrame);
    EXPECT_EQ(Deliver().probes.size(), 3u);
    EXPECT_EQ(chainsaw->GetPosition(), brawler->GetPosition());
    auto* swingProbe = new LaserBullet(chainsaw);
    EXPECT_EQ(swingProbe->GetAbilityType(), AbilityType::Chainsaw);
    EXPECT_EQ(swingProbe->GetType(), ENT_ABILITY);
    EXPECT_EQ(swingProbe->GetSize().width, LaserBullet::kChainsawSide);
    swingProbe->Release();
}

// A probe goes once it is farther from its skill than the skill's animation reaches: the
// beam's anchor (about 480 px), the chainsaw arm's (about 74 px).
TEST_F(ProbeTest, AProbeGoesOncePastTheReachOfItsSkillsAnimation) {
    const struct {
        int kind;
        float reach;
    } rows[] = {{CharacterKind::Sniper, std::hypot(480.0f, 16.0f)},
                {CharacterKind::Brawler, std::hypot(48.0f, 56.0f)}};
    for (const auto& row : rows) {
        Fighter* owner = MakeFighter(row.kind, 1, 40.0f);
        owner->SetAnimation(row.kind == CharacterKind::Brawler ? "BrawlerActive" : "SniperIdle");
        Ability* skill = row.kind == CharacterKind::Sniper ? static_cast<Ability*>(GiveSkill<Laser>(owner))
                                                           : GiveSkill<Chainsaw>(owner);
        skill->Activate();
        Deliver();
        LaserBullet* probe = Send(skill, {0.0f, 3000.0f, 1.0f, skill});
        probe->SetVelocity(KRN::Vector());
        probe->SetPosition(skill->GetPosition() + KRN::Vector(row.reach - 0.5f, 0.0f));
        probe->Update(kFrame);
        EXPECT_EQ(Deliver().TimesDestroyed(probe), 0) << "kind " << row.kind;
        probe->SetPosition(skill->GetPosition() + KRN::Vector(0.0f, row.reach + 0.5f));
        probe->Update(kFrame);
        probe->Update(kFrame);
        EXPECT_EQ(Deliver().TimesDestroyed(probe), 1) << "kind " << row.kind;
    }
}

// At the top tier a beam's probe heals its sniper by 0.25 % of the maximum; a swing's probe
// of the upper tiers heals the brawler by 1.5 % of its strength, and at the top tier takes
// a tenth of a second off the cooldown. At most once in 0.2 s per probe, and only on a living
// foe.
TEST_F(ProbeTest, TopTierProbesHealTheirOwnerOnAFoe) {
    const struct {
        int kind;
        int level;
        float heal;
        float cooldownCut;
    } rows[] = {{CharacterKind::Sniper, 1, 0.0f, 0.0f},   {CharacterKind::Sniper, 11, 0.0f, 0.0f},
                {CharacterKind::Sniper, 21, 0.5f, 0.0f},  {CharacterKind::Brawler, 1, 0.0f, 0.0f},
                {CharacterKind::Brawler, 11, 0.6f, 0.0f}, {CharacterKind::Brawler, 21, 0.6f, 0.1f}};
    for (const auto& row : rows) {
        Fighter* owner = MakeFighter(row.kind, row.level, 40.0f);
        owner->SetMaxHealth(200.0f);
        owner->SetHealth(100.0f);
        owner->SetSkillCooldownRemaining(5.0f);
        Ability* skill = row.kind == CharacterKind::Sniper ? static_cast<Ability*>(GiveSkill<Laser>(owner))
                                                           : GiveSkill<Chainsaw>(owner);
        skill->Activate();
        LaserBullet* probe = Send(skill, {0.0f, 3000.0f, 1.0f, skill});
        Fighter* foe = Foe();
        Fighter* friendly = MakeFighter(CharacterKind::Medic);
        Fighter* dead = Foe();
        dead->SetHealth(0.0f);

        probe->HandleCollision(friendly);
        probe->HandleCollision(dead);
        EXPECT_FLOAT_EQ(owner->GetHealth(), 100.0f) << "friends and the dead heal nobody";
        probe->HandleCollision(foe);
        probe->HandleCollision(foe);
        EXPECT_FLOAT_EQ(owner->GetHealth(), 100.0f + row.heal)
            << "kind " << row.kind << " level " << row.level;
        EXPECT_FLOAT_EQ(owner->GetSkillCooldownRemaining(), 5.0f - row.cooldownCut);
        probe->Update(0.21f);
        probe->HandleCollision(foe);
        EXPECT_FLOAT_EQ(owner->GetHealth(), 100.0f + 2.0f * row.heal) << "again after 0.2 s";
    }
}

// A tenth of a second into the swing three saws fly from the skill's own launcher, which
// sprays them in a fan; after 0.35 s the swing forgets whom it has cut.
TEST_F(ProbeTest, TheSwingThrowsThreeSawsAndForgetsItsCutsHalfway) {
    Fighter* brawler = MakeFighter(CharacterKind::Brawler, 1, 40.0f);
    brawler->SetAnimation("BrawlerActive");
    auto* chainsaw = GiveSkill<Chainsaw>(brawler);
    chainsaw->Activate();
    ASSERT_NE(chainsaw->GetLauncher(), nullptr);
    EXPECT_TRUE(chainsaw->GetLauncher()->IsFromSkill());
    EXPECT_EQ(chainsaw->GetLauncher()->GetOwner(), brawler);
    Fighter* foe = Foe();
    chainsaw->MarkCut(foe);

    Run(*chainsaw, 0.05f);
    EXPECT_EQ(Deliver().bullets, 0);
    host.sounds.clear();
    Run(*chainsaw, 0.06f);
    EXPECT_EQ(Deliver().bullets, 3);
    EXPECT_EQ(host.sounds, std::vector<GameSound>(3, GameSound::ChainsawLauncher));
    Run(*chainsaw, 0.06f, 3);
    EXPECT_EQ(Deliver().bullets, 0) << "thrown once";
    EXPECT_TRUE(chainsaw->HasCut(foe));
    Run(*chainsaw, 0.08f);
    EXPECT_FALSE(chainsaw->HasCut(foe));

    // The next swing has a launcher of its own; the old one is let go.
    BuzzsawLauncher* first = chainsaw->GetLauncher();
    first->AddRef();
    chainsaw->Activate();
    EXPECT_NE(chainsaw->GetLauncher(), first);
    EXPECT_EQ(first->GetRefCount(), 1u);
    first->Release();
}

}  // namespace
}  // namespace SkillTesting
