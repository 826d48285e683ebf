// Each skill's numbers at the levels where its tiers change: the tier it takes, how long it
// runs, the damage it carries and how it looks and sounds.
#include <cmath>
#include <functional>
#include <string>

#include "SkillTestSupport.h"
#include "content/AnimationSystem.h"
#include "entities/Ambulance.h"
#include "entities/BulletStorm.h"
#include "entities/Chainsaw.h"
#include "entities/CharacterKind.h"
#include "entities/Laser.h"
#include "entities/Mortar.h"
#include "entities/Nuke.h"
#include "entities/Stampede.h"
#include "gameplay/World.h"

namespace SkillTesting {
namespace {

// Differs from MakeFighter's default of 10. The damage column is worked out from this value, so
// changing it means recomputing those numbers.
constexpr float kStat = 40.0f;

// One row: a skill and its owner's level go in, and the remaining fields are what must be seen
// right after Activate. An empty look skips the animation check, whereas an empty trail or sound
// asserts that none was made or played.
struct TierCase {
    const char* skill;
    int level;
    int tier;
    float seconds;
    float damage;
    // The animation it plays ("" for the skills drawn otherwise), its tint, its trail and
    // the sound file it starts ("" for none).
    std::string look;
    KRN::Color tint;
    std::string trail;
    std::string sound;
};

const KRN::Color kWhite = KRN::Colors::White;
const KRN::Color kMagenta(255, 0, 255);
const KRN::Color kGreen(0, 255, 0);
const KRN::Color kLime(153, 255, 51);

// Strength or accuracy 40 everywhere.
const TierCase kCases[] = {
    {"BulletStorm", 1, 1, 2.5f, 0.0f, "", kWhite, "", ""},
    {"BulletStorm", 10, 1, 2.5f, 0.0f, "", kWhite, "", ""},
    {"BulletStorm", 11, 2, 2.5f, 0.0f, "", kWhite, "", BulletStorm::kSoundFile},
    {"BulletStorm", 21, 3, 2.5f, 0.0f, "", kWhite, "", BulletStorm::kSoundFile},
    // (40 × 1.25 + 45) / 4 per probe.
    {"Chainsaw", 1, 1, 1.0f, 23.75f, "", kWhite, "", Chainsaw::kSoundFile},
    {"Chainsaw", 11, 2, 1.0f, 23.75f, "", kWhite, "", Chainsaw::kSoundFile},
    {"Chainsaw", 21, 3, 1.0f, 23.75f, "", kWhite, "", Chainsaw::kSoundFile},
    // 40 × 0.075 per probe.
    {"Laser", 1, 1, 4.0f, 3.0f, "Laser", kWhite, "", Laser::kBeamSoundFile},
    {"Laser", 10, 1, 4.0f, 3.0f, "Laser", kWhite, "", Laser::kBeamSoundFile},
    {"Laser", 11, 2, 4.0f, 3.0f, "Laser", kGreen, "", Laser::kBeamSoundFile},
    {"Laser", 20, 2, 4.0f, 3.0f, "Laser", kGreen, "", Laser::kBeamSoundFile},
    {"Laser", 21, 3, 4.0f, 3.0f, "BigBlast", kMagenta, "", Laser::kBlastSoundFile},
    // 40 + 55.
    {"Ambulance", 1, 1, 3.0f, 95.0f, "Hit_Run", kWhite, "", Ambulance::kSoundFile},
    {"Ambulance", 10, 1, 3.0f, 95.0f, "Hit_Run", kWhite, "", Ambulance::kSoundFile},
    {"Ambulance", 11, 2, 3.0f, 95.0f, "Driveby", kWhite, "medical_driveby", Ambulance::kSoundFile},
    {"Ambulance", 21, 3, 3.0f, 95.0f, "PhoenixDown", kWhite, "pheonix_Down", Ambulance::kSoundFile},
    // (40 + 50) × 1.75 for the direct hit; the sound is the explosion's.
    {"Nuke", 1, 1, 6.5f, 157.5f, "MiniNuke", kWhite, "fire", ""},
    {"Nuke", 11, 2, 6.5f, 157.5f, "MiniNuke", kLime, "fire", ""},
    {"Nuke", 21, 3, 6.5f, 157.5f, "Boom", kWhite, "fire", ""},
    // Jane's skills have one tier.
    {"Mortar", 25, 1, 6.5f, 255.0f, "MortarShot", kWhite, "", ""},
    {"Stampede", 25, 1, 3.0f, 75.0f, "Radicorn", kWhite, "radicorn_mane", "Stampede.wav"},
};

// Picks the class that gets the skill. A name that matches nothing above falls through to Jane,
// which serves Mortar and Stampede.
int OwnerKind(const std::string& skill) {
    if (skill == "BulletStorm") {
        return CharacterKind::Gunslinger;
    }
    if (skill == "Chainsaw") {
        return CharacterKind::Brawler;
    }
    if (skill == "Laser") {
        return CharacterKind::Sniper;
    }
    if (skill == "Ambulance") {
        return CharacterKind::Medic;
    }
    if (skill == "Nuke") {
        return CharacterKind::Cyborg;
    }
    return CharacterKind::Jane;
}

class SkillTiersTest : public SkillTest, public ::testing::WithParamInterface<TierCase> {
protected:
    // Turns a row's name into a type, since GiveSkill needs one at compile time. GiveSkill gives
    // up its own reference, so the returned pointer is good only while the owner keeps the skill.
    // A name not matched above yields a Stampede.
    Ability* Give(const std::string& name, Character* owner) {
        if (name == "BulletStorm") {
            return GiveSkill<BulletStorm>(owner);
        }
        if (name == "Chainsaw") {
            return GiveSkill<Chainsaw>(owner);
        }
        if (name == "Laser") {
            return GiveSkill<Laser>(owner);
        }
        if (name == "Ambulance") {
            return GiveSkill<Ambulance>(owner);
        }
        if (name == "Nuke") {
            return GiveSkill<Nuke>(owner);
        }
        if (name == "Mortar") {
            return GiveSkill<Mortar>(owner);
        }
        return GiveSkill<Stampede>(owner);
    }
};

// Laser and Nuke each have their own colour getter; the other skills report white, so that one
// comparison fits every row.
KRN::Color Tint(const Ability& skill) {
    if (const auto* laser = dynamic_cast<const Laser*>(&skill)) {
        return laser->GetBeamColor();
    }
    if (const auto* nuke = dynamic_cast<const Nuke*>(&skill)) {
        return nuke->GetBlastColor();
    }
    return KRN::Colors::White;
}

// Activate is the only step measured: tier, time, damage and look are read before any update can
// change them. For the laser at level 21 with 40 in each statistic, that means tier 3, 4 seconds,
// 40 × 0.075 = 3 damage, the BigBlast animation, a magenta beam and the blast sound.
TEST_P(SkillTiersTest, TakesItsTierDurationDamageAndLookFromTheOwnersLevel) {
    const TierCase& row = GetParam();
    Fighter* owner = MakeFighter(OwnerKind(row.skill), row.level, kStat);
    Ability* skill = Give(row.skill, owner);
    // Drops sounds recorded before this point, so the list holds those of Activate alone.
    audio->played.clear();
    // Counted after Give, so that only effects made by Activate show up as a difference.
    const size_t effectsBefore = host.effectNames.size();

    skill->Activate();

    EXPECT_EQ(skill->GetLevel(), row.tier);
    EXPECT_FLOAT_EQ(skill->GetTimeLeft(), row.seconds);
    EXPECT_FLOAT_EQ(skill->GetDamage(), row.damage);
    EXPECT_TRUE(skill->IsRunning());
    if (!row.look.empty()) {
        EXPECT_EQ(skill->GetOwnAnimation().GetAnimationName(), row.look);
        EXPECT_EQ(skill->GetOwnAnimation().GetCurrentFrame(), 0);
    }
    EXPECT_EQ(Tint(*skill), row.tint);
    if (row.trail.empty()) {
        EXPECT_EQ(host.effectNames.size(), effectsBefore) << "no effect made";
    } else if (row.trail != "fire") {
        // Stops here on a mismatch, so back() is known to be the effect Activate just made.
        ASSERT_EQ(host.effectNames.size(), effectsBefore + 1);
        EXPECT_EQ(host.effectNames.back(), row.trail);
    } else {
        // The nuke made its fire trail with itself and lights it now.
        ASSERT_NE(host.Effect("fire"), nullptr);
        EXPECT_TRUE(host.Effect("fire")->IsRunning());
    }
    if (row.sound.empty()) {
        EXPECT_TRUE(audio->played.empty());
    } else {
        ASSERT_EQ(audio->played.size(), 1u);
        EXPECT_EQ(audio->played[0], row.sound);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySkill, SkillTiersTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TierCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. Skill plus level, as in LaserAtLevel21, meets both as
                             // long as no two rows share the pair.
                             return std::string(info.param.skill) + "AtLevel" +
                                    std::to_string(info.param.level);
                         });

// The tier written by the owner's last level-up stays while the level is 10 or less (the
// console may set a level without one); above it the level decides.
TEST_F(SkillTest, BelowTheSecondTierTheSkillKeepsTheTierItsLastLevelUpWrote) {
    Fighter* sniper = MakeFighter(CharacterKind::Sniper, 5, kStat);
    auto* laser = GiveSkill<Laser>(sniper);
    // Level 5 alone would not lead to tier 3, so finding it after Activate shows that the written
    // tier was kept.
    laser->SetLevel(3);
    laser->Activate();
    EXPECT_EQ(laser->GetLevel(), 3);
    EXPECT_EQ(laser->GetOwnAnimation().GetAnimationName(), Laser::kBlastAnimation);

    // Level 12 is above 10, so the next Activate must replace the written 3 with 2.
    sniper->SetLevel(12);
    laser->Activate();
    EXPECT_EQ(laser->GetLevel(), 2);
}

// The ambulance is never activated here, so its tier comes from LevelUp. The level reached counts,
// not the one left: 9 becomes 10 and stays in tier 1, 10 becomes 11 and gives 2, 20 becomes 21 and
// gives 3.
TEST_F(SkillTest, LevellingUpWritesTheTierOfTheNewLevel) {
    const struct {
        int from;
        int tier;
    } rows[] = {{1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {24, 3}};
    for (const auto& row : rows) {
        Fighter* medic = MakeFighter(CharacterKind::Medic, row.from, kStat);
        auto* ambulance = GiveSkill<Ambulance>(medic);
        medic->LevelUp();
        EXPECT_EQ(ambulance->GetLevel(), row.tier) << "from level " << row.from;
    }
}

// The laser shakes the view harder at each tier.
TEST_F(SkillTest, TheLaserShakesTheViewByTier) {
    const struct {
        int level;
        int shake;
    } rows[] = {{1, 5}, {11, 10}, {21, 15}};
    // The rows share the one World and its camera, so each Activate must overwrite the last shake.
    // The time reads 3.5 in the second row too; added up, it would be 7.
    for (const auto& row : rows) {
        Fighter* sniper = MakeFighter(CharacterKind::Sniper, row.level, kStat);
        GiveSkill<Laser>(sniper)->Activate();
        EXPECT_EQ(World::GetInstance()->GetCamera().GetShakeMagnitude(), row.shake) << "level " << row.level;
        EXPECT_FLOAT_EQ(World::GetInstance()->GetCamera().GetShakeTime(), 3.5f);
    }
}

}  // namespace
}  // namespace SkillTesting
