// Checks resources/xml/CharacterStats.xml: the declaration first, the Brawler section first by
// position, the other classes by name, one entry per statistic; and, through the character's
// own loader with its side and difficulty scaling, that every class stays playable on every
// setting and keeps the role its design gives it.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <array>
#include <map>
#include <string>

#include "app/Game.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"

namespace {

// Two kinds of check share one fixture: some tests walk the XML tree to verify its shape, the
// others read finished numbers from a real character so that the scaling is tested along with the
// file. Every scaled number comes from a new character: the difficulty goes into the shared Game
// object, side and level into the character, and only then is the file loaded. The tests that use
// Game delete it at their end, so that their last difficulty does not carry over into another
// test. The fixture parses the document afresh for each test and stops that test if parsing fails.
const std::string kStatsPath = std::string(TARNHOLM_SOURCE_DIR) + "/resources/xml/CharacterStats.xml";
// These strings serve both as section names in the file and as keys in KindOf, so a new class has
// to be added in both places.
constexpr std::array<const char*, 5> kClasses = {"Brawler", "Cyborg", "Gunslinger", "Sniper", "Medic"};
// The values are the Type numbers in the file and also the indices handed to GetStat, so their
// order is fixed. StatCount is 6, one past the last valid type.
enum Stat { Health = 0, Accuracy, Strength, Dexterity, Defense, Speed, StatCount };

// A character of one of the five classes, loaded through the game's statistics loader with
// the side, level and difficulty scaling it applies.
class ClassCharacter : public Character {
public:
    explicit ClassCharacter(int kind) : kind(kind) {}
    int GetCharacterKind() const override { return kind; }

private:
    int kind;
};

int KindOf(const std::string& name) {
    const std::map<std::string, int> kinds = {{"Brawler", CharacterKind::Brawler},
                                              {"Cyborg", CharacterKind::Cyborg},
                                              {"Gunslinger", CharacterKind::Gunslinger},
                                              {"Sniper", CharacterKind::Sniper},
                                              {"Medic", CharacterKind::Medic}};
    // A name that is not in the table throws, which fails the test instead of quietly testing some
    // other class.
    return kinds.at(name);
}

// The statistic as the game computes it for a character of that class, side and level.
float ScaledStat(const std::string& name, int type, int level, bool enemy, int difficulty) {
    // Difficulty, side and level all have to be set before LoadStats, because the loaded
    // statistics depend on them.
    Game::GetInstance()->SetDifficulty(difficulty);
    auto* character = new ClassCharacter(KindOf(name));
    character->SetIsEnemy(enemy);
    character->SetLevel(level);
    // An EXPECT, since gtest's ASSERT macros work only in functions returning void. After a failed
    // load the function still reads a value and releases the character.
    EXPECT_TRUE(character->LoadStats(kStatsPath));
    const float value = character->GetStat(type);
    // The value has been copied out by now; the character must not be touched after this call.
    character->Release();
    return value;
}

class StatsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(document.LoadFile(kStatsPath.c_str()), tinyxml2::XML_SUCCESS) << kStatsPath;
    }

    // Takes the second top-level node, whatever it is. A comment between the declaration and the
    // root would be that node, and the result would be null.
    const tinyxml2::XMLElement* Root() const {
        const tinyxml2::XMLNode* first = document.FirstChild();
        return first && first->NextSibling() ? first->NextSibling()->ToElement() : nullptr;
    }

    // The section as the loader finds it: the Brawler by position, the others by name
    // among the siblings after the first child.
    const tinyxml2::XMLElement* FindSection(const std::string& name) const {
        const tinyxml2::XMLElement* root = Root();
        if (!root || !root->FirstChild()) {
            return nullptr;
        }
        // If the first child is a comment or text this is null, and then no class at all is found.
        const tinyxml2::XMLElement* first = root->FirstChild()->ToElement();
        if (name == "Brawler") {
            // Returned without a look at its name; DeclarationThenRootWithTheBrawlerFirst is what
            // checks that it really is the Brawler.
            return first;
        }
        // The search begins after the first element, so another class standing in first place
        // would not be found by its name.
        return first ? first->NextSiblingElement(name.c_str()) : nullptr;
    }

    tinyxml2::XMLDocument document;
};

TEST_F(StatsFile, DeclarationThenRootWithTheBrawlerFirst) {
    const tinyxml2::XMLNode* first = document.FirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->ToDeclaration(), nullptr) << "the loader takes the second top-level node as the root";
    const tinyxml2::XMLElement* root = Root();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->FirstChild(), nullptr);
    ASSERT_NE(root->FirstChild()->ToElement(), nullptr) << "nothing but the Brawler may come first";
    EXPECT_STREQ(root->FirstChild()->ToElement()->Name(), "Brawler");
}

