// How skills end: on time, and early when their user dies; the slow motion of a charge ends
// with it.
#include <string>

#include "SkillTestSupport.h"
#include "entities/Ambulance.h"
#include "entities/BulletStorm.h"
#include "entities/Chainsaw.h"
#include "entities/CharacterKind.h"
#include "entities/Laser.h"
#include "entities/Mortar.h"
#include "entities/Nuke.h"
#include "entities/Stampede.h"
#include "entities/Weapon.h"

namespace SkillTesting {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SkillEndingTest : public SkillTest, public ::testing::WithParamInterface<const char*> {
protected:
    Ability* Give(const std::string& name, Character*& owner) {
        if (name == "BulletStorm") {
            owner = MakeFighter(CharacterKind::Gunslinger, 21);
            return GiveSkill<BulletStorm>(owner);
        }
        if (name == "Chainsaw") {
            owner = MakeFighter(CharacterKind::Brawler, 21);
            return GiveSkill<Chainsaw>(owner);
        }
        if (name == "Laser") {
            owner = MakeFighter(CharacterKind::Sniper, 21);
            return GiveSkill<Laser>(owner);
        }
        if (name == "Ambulance") {
            owner = MakeFighter(CharacterKind::Medic, 21);
            return GiveSkill<Ambulance>(owner);
        }
        if (name == "Nuke") {
            owner = MakeFighter(CharacterKind::Cyborg, 21);
            return GiveSkill<Nuke>(owner);
        }
        owner = MakeFighter(CharacterKind::Jane, 25);
        if (name == "Mortar") {
            return GiveSkill<Mortar>(owner);
        }
        return GiveSkill<Stampede>(owner);
    }
};

// Whatever the skill, a user who dies takes it out of the world at its next update: once,
// however many frames pass before the request is handled, with its sound stopped.
TEST_P(SkillEndingTest, AUserWhoDiesMidSkillTakesItOutOfTheWorldOnce) {
    Character* owner = nullptr;
    Ability* skill = Give(GetParam(), owner);
    skill->Activate();
    Run(*skill, kFrame, 3);
    EXPECT_TRUE(skill->IsRunning());
    EXPECT_EQ(Deliver().TimesDestroyed(skill), 0);

    owner->SetHealth(0.0f);
    Run(*skill, kFrame, 3);

    EXPECT_FALSE(skill->IsRunning());
    EXPECT_TRUE(skill->IsEnding());
    EXPECT_EQ(Deliver().TimesDestroyed(skill), 1);
    for (const std::string& name : audio->played) {
        // The chainsaw's rev is one short burst, left to finish.
        if (name == Chainsaw::kSoundFile) {
            continue;
        }
        EXPECT_FALSE(audio->IsAudioPlaying(audio->LoadAudio(name.c_str()))) << name << " still plays";
    }
}

// A skill whose owner is gone (the game has ended for it) ends too.
TEST_P(SkillEndingTest, ASkillWithoutOwnerEnds) {
    Character* owner = nullptr;
    Ability* skill = Give(GetParam(), owner);
    skill->AddRef();
    skill->Activate();
    owner->SetSkill(nullptr);
    Run(*skill, kFrame);
    EXPECT_EQ(Deliver().TimesDestroyed(skill), 1);
    skill->Release();
}

INSTANTIATE_TEST_SUITE_P(EverySkill, SkillEndingTest,
                         ::testing::Values("BulletStorm", "Chainsaw", "Laser", "Ambulance", "Nuke", "Mortar",
                                           "Stampede"));

// Each skill runs for its time and then asks once to go; used again, it runs afresh.
TEST_F(SkillTest, SkillsEndWhenTheirTimeIsUpAndRunAgainWhenUsedAgain) {
    const struct {
        const char* name;
        float seconds;
    } rows[] = {{"storm", 2.5f}, {"chainsaw", 1.0f}, {"laser", 4.0f}, {"ambulance", 3.0f}};
    for (const auto& row : rows) {
        const std::string name = row.name;
        Ability* skill = nullptr;
        if (name == "storm") {
            skill = GiveSkill<BulletStorm>(MakeFighter(CharacterKind::Gunslinger));
        } else if (name == "chainsaw") {
            skill = GiveSkill<Chainsaw>(MakeFighter(CharacterKind::Brawler));
        } else if (name == "laser") {
            skill = GiveSkill<Laser>(MakeFighter(CharacterKind::Sniper));
        } else {
            skill = GiveSkill<Ambulance>(MakeFighter(CharacterKind::Medic));
        }
        skill->Activate();
        const int frames = static_cast<int>(row.seconds / 0.1f);
        Run(*skill, 0.1f, frames - 1);
        EXPECT_TRUE(skill->IsRunning()) << name;
        Run(*skill, 0.1f, 3);
        EXPECT_FALSE(skill->IsRunning()) << name;
        EXPECT_EQ(Deliver().TimesDestroyed(skill), 1) << name;

        skill->Activate();
        EXPECT_TRUE(skill->IsRunning()) << name;
        Run(*skill, 0.1f);
        EXPECT_EQ(Deliver().TimesDestroyed(skill), 0) << name;
    }
}

// The first foe an ambulance or a stampede hits slows the world to 5 % for 0.1 s of the
// slowed time (two seconds of real time); a second hit does not slow it again.
TEST_F(SkillTest, TheFirstHitOfAChargeSlowsTheWorldForATenthOfASecondOfSlowedTime) {
    auto* ambulance = GiveSkill<Ambulance>(MakeFighter(CharacterKind::Medic));
    ambulance->Activate();
    ambulance->OnHit(false);
    EXPECT_FLOAT_EQ(host.timeScale, 0.05f);
    ambulance->OnHit(false);
    EXPECT_FLOAT_EQ(ambulance->GetSlowMotionTimer(), 0.1f);
    ASSERT_NE(host.Effect("bloodEffect"), nullptr);
    EXPECT_EQ(host.Effect("bloodEffect")->GetFollowed(), ambulance);
    EXPECT_EQ(host.effectNames.size(), 1u) << "one burst of blood";

    // The world gives the ambulance its time already slowed: 1/60 s × 0.05 a frame.
    const float slowed = kFrame * 0.05f;
    Run(*ambulance, slowed, 119);
    EXPECT_FLOAT_EQ(host.timeScale, 0.05f);
    Run(*ambulance, slowed, 3);
    EXPECT_FLOAT_EQ(host.timeScale, 1.0f);
}

// A skill that ends while its slow motion runs puts the world back to full speed: when its
// time runs out, when its user dies, and when the slow motion's own time ran out on the
// frame before the end (the world had not been put back yet).
TEST_F(SkillTest, AChargeThatEndsDuringItsSlowMotionPutsTheWorldBackToFullSpeed) {
    const struct {
        const char* skill;
        bool userDies;
        float hitAt;
        float lastFrame;
    } rows[] = {{"ambulance", false, 2.999f, kFrame * 0.05f}, {"ambulance", true, 2.999f, kFrame * 0.05f},
                {"stampede", false, 2.999f, kFrame * 0.05f},  {"stampede", true, 2.999f, kFrame * 0.05f},
                {"ambulance", false, 2.875f, 0.1f},           {"stampede", false, 2.875f, 0.1f}};
    for (const auto& row : rows) {
        const std::string name = row.skill;
        Character* owner = nullptr;
        ChargingSkill* charge = nullptr;
        if (name == "ambulance") {
            owner = MakeFighter(CharacterKind::Medic);
            charge = GiveSkill<Ambulance>(owner);
        } else {
            owner = MakeFighter(CharacterKind::Jane, 25);
            charge = GiveSkill<Stampede>(owner);
        }
        charge->Activate();
        // The hit comes a moment before the charge's time is up.
        Run(*charge, row.hitAt);
        if (auto* ambulance = dynamic_cast<Ambulance*>(charge)) {
            ambulance->OnHit(false);
        } else {
            static_cast<Stampede*>(charge)->OnHit();
        }
        ASSERT_FLOAT_EQ(host.timeScale, 0.05f) << name;
        if (row.userDies) {
            owner->SetHealth(-5.0f);
        }
        Run(*charge, row.lastFrame, 2);
        EXPECT_TRUE(charge->IsEnding()) << name;
        EXPECT_FLOAT_EQ(host.timeScale, 1.0f) << name << (row.userDies ? " whose user died" : " out of time");
        host.timeScale = 1.0f;
    }
}

// The storm clears the growing flag of the weapon it started with, even when the gunslinger
// has let go of that weapon meanwhile.
TEST_F(SkillTest, TheStormUnflagsTheWeaponItStartedWith) {
    Fighter* gunslinger = MakeFighter(CharacterKind::Gunslinger);
    auto* pistol = new Weapon();
    gunslinger->SetWeapon(pistol);
    auto* storm = GiveSkill<BulletStorm>(gunslinger);
    storm->Activate();
    pistol->SetGrowingBullets(true);
    gunslinger->SetWeapon(nullptr);
    EXPECT_EQ(storm->GetFlaggedWeapon(), pistol);

    Run(*storm, 1.0f, 3);

    EXPECT_TRUE(storm->IsEnding());
    EXPECT_FALSE(pistol->GetGrowingBullets());
    EXPECT_EQ(storm->GetFlaggedWeapon(), nullptr);
    EXPECT_EQ(pistol->GetRefCount(), 1u);
    pistol->Release();
}

}  // namespace
}  // namespace SkillTesting
