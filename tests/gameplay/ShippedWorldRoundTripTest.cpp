/*
 * Starts a new game on the world.xml from the source tree, saves it, and checks that no spawn row
 * or attribute was lost or altered. It then loads that save, saves again under another name and
 * expects the same text byte for byte. The first comparison works on parsed rows, since the save
 * may order kinds differently and add attributes; the second can be strict because both texts come
 * from the same writer.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/SaveFiles.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

using Attributes = std::map<std::string, std::string>;

// The Spawn rows of a world file, grouped by their SpawnType, in file order.
std::map<std::string, std::vector<Attributes>> SpawnRowsByType(const std::string& text) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
    std::map<std::string, std::vector<Attributes>> rows;
    const tinyxml2::XMLElement* spawns = document.RootElement()->FirstChildElement("Spawns");
    for (const tinyxml2::XMLElement* spawn = spawns->FirstChildElement(); spawn != nullptr;
         spawn = spawn->NextSiblingElement()) {
        Attributes attributes;
        for (const tinyxml2::XMLAttribute* a = spawn->FirstAttribute(); a != nullptr; a = a->Next()) {
            // Values stay as text, so a number written in another form counts as a change, while
            // the order of attributes in a row does not matter.
            attributes[a->Name()] = a->Value();
        }
        rows[attributes["SpawnType"]].push_back(attributes);
    }
    return rows;
}

class ShippedWorldRoundTripTest : public GameplayFixture {};

TEST_F(ShippedWorldRoundTripTest, ASaveOfTheShippedWorldKeepsEveryRowWithEveryAttributeAndLoadsBackTheSame) {
    const auto shipped = KRN::Platform::ReadWholeFile(std::string(TARNHOLM_SOURCE_DIR) + "/world.xml");
    ASSERT_TRUE(shipped.has_value());
    WriteFile("world.xml", *shipped);
    game->SetClassName("Gunslinger");
    game->SetIsLoadingSave(false);
    State()->SetNewGame(true);
    game->ChangeState(State());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);

    const std::string first = SaveFiles::Folder() + "First.xml";
    ASSERT_TRUE(State()->SaveGame("First"));
    const auto firstText = KRN::Platform::ReadWholeFile(first);
    ASSERT_TRUE(firstText.has_value());

    // Every row of the shipped file is in the save, in order within its kind, with every
    // attribute it had and the same value.
    const auto before = SpawnRowsByType(*shipped);
    const auto after = SpawnRowsByType(*firstText);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [type, rows] : before) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(after.count(type));
        const std::vector<Attributes>& saved = after.at(type);
        // A new game adds its starting weapon after the world's own.
        ASSERT_EQ(saved.size(), rows.size() + (type == "Weapon" ? 1 : 0));
        // The loop covers the shipped rows alone, so the added weapon at the end of its group is
        // not compared. Attributes that exist just in the save are accepted too.
        for (size_t i = 0; i < rows.size(); ++i) {
            for (const auto& [name, value] : rows[i]) {
                ASSERT_TRUE(saved[i].count(name)) << type << " row " << i << " lost " << name;
                EXPECT_EQ(saved[i].at(name), value) << type << " row " << i << " attribute " << name;
            }
        }
    }

    // Loaded and saved again, nothing changes.
    game->ChangeState(MainMenuState::GetInstance());
    game->SetSaveFileName("First");
    game->SetIsLoadingSave(true);
    // With this left true, the game would count as new and could add a second starting weapon, and
    // the two saves would differ.
    State()->SetNewGame(false);
    game->ChangeState(State());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    const std::string second = SaveFiles::Folder() + "Second.xml";
    ASSERT_TRUE(State()->SaveGame("Second"));
    const auto secondText = KRN::Platform::ReadWholeFile(second);
    ASSERT_TRUE(secondText.has_value());
    if (*secondText != *firstText) {
        // Name the first line that differs.
        size_t start = 0;
        while (start < firstText->size() && start < secondText->size() &&
               (*firstText)[start] == (*secondText)[start]) {
            ++start;
        }
        // Steps back from the first difference to the start of its line. For "<a>\n<b x=1>"
        // against "<a>\n<b x=2>" the scan stops at 9, rfind finds the line break at 3, and the
        // line starts at 4. Without an earlier line break the start is 0.
        start = firstText->rfind('\n', start);
        start = start == std::string::npos ? 0 : start + 1;
        // On a last line without a line break, find returns npos and substr simply stops at the
        // end of the text.
        ADD_FAILURE() << "the second save differs from the first at\n"
                      << firstText->substr(start, firstText->find('\n', start) - start) << "\nwhich became\n"
                      << secondText->substr(start, secondText->find('\n', start) - start);
    }
}

}  // namespace