TEST_F(StatsFile, EveryClassHasEachStatisticExactlyOnce) {
    for (const char* name : kClasses) {
        const tinyxml2::XMLElement* section = FindSection(name);
        ASSERT_NE(section, nullptr) << name;
        std::map<int, int> seen;
        // This walks all nodes, not just elements, so even a comment inside a section fails the
        // test.
        for (const tinyxml2::XMLNode* node = section->FirstChild(); node; node = node->NextSibling()) {
            const tinyxml2::XMLElement* stat = node->ToElement();
            ASSERT_NE(stat, nullptr) << name << ": only statistic elements belong in a section";
            // If Type is missing, -1 stays and is counted as a key of its own, which the size
            // check below also reports.
            int type = -1;
            double value = 0;
            EXPECT_EQ(stat->QueryIntAttribute("Type", &type), tinyxml2::XML_SUCCESS) << name;
            // The two numbers are never compared with anything; the queries only show that both
            // attributes exist and parse as numbers.
            EXPECT_EQ(stat->QueryDoubleAttribute("Increace", &value), tinyxml2::XML_SUCCESS) << name;
            EXPECT_EQ(stat->QueryDoubleAttribute("base", &value), tinyxml2::XML_SUCCESS) << name;
            ++seen[type];
        }
        // Reading seen[type] inserts a zero for a missing type, so after this loop the map has at
        // least six keys. More than six means a foreign type: 0 to 5 and a 7 make seven keys.
        for (int type = 0; type < StatCount; ++type) {
            EXPECT_EQ(seen[type], 1) << name << " statistic " << type;
        }
        EXPECT_EQ(seen.size(), size_t(StatCount)) << name << " has a statistic type outside 0 … 5";
    }
}

TEST_F(StatsFile, EveryClassIsPlayableOnEverySideAndDifficulty) {
    for (const char* name : kClasses) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            for (bool enemy : {false, true}) {
                SCOPED_TRACE(std::string(name) + (enemy ? " enemy" : " ally") + " difficulty " +
                             std::to_string(difficulty));
                // Five classes, three difficulties, two sides and four levels make 120 cases. Each
                // reads seven values, and each value loads the file again with a new character.
                for (int level : {1, 5, 6, 25}) {
                    EXPECT_GE(ScaledStat(name, Health, level, enemy, difficulty), 50.0f) << "level " << level;
                    EXPECT_GT(ScaledStat(name, Speed, level, enemy, difficulty), 150.0f) << "level " << level;
                    for (int type : {Accuracy, Strength, Dexterity, Defense}) {
                        EXPECT_GE(ScaledStat(name, type, level, enemy, difficulty), 0.0f)
                            << "level " << level << " statistic " << type;
                    }
                    // Above 100 dexterity the cooldown's dexterity term turns negative.
                    EXPECT_LE(ScaledStat(name, Dexterity, level, enemy, difficulty), 100.0f)
                        << "level " << level;
                }
            }
        }
    }
    Game::DeleteInstance();
}

TEST_F(StatsFile, ClassesKeepTheirRoles) {
    // Side and difficulty are held at ally and 1, so that two compared values differ only by
    // class.
    auto at = [&](const char* name, int type, int level) { return ScaledStat(name, type, level, false, 1); };
    for (int level : {1, 10, 25}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(at("Gunslinger", Speed, level), at("Sniper", Speed, level));
        EXPECT_GT(at("Gunslinger", Dexterity, level), at("Sniper", Dexterity, level));
        EXPECT_GT(at("Sniper", Accuracy, level), at("Gunslinger", Accuracy, level));
        for (const char* other : {"Gunslinger", "Sniper", "Medic", "Cyborg"}) {
            // The Brawler must be strictly strongest, while another class may equal its health.
            EXPECT_GT(at("Brawler", Strength, level), at(other, Strength, level)) << other;
            EXPECT_GE(at("Brawler", Health, level), at(other, Health, level)) << other;
        }
        for (const char* other : {"Gunslinger", "Sniper", "Medic", "Brawler"}) {
            EXPECT_GT(at("Cyborg", Defense, level), at(other, Defense, level)) << other;
        }
        EXPECT_GT(at("Medic", Health, level), at("Gunslinger", Health, level));
    }
    Game::DeleteInstance();
}

}  // namespace
