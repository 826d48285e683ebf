/*
 * Checks what a character draws, without a screen: a recording graphics manager keeps every draw
 * call, and the tests pick calls out by kind and compare their rectangles, colours and positions.
 * Calls add up from one character to the next, so loops clear the record before each new case.
 * Covered are the health bar, the distance limit, plain and animated sprites, and the minimap
 * mark. The animated case also relies on the shared animation system, which must be loaded before
 * an animation is chosen.
 */
#include "CharacterTestSupport.h"
#include "content/AnimationSystem.h"
#include "framework/platform/FileSystem.h"

namespace CharacterTesting {
namespace {

using Kind = TestSupport::RecordingGraphicsManager::Kind;

class RenderTest : public CharacterTest {};

// The full bar is 50 wide, so half of 75 health gives 25. A maximum of 0 or less has to be ruled
// out before dividing: −5 of −10 would otherwise count as half and show a bar. An empty greenWidth
// means that no rectangle is expected.
TEST_F(RenderTest, AHurtEnemyShowsItsHealthAsAGreenBarOverADarkOne) {
    const struct {
        bool enemy;
        float health;
        float maxHealth;
        std::optional<float> greenWidth;
    } cases[] = {
        {true, 37.5f, 75.0f, 25.0f},         {true, 74.0f, 75.0f, 50.0f * 74.0f / 75.0f},
        {true, 75.0f, 75.0f, std::nullopt},   // unhurt
        {false, 10.0f, 75.0f, std::nullopt},  // not an enemy
        {true, -5.0f, 0.0f, std::nullopt},    // no maximum to measure against
        {true, -5.0f, -10.0f, std::nullopt},
    };
    for (const auto& c : cases) {
        graphics->ClearCalls();
        Character* character = Make({10.0f, 40.0f}, c.enemy);
        character->SetMaxHealth(c.maxHealth);
        character->SetHealth(c.health);
        character->Render();
        const auto bars = graphics->CallsOf(Kind::Rectangle);
        SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.maxHealth));
        if (!c.greenWidth) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(bars.size(), 2u);
        // The bar starts 15 above the character's top edge, 40 − 15 = 25, and is 10 high. The dark
        // one is recorded first, so the green one lies over it.
        EXPECT_EQ(bars[0].section, KRN::Rectangle(10.0f, 25.0f, 60.0f, 35.0f));
        EXPECT_EQ(bars[0].color, KRN::Color(25, 25, 25));
        EXPECT_EQ(bars[1].section.left, 10.0f);
        EXPECT_FLOAT_EQ(bars[1].section.right - bars[1].section.left, *c.greenWidth);
        EXPECT_EQ(bars[1].color, KRN::Color(25, 255, 25));
        for (const auto& bar : bars) {
            EXPECT_EQ(bar.border.alpha, 0);
        }
    }
}

TEST_F(RenderTest, CharactersMoreThanAScreenWidthFromThePlayerAreNotDrawn) {
    MakePlayer();
    for (float x : {800.0f, 800.5f}) {
        graphics->ClearCalls();
        Character* enemy = Make({x, 0.0f}, true);
        // Lowered health gives the enemy a bar to draw, so an empty record means it was skipped as
        // a whole. At exactly 800 from the player it is still drawn.
        enemy->SetHealth(50.0f);
        enemy->Render();
        EXPECT_EQ(graphics->calls.empty(), x > 800.0f) << x;
    }
}

TEST_F(RenderTest, WithoutAnAnimationTheTextureIsDrawnAsAnyEntity) {
    Character* character = Make({5.0f, 6.0f});
    KRN::TextureHandle body = graphics->LoadTexture("body.png", KRN::Color());
    character->SetTexture(body);
    character->Render();
    EXPECT_EQ(graphics->CallsOf(Kind::Texture).size(), 1u);
    ASSERT_EQ(graphics->CallsOf(Kind::TextureSection).size(), 1u);
    // Without an animation the section is cut to the character's own size of 64 by 48, starting at
    // the texture's corner.
    EXPECT_EQ(graphics->CallsOf(Kind::TextureSection)[0].section, KRN::Rectangle(0.0f, 0.0f, 64.0f, 48.0f));
    graphics->UnloadTexture(body);
}

TEST_F(RenderTest, AnimatedEnemiesAreTintedRedExceptJane) {
    const std::string path = std::string(TARNHOLM_FIXTURE_DIR) + "/animations/Walker.xml";
    const auto text = KRN::Platform::ReadWholeFile(path);
    ASSERT_TRUE(text);
    AnimationSystem* animations = AnimationSystem::GetInstance();
    // The animations must be in the shared system before SetAnimation asks for "Walk" by name; if
    // loading failed, the sprite checks below would say nothing about the tint.
    ASSERT_TRUE(animations->LoadAnimationText(text->data(), text->size(), path));
    // The tint needs both conditions: being an enemy and not being Jane. The friendly Brawler
    // shows that the class alone does not colour it.
    const struct {
        int kind;
        bool enemy;
        KRN::Color tint;
    } cases[] = {
        {CharacterKind::Brawler, true, KRN::Color(125, 0, 0)},
        {CharacterKind::Mutant, true, KRN::Color(125, 0, 0)},
        {CharacterKind::Jane, true, KRN::Colors::White},
        {CharacterKind::Brawler, false, KRN::Colors::White},
    };
    for (const auto& c : cases) {
        graphics->ClearCalls();
        KindCharacter* character = MakeKind(c.kind, {100.0f, 100.0f}, c.enemy);
        character->SetAnimation("Walk");
        character->SetRotation(0.5f);
        character->Render();
        const auto sprites = graphics->CallsOf(Kind::TextureSection);
        ASSERT_EQ(sprites.size(), 1u) << "kind " << c.kind;
        EXPECT_EQ(sprites[0].color, c.tint) << "kind " << c.kind;
        // The frame's anchor (32, 24) lands on the centre of the character's rectangle.
        EXPECT_EQ(sprites[0].position, KRN::Point(100.0f, 100.0f));
        EXPECT_EQ(sprites[0].rotation, 0.5f);
    }
    // The animation system is a single shared instance, so what was loaded here would otherwise
    // stay for later tests.
    animations->UnloadAll();
}

TEST_F(RenderTest, TheMinimapMarksEnemiesRedPartyGreenAndEveryoneElseYellow) {
    const struct {
        bool enemy;
        bool party;
        KRN::Color mark;
    } cases[] = {
        {true, false, KRN::Colors::Red},
        {false, true, KRN::Colors::Green},
        {false, false, KRN::Colors::Yellow},
    };
    for (const auto& c : cases) {
        graphics->ClearCalls();
        Character* character = Make({100.0f, 200.0f}, c.enemy);
        character->SetInParty(c.party);
        character->RenderMinimap();
        const auto marks = graphics->CallsOf(Kind::Rectangle);
        ASSERT_EQ(marks.size(), 1u);
        // The mark is the character's own rectangle in world coordinates; RenderMinimap does no
        // scaling of its own here.
        EXPECT_EQ(marks[0].section, KRN::Rectangle(100.0f, 200.0f, 164.0f, 248.0f));
        EXPECT_EQ(marks[0].color, c.mark);
        EXPECT_EQ(marks[0].border.alpha, 0);
    }
}

}  // namespace
}  // namespace CharacterTesting
