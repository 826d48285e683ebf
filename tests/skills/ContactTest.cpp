// A character meeting a skill: the skill says what it is, the character's rules apply, and
// the skill learns what came of it, whichever side of the contact the collision pass calls
// first.
#include "SkillTestSupport.h"
#include "entities/Ambulance.h"
#include "entities/Chainsaw.h"
#include "entities/CharacterKind.h"
#include "entities/Laser.h"
#include "entities/LaserBullet.h"
#include "entities/Mortar.h"
#include "entities/Nuke.h"
#include "entities/Stampede.h"
#include "entities/StatusEffect.h"

namespace SkillTesting {
namespace {

class ContactTest : public SkillTest {
protected:
    Fighter* Foe(KRN::Point at = KRN::Point(1000.0f, 1000.0f)) {
        Fighter* foe = MakeFighter(CharacterKind::Brawler, 1, 0.0f);
        foe->SetIsEnemy(true);
        foe->SetPosition(at);
        foe->SetMaxHealth(1000.0f);
        foe->SetHealth(1000.0f);
        return foe;
    }
    // Both sides of one contact, the skill's first or the character's.
    static void Touch(Entity& skill, Character& character, bool skillFirst) {
        if (skillFirst) {
            skill.HandleCollision(&character);
            character.HandleCollision(&skill);
        } else {
            character.HandleCollision(&skill);
            skill.HandleCollision(&character);
        }
    }
    void TearDown() override {
        for (LaserBullet* probe : probes) {
            probe->Release();
        }
        SkillTest::TearDown();
    }

