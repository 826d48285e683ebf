// Checks resources/xml/CharacterStats.xml the way the character statistics loader reads it:
// the declaration first, the Brawler section first by position, the other classes by name,
// and one entry per statistic. The balance checks apply the side and difficulty scaling
// the loader applies, so every class stays playable on every setting.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <array>
#include <map>
#include <string>

namespace {

const std::string kStatsPath = std::string(TARNHOLM_SOURCE_DIR) + "/resources/xml/CharacterStats.xml";
constexpr std::array<const char*, 5> kClasses = {"Brawler", "Cyborg", "Gunslinger", "Sniper", "Medic"};
enum Stat { Health = 0, Accuracy, Strength, Dexterity, Defense, Speed, StatCount };

struct Entry {
    double increase = 0;
    double base = 0;
};
using Section = std::map<int, Entry>;

// The single-precision factors the loader multiplies with, by side and difficulty.
double SideFactor(bool enemy, int difficulty) {
    if (!enemy) {
        return difficulty == 2 ? double(1.15f) : double(1.25f);
    }
    const float factors[] = {0.55f, 0.7f, 0.9f};
    return double(factors[difficulty]);
}

double ScaledStat(const Section& section, int type, int level, bool enemy, int difficulty) {
    const auto found = section.find(type);
    if (found == section.end()) {
        return 0;
    }
    Entry e = found->second;
    if (type != Speed) {
        const double f = SideFactor(enemy, difficulty);
        e.increase *= f;
        e.base *= f;
        if (enemy && level <= 5 && type != Health) {
            e.increase *= double(0.7f);
            e.base *= double(0.7f);
        }
    }
    return level * e.increase + e.base;
}

class StatsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(document.LoadFile(kStatsPath.c_str()), tinyxml2::XML_SUCCESS) << kStatsPath;
    }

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
        const tinyxml2::XMLElement* first = root->FirstChild()->ToElement();
        if (name == "Brawler") {
            return first;
        }
        return first ? first->NextSiblingElement(name.c_str()) : nullptr;
    }

    Section ReadSection(const std::string& name) const {
        Section section;
        const tinyxml2::XMLElement* element = FindSection(name);
        for (const tinyxml2::XMLElement* stat = element ? element->FirstChildElement() : nullptr; stat;
             stat = stat->NextSiblingElement()) {
            section[stat->IntAttribute("Type", -1)] = {stat->DoubleAttribute("Increace"),
                                                       stat->DoubleAttribute("base")};
        }
        return section;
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
        for (const tinyxml2::XMLNode* node = section->FirstChild(); node; node = node->NextSibling()) {
            const tinyxml2::XMLElement* stat = node->ToElement();
            ASSERT_NE(stat, nullptr) << name << ": only statistic elements belong in a section";
            int type = -1;
            double value = 0;
            EXPECT_EQ(stat->QueryIntAttribute("Type", &type), tinyxml2::XML_SUCCESS) << name;
            EXPECT_EQ(stat->QueryDoubleAttribute("Increace", &value), tinyxml2::XML_SUCCESS) << name;
            EXPECT_EQ(stat->QueryDoubleAttribute("base", &value), tinyxml2::XML_SUCCESS) << name;
            ++seen[type];
        }
        for (int type = 0; type < StatCount; ++type) {
            EXPECT_EQ(seen[type], 1) << name << " statistic " << type;
        }
        EXPECT_EQ(seen.size(), size_t(StatCount)) << name << " has a statistic type outside 0 … 5";
    }
}

TEST_F(StatsFile, EveryClassIsPlayableOnEverySideAndDifficulty) {
    for (const char* name : kClasses) {
        const Section section = ReadSection(name);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            for (bool enemy : {false, true}) {
                SCOPED_TRACE(std::string(name) + (enemy ? " enemy" : " ally") + " difficulty " +
                             std::to_string(difficulty));
                for (int level : {1, 5, 6, 25}) {
                    EXPECT_GE(ScaledStat(section, Health, level, enemy, difficulty), 50.0)
                        << "level " << level;
                    EXPECT_GT(ScaledStat(section, Speed, level, enemy, difficulty), 150.0)
                        << "level " << level;
                    for (int type : {Accuracy, Strength, Dexterity, Defense}) {
                        EXPECT_GE(ScaledStat(section, type, level, enemy, difficulty), 0.0)
                            << "level " << level << " statistic " << type;
                    }
                    // Above 100 dexterity the cooldown's dexterity term turns negative.
                    EXPECT_LE(ScaledStat(section, Dexterity, level, enemy, difficulty), 100.0)
                        << "level " << level;
                }
                EXPECT_GT(ScaledStat(section, Health, 25, enemy, difficulty),
                          ScaledStat(section, Health, 1, enemy, difficulty));
            }
        }
    }
}

TEST_F(StatsFile, ClassesKeepTheirRoles) {
    std::map<std::string, Section> s;
    for (const char* name : kClasses) {
        s[name] = ReadSection(name);
    }
    auto at = [&](const char* name, int type, int level) {
        return ScaledStat(s[name], type, level, false, 1);
    };
    for (int level : {1, 10, 25}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GT(at("Gunslinger", Speed, level), at("Sniper", Speed, level));
        EXPECT_GT(at("Gunslinger", Dexterity, level), at("Sniper", Dexterity, level));
        EXPECT_GT(at("Sniper", Accuracy, level), at("Gunslinger", Accuracy, level));
        for (const char* other : {"Gunslinger", "Sniper", "Medic", "Cyborg"}) {
            EXPECT_GT(at("Brawler", Strength, level), at(other, Strength, level)) << other;
            EXPECT_GE(at("Brawler", Health, level), at(other, Health, level)) << other;
        }
        for (const char* other : {"Gunslinger", "Sniper", "Medic", "Brawler"}) {
            EXPECT_GT(at("Cyborg", Defense, level), at(other, Defense, level)) << other;
        }
        EXPECT_GT(at("Medic", Health, level), at("Gunslinger", Health, level));
    }
}

}  // namespace
