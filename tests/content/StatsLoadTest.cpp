// Loads the shipped class statistics through the character's own loader, as the world loader
// does for every class character: each class, on either side and on every difficulty, starts
// alive, can move, and grows with its level.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/StatisticsFile.h"

namespace {

const std::string kStatsPath = std::string(TARNHOLM_SOURCE_DIR) + "/" + StatisticsFile::kPath;

class ClassCharacter : public Character {
public:
    explicit ClassCharacter(int kind) : kind(kind) {}
    int GetCharacterKind() const override { return kind; }

private:
    int kind;
};

TEST(StatsLoad, EveryClassStartsAliveAndMovingOnEveryDifficulty) {
    for (int kind = CharacterKind::Brawler; kind <= CharacterKind::Medic; ++kind) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            for (bool enemy : {false, true}) {
                Game::GetInstance()->SetDifficulty(difficulty);
                auto* character = new ClassCharacter(kind);
                character->SetIsEnemy(enemy);
                SCOPED_TRACE(character->GetClassName() + (enemy ? " enemy" : " ally") + " on difficulty " +
                             std::to_string(difficulty));
                EXPECT_TRUE(character->LoadStats(kStatsPath));
                EXPECT_GT(character->GetMaxHealth(), 0.0f);
                EXPECT_EQ(character->GetHealth(), character->GetMaxHealth());
                EXPECT_GT(character->GetStat(StatIndex::Speed), 0.0f);

                const float levelOneHealth = character->GetMaxHealth();
                character->SetLevel(Character::kMaxLevel);
                EXPECT_TRUE(character->LoadStats(kStatsPath));
                EXPECT_GT(character->GetMaxHealth(), levelOneHealth);
                character->Release();
            }
        }
    }
    Game::DeleteInstance();
}

}  // namespace