    std::vector<LaserBullet*> probes;
};

// The first foe the ambulance rams takes 2.5 × its damage and slows the world; the next one
// 1.5 ×; each is spared for 3 s after.
TEST_F(ContactTest, TheAmbulancesFirstVictimTakesTheHeaviestBlowAndSlowsTheWorld) {
    for (bool skillFirst : {true, false}) {
        Fighter* medic = MakeFighter(CharacterKind::Medic, 1, 45.0f);
        auto* ambulance = GiveSkill<Ambulance>(medic);
        ambulance->Activate();
        Fighter* first = Foe();
        Fighter* second = Foe();
        host.timeScale = 1.0f;

        Touch(*ambulance, *first, skillFirst);
        EXPECT_FLOAT_EQ(first->GetHealth(), 1000.0f - 100.0f * 2.5f);
        EXPECT_TRUE(ambulance->HasHit());
        EXPECT_FLOAT_EQ(host.timeScale, 0.05f);
        Touch(*ambulance, *first, skillFirst);
        EXPECT_FLOAT_EQ(first->GetHealth(), 750.0f) << "spared for 3 s";
        Touch(*ambulance, *second, skillFirst);
        EXPECT_FLOAT_EQ(second->GetHealth(), 1000.0f - 100.0f * 1.5f);

        // A friend is not rammed at all.
        Fighter* friendly = MakeFighter(CharacterKind::Sniper);
        Touch(*ambulance, *friendly, skillFirst);
        EXPECT_FLOAT_EQ(friendly->GetHealth(), 100.0f);
    }
}

// Whichever side of the contact runs first, the foe the nuke bursts on is stunned by the
// direct hit; a foe caught in the blast afterwards is burned but not stunned.
TEST_F(ContactTest, OnlyTheFoeTheNukeBurstsOnIsStunned) {
    for (bool skillFirst : {true, false}) {
        Fighter* cyborg = MakeFighter(CharacterKind::Cyborg, 1, 40.0f);
        auto* nuke = GiveSkill<Nuke>(cyborg);
        nuke->Activate();
        Fighter* struck = Foe(nuke->MissileCentre());
        Fighter* nearby = Foe(nuke->MissileCentre());

        Touch(*nuke, *struck, skillFirst);
        Touch(*nuke, *nearby, skillFirst);

        EXPECT_FALSE(nuke->IsFlying());
        EXPECT_TRUE(struck->HasStatusEffect(StatusEffectType::Stun))
            << (skillFirst ? "nuke first" : "character first");
        EXPECT_FALSE(nearby->HasStatusEffect(StatusEffectType::Stun));
        // The blow, and the first stack of radiation landing (1 × level 1 × 1.5).
        EXPECT_FLOAT_EQ(struck->GetHealth(), 1000.0f - 157.5f - 1.5f);
        EXPECT_LT(nearby->GetHealth(), 1000.0f);
    }
}

// A swing cuts a foe once in each half, whatever the probes' cooldowns; the laser's probes
// slow and wound every 0.075 s.
TEST_F(ContactTest, ASwingCutsEachFoeOnceInEachHalfAndTheBeamBurnsOn) {
    Fighter* brawler = MakeFighter(CharacterKind::Brawler, 1, 40.0f);
    brawler->SetAnimation("BrawlerActive");
    auto* chainsaw = GiveSkill<Chainsaw>(brawler);
    chainsaw->Activate();
    Fighter* foe = Foe();
    probes.push_back(new LaserBullet(chainsaw));
    probes.back()->SetDamage(chainsaw->GetDamage());

    int cuts = 0;
    float health = foe->GetHealth();
    for (int frame = 0; frame < 60; ++frame) {
        Touch(*probes.back(), *foe, frame % 2 == 0);
        if (foe->GetHealth() < health) {
            ++cuts;
            health = foe->GetHealth();
        }
        Run(*chainsaw, 1.0f / 60.0f);
        foe->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(cuts, 2);
    EXPECT_TRUE(foe->HasStatusEffect(StatusEffectType::Bleeding));

    Fighter* sniper = MakeFighter(CharacterKind::Sniper, 1, 40.0f);
    auto* laser = GiveSkill<Laser>(sniper);
    laser->Activate();
    Fighter* target = Foe();
    probes.push_back(new LaserBullet(laser));
    probes.back()->SetDamage(laser->GetDamage());
    Touch(*probes.back(), *target, false);
    EXPECT_FLOAT_EQ(target->GetHealth(), 1000.0f - 3.0f);
    EXPECT_TRUE(target->HasStatusEffect(StatusEffectType::Slow));
    Touch(*probes.back(), *target, true);
    EXPECT_FLOAT_EQ(target->GetHealth(), 997.0f) << "again only after 0.075 s";
}

// Jane's shell hurts whoever stands under it in the last half second of its fall, once; her
// unicorn's first victim slows the world.
TEST_F(ContactTest, JanesShellHitsOnceAndHerUnicornSlowsTheWorld) {
    Fighter* jane = MakeFighter(CharacterKind::Jane, 25, 40.0f);
    jane->SetIsEnemy(true);
    auto* mortar = GiveSkill<Mortar>(jane);
    mortar->Activate();
    Fighter* hero = MakeFighter(CharacterKind::Sniper, 1, 0.0f);
    hero->SetMaxHealth(1000.0f);
    hero->SetHealth(1000.0f);
    Touch(*mortar, *hero, false);
    EXPECT_FLOAT_EQ(hero->GetHealth(), 1000.0f) << "still high in the sky";
    Run(*mortar, 0.1f, 16);
    Touch(*mortar, *hero, false);
    EXPECT_LT(hero->GetHealth(), 1000.0f - 200.0f);
    EXPECT_TRUE(mortar->HasHit());
    const float afterShell = hero->GetHealth();
    Touch(*mortar, *hero, true);
    EXPECT_FLOAT_EQ(hero->GetHealth(), afterShell);

    auto* stampede = new Stampede();
    stampede->SetOwner(jane);
    stampede->Activate();
    Fighter* trampled = MakeFighter(CharacterKind::Medic, 1, 0.0f);
    trampled->SetMaxHealth(1000.0f);
    trampled->SetHealth(1000.0f);
    Touch(*stampede, *trampled, true);
    EXPECT_TRUE(stampede->HasHit());
    EXPECT_FLOAT_EQ(host.timeScale, 0.05f);
    // The trampling, and eight stacks of radiation landing (8 × level 1 × 1.5).
    EXPECT_FLOAT_EQ(trampled->GetHealth(), 1000.0f - 75.0f * 1.75f - 12.0f);
    stampede->SetOwner(nullptr);
    stampede->Release();
}

}  // namespace
}  // namespace SkillTesting
