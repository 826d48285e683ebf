/*
 * Checks the statistics table of the pause menu and the skill tooltips of the HUD. The first test
 * calls StatsBlock directly on a character with chosen numbers and compares the whole text. The
 * others run the real frame loop: OpenStats pauses and clicks the menu item, the test moves the
 * pointer or presses something, and DrawFrame records one clean frame to inspect. Expected screen
 * text comes from the same getters the game offers, stripped of spaces by Glyphs, so those tests
 * check what is shown and where rather than the wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "actors/Player.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/KeyCodes.h"
#include "menus/OptionsState.h"

namespace {

using ScreensTest::ScreensFixture;
using Kind = TestSupport::RecordingGraphicsManager::Kind;

// A character whose statistics and class the test sets.
class SetCharacter : public Character {
public:
    SetCharacter(int kind, std::array<float, 6> values) : kind(kind), values(values) {}
    // The index must be 0 to 5. Going by the expected texts below, 0 to 4 are maximum health,
    // accuracy, strength, dexterity and defense.
    float GetStat(int index) const override { return values[static_cast<size_t>(index)]; }
    int GetCharacterKind() const override { return kind; }

private:
    // Private, so the object cannot live on the stack or be deleted by a test; it goes through
    // Release.
    ~SetCharacter() override = default;
    int kind;
    std::array<float, 6> values;
};

// What the glyphs of `text` read (the fonts draw no spaces or line breaks).
std::string Glyphs(const std::string& text) {
    std::string glyphs;
    for (char c : text) {
        // For example "Level: 7" followed by a line break and "Health: 37/120" becomes
        // "Level:7Health:37/120", as the glyphs read when they are joined.
        if (c != ' ' && c != '\n') {
            glyphs += c;
        }
    }
    return glyphs;
}

class StatsScreenTest : public ScreensFixture {
protected:
    // Pauses and chooses "Stats" with the mouse.
    void OpenStats() {
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        ASSERT_TRUE(State()->GetPaused());
        // The point lies on the "Stats" item of the pause menu; the assertion after it fails if
        // the layout moves the item.
        Click(350, 430);
        ASSERT_TRUE(State()->GetStatsOpen());
        // Rests the pointer where no icon is, because hovering one replaces the table with that
        // character's passives.
        MoveMouse(700, 300);
    }
    bool DrewRectangle(const KRN::Rectangle& rectangle) const {
        for (const auto& call : graphics->CallsOf(Kind::Rectangle)) {
            // All four numbers must match exactly; a box that is moved or resized by a pixel
            // counts as not drawn.
            if (call.section == rectangle) {
                return true;
            }
        }
        return false;
    }
};

TEST(StatsBlockTest, AColumnSaysClassLevelHealthStatisticsWeaponAndForThePlayerReputation) {
    // The driven character's text differs in two places: the heading is "Weapon Info:" instead of
    // "Weapon:", and a reputation line ends it. A kind without a class gives an empty first line,
    // without even the colon.
    const struct {
        const char* what;
        int kind;
        bool driven;
        const char* expected;
    } cases[] = {
        {"the driven gunslinger", CharacterKind::Gunslinger, true,
         "Gunslinger:\n\nLevel: 7\nHealth: 37/120\nAccuracy: 12.5\nDefense: 4\nStrength: 3.25\nDexterity: "
         "40\n\n"
         "Weapon Info: \nHigh Quality\n.357 Magnum\n\nDamage: 51\nRate of Fire: 1.44\nReputation: 1250"},
        {"a companion medic", CharacterKind::Medic, false,
         "Medic:\n\nLevel: 7\nHealth: 37/120\nAccuracy: 12.5\nDefense: 4\nStrength: 3.25\nDexterity: 40\n\n"
         "Weapon: \nHigh Quality\n.357 Magnum\n\nDamage: 51\nRate of Fire: 1.44"},
        {"a kind with no class", 6, false,
         "\n\nLevel: 7\nHealth: 37/120\nAccuracy: 12.5\nDefense: 4\nStrength: 3.25\nDexterity: 40\n\n"
         "Weapon: \nHigh Quality\n.357 Magnum\n\nDamage: 51\nRate of Fire: 1.44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The values are in index order, not in the order of the text, which prints defense (4)
        // before strength (3.25). The last value, 200, does not appear in the text.
        auto* character = new SetCharacter(c.kind, {120.0f, 12.5f, 3.25f, 40.0f, 4.0f, 200.0f});
        character->SetLevel(7);
        // Shown as 37: the fraction is cut off, where rounding would give 38.
        character->SetHealth(37.9f);
        // 40 × 1.15 + 12.5 × 40 × 0.01 = 51.
        Weapon* weapon = NewWeapon(WeaponKind::Pistol, 1);
        weapon->SetQuality(WeaponQuality::HighQuality);
        character->SetWeapon(weapon);
        weapon->Release();
        const int reputation = 1250;
        // The reputation pointer alone marks the driven character; null stands for a companion.
        EXPECT_EQ(GameplayState::StatsBlock(*character, c.driven ? &reputation : nullptr), c.expected);
        // The weapon holds its owner: let go of it first.
        character->SetWeapon(nullptr);
        character->Release();
    }
}

TEST_F(StatsScreenTest, TheStatsItemShowsAColumnForTheDrivenCharacterAndEachCompanion) {
    EnterGame();
    Character& medic = *AddCompanion("Medic", 5).GetCharacter();
    OpenStats();
    DrawFrame();
    const int reputation = State()->GetPlayer()->GetReputation();
    const std::string text = ThickText();
    // Each part is looked for on its own, so their order on the screen is not checked. All four
    // column headings are expected although only two characters are in the party.
    for (const std::string& part :
         {std::string("Player1:CPU1:CPU2:CPU3:"), Glyphs(GameplayState::StatsBlock(Driven(), &reputation)),
          Glyphs(GameplayState::StatsBlock(medic, nullptr)),
          std::string("*Hoverovertheiconstoseeacharacter'spassiveability"), std::string("Back")}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    // The skill icons of both, a column apart.
    const auto gunslingerIcon = graphics->CallsWithTexture("resources/graphics/Gunslinger Active Icon.png");
    const auto medicIcon = graphics->CallsWithTexture("resources/graphics/Medic Active Icon.png");
    // Asserted rather than expected, since the first entry of each list is read next.
    ASSERT_EQ(gunslingerIcon.size(), 1u);
    ASSERT_EQ(medicIcon.size(), 1u);
    EXPECT_EQ(gunslingerIcon[0].position, KRN::Point(65, 490));
    EXPECT_EQ(medicIcon[0].position, KRN::Point(265, 490));
    EXPECT_EQ(medicIcon[0].scale.width, 0.26f);
    EXPECT_EQ(graphics->CallsOf(Kind::Line).size(), 6u);
    // The world is not drawn behind it.
    EXPECT_TRUE(graphics->CallsWithTexture("resources/graphics/tiles.png").empty());
}

TEST_F(StatsScreenTest, HoveringAnIconShowsThatCharactersPassivesUntilThePointerMovesOff) {
    EnterGame();
    Character& medic = *AddCompanion("Medic", 20).GetCharacter();
    OpenStats();
    // Icons start at x = 65 and repeat every 200 pixels: 65, 265, 465. Each is 60 wide with its
    // right edge excluded, so 124 is still on the first icon and 125 is off it. The point in the
    // third column hits nothing because the party has only two members.
    const struct {
        const char* what;
        KRN::Point at;
        const Character* shown;
    } cases[] = {
        {"the driven character's icon", {65, 490}, &Driven()},
        {"its far corner", {124, 549}, &Driven()},
        {"just past it", {125, 549}, nullptr},
        {"the companion's icon", {300, 520}, &medic},
        {"the third column, empty", {465, 520}, nullptr},
        {"nowhere", {700, 300}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // MoveMouse already runs a frame with the new position; DrawFrame then clears the record
        // and draws another, so only the settled state is inspected.
        MoveMouse(c.at.x, c.at.y);
        DrawFrame();
        EXPECT_EQ(State()->GetStatsHoverPassive(), c.shown != nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(State()->GetPassiveText(), c.shown->GetPassiveDescription());
            // The heading must run straight into the description, which ties the text to the
            // hovered character and not merely to some text on the screen.
            EXPECT_NE(ThickText().find("PassiveAbility" + Glyphs(c.shown->GetPassiveDescription())),
                      std::string::npos)
                << ThickText();
            EXPECT_EQ(ThickText().find("Player1:"), std::string::npos) << "the table shows under it";
            EXPECT_TRUE(DrewRectangle(KRN::Rectangle(50, 0, 750, 550)));
        } else {
            EXPECT_NE(ThickText().find("Player1:"), std::string::npos);
        }
    }
}

TEST_F(StatsScreenTest, EscapeButtonXOrBackCloseItToThePauseMenu) {
    enum How { kEscape, kButtonX, kClickBack, kButtonBOnBack };
    // Each way starts from a freshly entered game, so a screen left open by one cannot affect the
    // next.
    for (How how : {kEscape, kButtonX, kClickBack, kButtonBOnBack}) {
        SCOPED_TRACE(how);
        EnterGame();
        OpenStats();
        // Connects the controller for every way, including the keyboard and mouse ones, so they
        // are tested with it present.
        input->controllers.resize(1);
        switch (how) {
            case kEscape:
                ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
                break;
            case kButtonX:
                PressButton(2);
                break;
            case kClickBack:
                Click(700, 580);
                break;
            case kButtonBOnBack:
                // Button B acts on whatever the pointer is over, so the pointer goes to "Back"
                // first. Button X, above, closes the screen from anywhere.
                MoveMouse(700, 580);
                PressButton(1);
                break;
        }
        EXPECT_FALSE(State()->GetStatsOpen());
        // Closing must go back one level only. The helpers run a frame with the key down and
        // another with it up, so a press that counted twice would unpause the game and show here.
        EXPECT_TRUE(State()->GetPaused()) << "it went past the pause menu";
        MoveMouse(700, 20);
        DrawFrame();
        EXPECT_NE(ThickText().find("PausedResumeInstructionsOptionsStatsExit"), std::string::npos)
            << ThickText();
    }
}

TEST_F(StatsScreenTest, SkillTooltipsShowOverTheHudIconsOfEitherLayout) {
    // In full screen the companion's icon sits higher: (120, 255) hits it in a window but misses
    // in full screen, where (120, 200) hits it.
    const struct {
        const char* what;
        bool fullscreen;
        KRN::Point at;
        int shown;  // -1 none, 0 the driven character, 1 the companion
    } cases[] = {
        {"the driven character's icon", false, {100, 103}, 0},
        {"past it", false, {150, 153}, -1},
        {"the companion's icon in a window", false, {120, 255}, 1},
        {"the same place in full screen", true, {120, 255}, -1},
        {"the companion's icon in full screen", true, {120, 200}, 1},
        {"the driven character's in full screen", true, {149, 152}, 0},
        {"nowhere", false, {700, 580}, -1},
    };
    EnterGame();
    Character& sniper = *AddCompanion("Sniper", 12).GetCharacter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed while the game is running, so the layout has to follow the option from one frame
        // to the next; TearDown sets it back.
        OptionsState::GetInstance()->SetFullscreen(c.fullscreen);
        MoveMouse(c.at.x, c.at.y);
        DrawFrame();
        // The box has the same place and size for both characters and both layouts, so only the
        // text inside tells whose skill is shown.
        const bool box = DrewRectangle(KRN::Rectangle(130, 58, 700, 150));
        EXPECT_EQ(box, c.shown >= 0);
        if (c.shown >= 0) {
            const Character& character = c.shown == 0 ? Driven() : sniper;
            EXPECT_NE(ThickText().find(Glyphs(character.GetSkillDescription())), std::string::npos)
                << ThickText();
        }
    }
}

}  // namespace
