/*
 * Checks how a character gains levels: the experience it needs, what one update does once that is
 * exceeded, the top level, and the healing and glow that come with a level. Each case builds a
 * fresh character, sets its level and experience or health directly, and then drives it through
 * Update or LevelUp. Difficulty is not part of the character: it is set on the one Game instance
 * and has to be in place before LevelUp runs.
 */
#include "CharacterTestSupport.h"
#include "app/Game.h"

namespace CharacterTesting {
namespace {

class LevellingTest : public CharacterTest {};

// The figures follow 4 + 9.5 × (level − 1) with the fraction dropped: level 2 gives 13.5 and so
// 13, level 10 gives 89.5 and so 89.
TEST_F(LevellingTest, ExperienceNeededGrowsByNineAndAHalfPerLevel) {
    const struct {
        int level;
        int needed;
    } cases[] = {{1, 4}, {2, 13}, {3, 23}, {10, 89}, {24, 222}};
    for (const auto& c : cases) {
        Character* character = Make();
        character->SetLevel(c.level);
        EXPECT_EQ(character->ExperienceToNextLevel(), c.needed) << "level " << c.level;
    }
}

TEST_F(LevellingTest, PassingTheThresholdLevelsUpOnceAndKeepsHalfTheRest) {
    const struct {
        int level;
        int experience;
        int levelAfter;
        int experienceAfter;
    } cases[] = {
        {1, 4, 1, 4},                          // reaching the threshold is not passing it
        {1, 5, 2, 0},                          // (5 − 4) / 2
        {1, 30, 2, 13},                        // (30 − 4) / 2
        {1, 1000, 2, 498},                     // one level per frame, whatever the experience
        {24, 223, 25, 0},  {25, 5000, 25, 0},  // nothing is kept at the top level
    };
    for (const auto& c : cases) {
        Character* character = Make();
        character->SetLevel(c.level);
        character->SetExperience(c.experience);
        // One update carries out at most one level-up: from 1000 the 498 that remain are far above
        // the 13 that level 2 needs, yet the level stays 2 for this frame.
        character->Update(0.016f);
        EXPECT_EQ(character->GetLevel(), c.levelAfter) << c.level << "/" << c.experience;
        EXPECT_EQ(character->GetExperience(), c.experienceAfter) << c.level << "/" << c.experience;
    }
}

TEST_F(LevellingTest, AtTheTopLevelExperienceNeverAccumulates) {
    Character* character = Make();
    character->SetLevel(Character::kMaxLevel);
    character->SetExperience(500);
    EXPECT_EQ(character->GetExperience(), 0);
    for (int frame = 0; frame < 5; ++frame) {
        character->Update(0.016f);
    }
    EXPECT_EQ(character->GetLevel(), Character::kMaxLevel);
}

TEST_F(LevellingTest, LevelUpHealsByDifficultyWithinTheOldMaximumThenRaisesIt) {
    // Health 100 + 10 per level: at level 2 the maximum is 120.
    const struct {
        int difficulty;
        float healthBefore;
        float healthAfter;
    } cases[] = {
        {0, 50.0f, 68.0f},    // 15 % of 120
        {1, 50.0f, 80.0f},    // 25 %
        {2, 50.0f, 92.0f},    // 35 %
        {2, 105.0f, 110.0f},  // capped by the old maximum of 110
    };
    for (const auto& c : cases) {
        Game::GetInstance()->SetDifficulty(c.difficulty);
        Character* character = Make();
        // 10 per level on a base of 100 gives 110 at level 1, the old maximum set below. The heal
        // is a share of the new 120 but stops at the old maximum: on difficulty 2 it is 42, so 105
        // would reach 147 and ends at 110.
        character->SetStatEntry(StatIndex::Health, 10.0f, 100.0f);
        character->SetMaxHealth(110.0f);
        character->SetHealth(c.healthBefore);
        character->LevelUp();
        EXPECT_EQ(character->GetLevel(), 2);
        EXPECT_FLOAT_EQ(character->GetHealth(), c.healthAfter) << "difficulty " << c.difficulty;
        EXPECT_FLOAT_EQ(character->GetMaxHealth(), 120.0f);
    }
}

TEST_F(LevellingTest, LevelUpShowsItsGlowOnTheCharacter) {
    Character* character = Make();
    character->LevelUp();
    ASSERT_EQ(host.effectNames, std::vector<std::string>{"levelUp"});
    EXPECT_EQ(host.effectOwners[0], character);
    EXPECT_FLOAT_EQ(host.effects[0]->GetLife(), 0.25f);
    EXPECT_TRUE(host.effects[0]->IsFireAndForget());
}

}  // namespace
}  // namespace CharacterTesting
