/*
 * Checks the rows that the HUD draws for the driven character and a companion, by comparing
 * recorded draw calls with exact positions, colours and sizes. SetUp copies the font before the
 * game starts, and EnterWithCompanion gives both characters round values, so that the fractions in
 * the bars can be worked out by hand. Tests then clear the recorded calls, run one frame and look
 * at what it drew. The first entry among the bar fills belongs to the driven character, the second
 * to the companion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/PartyMember.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"

namespace {

using GameplayTest::GameplayFixture;
using Call = TestSupport::RecordingGraphicsManager::DrawCall;
using Kind = TestSupport::RecordingGraphicsManager::Kind;

class FakeCompanion : public PartyMember {
public:
    // Keeps a bare pointer and takes no reference, so the character must be released separately,
    // after this member has left the party.
    explicit FakeCompanion(Character* character) : character(character) {}
    Character* GetCharacter() const override { return character; }
    void SetCharacter(Character* newCharacter) override { character = newCharacter; }
    void SetAnchor(Entity*) override {}

    Character* character;
};

class PlayerHudTest : public GameplayFixture {
protected:
    // As the gameplay fixture, with the game's HUD font, which draws the level numbers.
    void SetUp() override {
        // The harness is set up directly, because the files must lie in the test's folder before
        // StartGame runs.
        GameHarness::SetUp();
        const std::filesystem::path source(TARNHOLM_SOURCE_DIR);
        for (const char* file : {"resources/xml/CharacterStats.xml", "resources/graphics/fonts/font.fnt"}) {
            std::filesystem::create_directories((folder / file).parent_path());
            std::filesystem::copy_file(source / file, folder / file);
        }
        StartGame();
    }
    void TearDown() override {
        // The options are a shared single instance, so a full-screen setting left behind would
        // change the layout that later tests expect.
        OptionsState::GetInstance()->SetFullscreen(false);
        if (companion != nullptr) {
            // The player holds the address of a member of this fixture, so it has to let go while
            // the fixture and the game still exist. The character's reference is given up after
            // that, and the game is torn down last.
            State()->GetPlayer()->RemovePartyMember(&member);
            companion->Release();
        }
        GameplayFixture::TearDown();
    }

    // A gunslinger driven, at level 7 and half health, with its skill half cooled down; a level-12
    // sniper companion whose skill has just been used.
    void EnterWithCompanion() {
        EnterGame("Gunslinger");
        Character* driven = State()->GetPlayerCharacter();
        // Health is 100 of 200, so the bar shows 0.5. The cooldown is set to half of the class's
        // own value, so the overlay covers half of the icon whatever that value is.
        driven->SetLevel(7);
        driven->SetMaxHealth(200.0f);
        driven->SetHealth(100.0f);
        driven->SetSkillCooldownRemaining(driven->GetSkillCooldown() / 2.0f);
        companion = NewPlayableCharacter("Sniper");
        // Taken off its collision layer, so the companion cannot collide through it with the game
        // set up around the driven character.
        companion->SetCollisionLayer(nullptr);
        companion->SetLevel(12);
        companion->SetMaxHealth(100.0f);
        companion->SetHealth(25.0f);
        // A full cooldown makes the overlay cover the whole icon, and 25 of 100 health gives a bar
        // fraction of 0.25.
        companion->SetSkillCooldownRemaining(companion->GetSkillCooldown());
        member.character = companion;
        ASSERT_TRUE(State()->GetPlayer()->AddPartyMember(&member));
    }

    std::vector<Call> Rectangles() const { return graphics->CallsOf(Kind::Rectangle); }
    // A rectangle's corners are recorded in the section field of its draw call. Corners and colour
    // must both match exactly, and the order of drawing does not matter.
    bool HasRectangle(KRN::Rectangle rect, KRN::Color fill) const {
        const auto calls = Rectangles();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const Call& call) { return call.section == rect && call.color == fill; });
    }

    PlayableCharacter* companion = nullptr;
    FakeCompanion member{nullptr};
};

TEST_F(PlayerHudTest, BothLayoutsPlaceEveryPartOfEveryRow) {
    // The expected values for one row. The two alpha values colour the grey backs of the bars, and
    // the level is the place where its first digit starts.
    struct Row {
        KRN::Point portrait;
        float portraitScale;
        KRN::Point icon;
        float iconScale;
        KRN::Rectangle cooldown;
        KRN::Rectangle healthBack;
        uint8_t healthAlpha;
        KRN::Point healthFill;
        KRN::Rectangle experienceBack;
        uint8_t experienceAlpha;
        KRN::Point level;
    };
    struct Case {
        bool fullScreen;
        float fillScale;
        Row own;
        Row party;
    };
    // The overlay shrinks from the top. In the window the driven character's icon area runs from y
    // 115 to 151, so half a cooldown starts at 133; in full screen it runs from 103 to 137 and
    // starts at 120. The companion's full cooldown starts at the top of its icon, at 210 and 202.
    const Case cases[] = {
        {false,
         0.78f,
         {{30, 55},
          0.6f,
          {115, 115},
          0.15f,
          {115, 133, 153, 151},
          {30, 130, 108, 140},
          255,
          {31, 130},
          {30, 142, 108, 150},
          150,
          {128, 85}},
         {{30, 160},
          0.6f,
          {115, 210},
          0.15f,
          {115, 210, 153, 248},
          {30, 228, 108, 236},
          150,
          {30, 228},
          {30, 238, 108, 246},
          255,
          {128, 190}}},
        {true,
         0.65f,
         {{30, 55},
          0.5f,
          {100, 103},
          0.12f,
          {100, 120, 131, 137},
          {30, 110, 95, 120},
          255,
          {31, 111},
          {30, 122, 95, 132},
          255,
          {108, 80}},
         {{30, 150},
          0.5f,
          {100, 202},
          0.12f,
          {100, 202, 131, 236},
          {30, 207, 95, 215},
          255,
          {30, 208},
          {30, 217, 95, 225},
          150,
          {108, 170}}},
    };
    EnterWithCompanion();
    for (const Case& c : cases) {
        // Both layouts are drawn in the same game, so the switch must take effect in the very next
        // frame.
        OptionsState::GetInstance()->SetFullscreen(c.fullScreen);
        graphics->ClearCalls();
        ASSERT_EQ(Frame(), 0);
        // Pairs each row's layout with what its character shows. The rows refer to the current
        // case, which outlives them.
        const struct {
            const Row& row;
            const char* portrait;
            const char* icon;
            float health;
        } rows[] = {
            {c.own, "resources/graphics/Gunslinger.png", "resources/graphics/Gunslinger Active Icon.png",
             0.5f},
            {c.party, "resources/graphics/Sniper.png", "resources/graphics/Sniper Active Icon.png", 0.25f}};
        const auto healthFills = graphics->CallsWithTexture(Player::kHealthBarFile);
        // Indexing below relies on exactly two fills, drawn in the order of the rows.
        ASSERT_EQ(healthFills.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const Row& row = rows[i].row;
            const std::string where =
                (c.fullScreen ? "full screen, row " : "window, row ") + std::to_string(i);
            const auto portrait = graphics->CallsWithTexture(rows[i].portrait);
            ASSERT_EQ(portrait.size(), 1u) << where;
            EXPECT_EQ(portrait[0].position, row.portrait) << where;
            EXPECT_EQ(portrait[0].scale.width, row.portraitScale) << where;
            const auto icon = graphics->CallsWithTexture(rows[i].icon);
            ASSERT_EQ(icon.size(), 1u) << where;
            EXPECT_EQ(icon[0].position, row.icon) << where;
            EXPECT_EQ(icon[0].scale.width, row.iconScale) << where;
            // The colour's first value is its alpha, so this is a red that lets the icon show
            // through.
            EXPECT_TRUE(HasRectangle(row.cooldown, KRN::Color(100, 255, 0, 0))) << where;
            EXPECT_TRUE(HasRectangle(row.healthBack, KRN::Color(row.healthAlpha, 150, 150, 150))) << where;
            EXPECT_TRUE(HasRectangle(row.experienceBack, KRN::Color(row.experienceAlpha, 150, 150, 150)))
                << where;
            EXPECT_EQ(healthFills[i].position, row.healthFill) << where;
            // The fill is cut from the texture and then scaled: half health takes 98 × 0.5 = 49
            // pixels, drawn 49 × 0.78 = 38 wide in the window, about half of the 78-pixel back. A
            // quarter takes 24.5.
            EXPECT_EQ(healthFills[i].section, KRN::Rectangle(0, 0, 98 * rows[i].health, 8)) << where;
            EXPECT_EQ(healthFills[i].scale.width, c.fillScale) << where;
            // The level's first digit starts at the level's place, in cyan.
            const auto texts = graphics->CallsOf(Kind::TextureSection);
            // The x must match exactly. The y may lie up to 15 pixels lower, so the check does not
            // depend on how far down in its line a glyph sits.
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Call& call) {
                return call.color == KRN::Color(0, 255, 255) && call.position.x == row.level.x &&
                       call.position.y >= row.level.y && call.position.y < row.level.y + 15;
            })) << where;
        }
    }
}

TEST_F(PlayerHudTest, ASkillThatComesOffItsCooldownFlashesOnce) {
    EnterWithCompanion();
    Character* driven = State()->GetPlayerCharacter();
    // The skill is marked as used and left a hundredth of a second short of ready, so that a
    // single frame carries it over the end of its cooldown.
    driven->SetSkillActive(true);
    driven->SetSkillCooldownRemaining(0.01f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(State()->GetScreenEffects().size(), 1u);
    // The flash is spent by the next update (the test has no particle files). Drawn again and
    // again while the game stands still (here behind the console), the HUD does not flash
    // again.
    ASSERT_EQ(Tap(0xC0), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(State()->GetScreenEffects().size(), 0u);
    // The second tap closes the console and lets the game run again, which must not bring the
    // flash back either.
    ASSERT_EQ(Tap(0xC0), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(State()->GetScreenEffects().size(), 0u);
}

TEST_F(PlayerHudTest, ABarWithoutAWholeIsNotDrawnAndNoFractionLeavesItsBar) {
    EnterWithCompanion();
    // A maximum of zero has no fraction to show, so the companion's health fill is left out and
    // just the driven character's remains. Its experience bar is still drawn, hence two of those.
    companion->SetMaxHealth(0.0f);
    Character* driven = State()->GetPlayerCharacter();
    driven->SetExperience(500);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(graphics->CallsWithTexture(Player::kHealthBarFile).size(), 1u);
    const auto experience = graphics->CallsWithTexture(Player::kExperienceBarFile);
    ASSERT_EQ(experience.size(), 2u);
    // More experience than the level needs fills the bar, no more.
    EXPECT_EQ(experience[0].section, KRN::Rectangle(0, 0, 98, 8));
    // A cooldown that has run out draws no overlay.
    driven->SetSkillCooldownRemaining(-0.2f);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    // The rectangle that a cooldown of exactly zero would give: top and bottom both at 151.
    EXPECT_FALSE(HasRectangle(KRN::Rectangle(115, 151, 153, 151), KRN::Color(100, 255, 0, 0)));
    const auto rectangles = Rectangles();
    // A negative cooldown could also give an upside-down rectangle, with its top below 151.
    // Matching the left and bottom edges alone catches an overlay of whatever height, and the
    // companion's, which ends at 248, is not mistaken for it.
    EXPECT_TRUE(std::none_of(rectangles.begin(), rectangles.end(), [](const Call& call) {
        return call.color == KRN::Color(100, 255, 0, 0) && call.section.left == 115 &&
               call.section.bottom == 151;
    }));
}

}  // namespace
