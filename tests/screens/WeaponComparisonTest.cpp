/*
 * Checks how a weapon on the ground is compared with the one in hand, first as a calculation and
 * then on the screen. The plain tests build weapons with Make and check CompareWeapons against
 * figures worked out by hand. The fixture tests put a pistol in the world, stand the driven
 * character on it and check that the box, its text and its arrows agree with CompareWeapons for
 * the same two weapons. They therefore rely on the plain tests for the arithmetic and cover only
 * how the game uses it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ScreensTestSupport.h"
#include "actors/Player.h"
#include "entities/CharacterStatistics.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/KeyCodes.h"
#include "gameplay/WeaponComparison.h"

namespace {

using ScreensTest::ScreensFixture;
using Kind = TestSupport::RecordingGraphicsManager::Kind;

// A character of a given accuracy.
class Marksman : public Character {
public:
    explicit Marksman(float accuracy) : accuracy(accuracy) {}
    // Any statistic other than accuracy reads 100, so a calculation that used the wrong one would
    // give clearly different damage.
    float GetStat(int index) const override { return index == StatIndex::Accuracy ? accuracy : 100.0f; }

private:
    ~Marksman() override = default;
    float accuracy;
};

struct WeaponSpec {
    int kind;
    int model;
    int quality;
};

// The caller owns the returned weapon and must release it. The quality is set first because
// ApplyQualityBonus takes no argument and works on what the weapon already holds.
Weapon* Make(const WeaponSpec& spec) {
    Weapon* weapon = NewWeapon(spec.kind, spec.model);
    weapon->SetQuality(spec.quality);
    weapon->ApplyQualityBonus();
    return weapon;
}

TEST(WeaponComparisonTest, TheBoxComparesDamageInTheDrivenCharactersHandsAndRateOfFire) {
    constexpr WeaponSpec kDoubleBarrel{WeaponKind::Shotgun, 0, WeaponQuality::Standard};
    constexpr WeaponSpec kSpas{WeaponKind::Shotgun, 1, WeaponQuality::Standard};
    constexpr WeaponSpec kNineMillimetre{WeaponKind::Pistol, 0, WeaponQuality::Standard};
    constexpr WeaponSpec kRustyNineMillimetre{WeaponKind::Pistol, 0, WeaponQuality::Rusty};
    constexpr WeaponSpec kMagnum{WeaponKind::Pistol, 1, WeaponQuality::Standard};
    // An arrow is 1 when the offered weapon is better, -1 when it is worse and 0 when they are
    // equal. Damage is compared over all pellets, so a shotgun showing 33 x 4 counts as 132.
    // Accuracy adds a share of the model's base damage, not of the damage after quality: the rusty
    // pistol gets 14 + 2 = 16, where a tenth of 14 would give 15.
    const struct {
        const char* what;
        WeaponSpec offered;
        std::optional<WeaponSpec> held;
        float accuracy;
        const char* text;
        int damageArrow;
        int rateArrow;
    } cases[] = {
        // 30 + 10 % of 30 = 33 a pellet, four pellets (132) against 20 + 2 = 22.
        {"a shotgun of four pellets against a pistol", kDoubleBarrel, kNineMillimetre, 10.0f,
         "Damage: 33 x 4\nRate of Fire: 1.15", 1, -1},
        // 40 + 4 = 44 against a three-pellet 35 + 3.5 = 38.5, so 38 × 3 = 114.
        {"a pistol against a shotgun of three pellets", kMagnum, kSpas, 10.0f,
         "Damage: 44\nRate of Fire: 1.44", -1, 1},
        {"the same weapon", kNineMillimetre, kNineMillimetre, 10.0f, "Damage: 22\nRate of Fire: 2.63", 0, 0},
        // 20 × 0.7 + 2 = 16 against 22, the same rate.
        {"a rusty one of the same model", kRustyNineMillimetre, kNineMillimetre, 10.0f,
         "Damage: 16\nRate of Fire: 2.63", -1, 0},
        // Without accuracy the quality alone counts: 14 against 20.
        {"no accuracy", kRustyNineMillimetre, kNineMillimetre, 0.0f, "Damage: 14\nRate of Fire: 2.63", -1, 0},
        {"empty hands", kNineMillimetre, std::nullopt, 10.0f, "Damage: 22\nRate of Fire: 2.63", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* driven = new Marksman(c.accuracy);
        Weapon* offered = Make(c.offered);
        // Null stands for empty hands, against which both arrows point up.
        Weapon* held = c.held ? Make(*c.held) : nullptr;
        const WeaponComparison comparison = CompareWeapons(*offered, held, *driven);
        EXPECT_EQ(comparison.text, c.text);
        EXPECT_EQ(comparison.damageArrow, c.damageArrow);
        EXPECT_EQ(comparison.rateArrow, c.rateArrow);
        // Neither weapon was given to the character, so there is no owner to detach and each needs
        // just the one release.
        offered->Release();
        if (held != nullptr) {
            held->Release();
        }
        driven->Release();
    }
}

TEST(WeaponComparisonTest, TheDrivenCharactersAccuracyCountsWhoeverHoldsTheWeapon) {
    auto* driven = new Marksman(50.0f);
    auto* other = new Marksman(0.0f);
    Weapon* offered = Make({WeaponKind::Pistol, 0, WeaponQuality::Standard});
    // The holder has accuracy 0 and the driven character 50, so using the wrong one of them would
    // give 20 instead of 30.
    other->SetWeapon(offered);
    // 20 + 50 % of 20, not the holder's 20.
    EXPECT_EQ(ProspectiveDamage(*offered, *driven), 30.0f);
    EXPECT_EQ(CompareWeapons(*offered, nullptr, *driven).text, "Damage: 30\nRate of Fire: 2.63");
    // Takes the weapon out of the holder's hands before the references go, as the two refer to
    // each other.
    other->SetWeapon(nullptr);
    offered->Release();
    other->Release();
    driven->Release();
}

class WeaponInfoBoxTest : public ScreensFixture {
protected:
    bool BoxDrawn() const {
        for (const auto& call : graphics->CallsOf(Kind::Rectangle)) {
            // Recognised by its exact rectangle among all those drawn in the frame, so changing
            // the box's layout means changing these numbers too.
            if (call.section == KRN::Rectangle(200, 380, 390, 450)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(WeaponInfoBoxTest, StandingOnAWeaponShowsTheBoxAndSteppingOffHidesIt) {
    // A Rusty 9mm two tiles right of the start: worse than anything a class starts with.
    EnterGame("Gunslinger", "",
              R"(<Spawn SpawnType="Weapon" X="4" Y="4" Type="Pistol" Model="0" Quality="0" Level="0"/>)");
    DrawFrame();
    EXPECT_FALSE(BoxDrawn());
    // The list holds more than the pistol spawned here, and the test relies on that pistol being
    // the first entry; the kind check below guards this.
    ASSERT_EQ(State()->GetGroundWeapons().size(), 2u);
    Weapon* lying = State()->GetGroundWeapons()[0];
    ASSERT_EQ(lying->GetWeaponKind(), WeaponKind::Pistol);

    // Puts the character straight onto the weapon; the next frame has to notice it without any
    // walking.
    Driven().SetPosition(lying->GetPosition());
    DrawFrame();
    EXPECT_TRUE(BoxDrawn());
    EXPECT_TRUE(State()->GetWeaponInfoVisible());
    // Worked out from the weapons the game should be comparing, offered first and held second, so
    // swapped arguments would show up as reversed arrows.
    const WeaponComparison expected = CompareWeapons(*lying, Driven().GetWeapon(), Driven());
    std::string glyphs;
    for (char c : expected.text) {
        if (c != ' ' && c != '\n') {
            glyphs += c;
        }
    }
    EXPECT_NE(ThickText().find(glyphs), std::string::npos) << ThickText();
    EXPECT_EQ(State()->GetDamageArrow(), expected.damageArrow);
    EXPECT_EQ(State()->GetRateArrow(), expected.rateArrow);
    // Each mark is an arrow, or "=" when the two are the same.
    const size_t arrows = graphics->CallsWithTexture("resources/graphics/upArrow.png").size() +
                          graphics->CallsWithTexture("resources/graphics/downArrow.png").size();
    // Each comparison adds one when it is true, so arrows of -1 and 0 make one picture in all,
    // whichever way it points.
    EXPECT_EQ(arrows, static_cast<size_t>((expected.damageArrow != 0) + (expected.rateArrow != 0)));
    EXPECT_EQ(State()->GetPlayer()->GetNearbyWeapon(), lying);
    // Filled once a frame, not once per frame it was ever filled.
    DrawFrame();
    // The text is already empty again once a frame has ended, even though the box was drawn. That
    // is why the wording is checked above through the recorded glyphs and not through this getter.
    EXPECT_EQ(State()->GetWeaponInfoText(), "");
    EXPECT_TRUE(BoxDrawn());

    // Back to the player's starting point, two tiles left of the pistol.
    Driven().SetPosition(128.0f, 256.0f);
    DrawFrame();
    EXPECT_FALSE(BoxDrawn());
    EXPECT_FALSE(State()->GetWeaponInfoVisible());
}

TEST_F(WeaponInfoBoxTest, EOnTheWeaponSwapsAndTheBoxThenComparesTheOneLeftBehind) {
    EnterGame("Gunslinger", "",
              R"(<Spawn SpawnType="Weapon" X="4" Y="4" Type="Pistol" Model="0" Quality="0" Level="0"/>)");
    // Both pointers are taken before the swap, because afterwards each weapon is found in the
    // other's place.
    Weapon* lying = State()->GetGroundWeapons()[0];
    Weapon* starting = Driven().GetWeapon();
    Driven().SetPosition(lying->GetPosition());
    ASSERT_EQ(Tap('E'), 0);
    EXPECT_EQ(Driven().GetWeapon(), lying);
    DrawFrame();
    EXPECT_TRUE(BoxDrawn());
    EXPECT_EQ(State()->GetPlayer()->GetNearbyWeapon(), starting);
    // The roles are reversed after the swap: the starting weapon is now the one on offer and the
    // pistol is the one held.
    const WeaponComparison expected = CompareWeapons(*starting, lying, Driven());
    EXPECT_EQ(State()->GetDamageArrow(), expected.damageArrow);
}

}  // namespace
