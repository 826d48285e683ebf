/*
 * Checks the weapons that Game::CreateWeapon makes, and the quality names, damage factors and
 * tints of WeaponQuality. The fifth argument of CreateWeapon decides how the others are read: when
 * true, the fourth is a band from which a tier is drawn and the model is drawn too; when false,
 * the fourth is the tier itself and the last argument the model. Created weapons go through Keep,
 * so that TearDown releases them.
 */
#include <map>
#include <set>

#include "WeaponTestSupport.h"
#include "app/Game.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"

namespace WeaponTesting {
namespace {

class WeaponFactoryTest : public WeaponTest {};

// Band b gives the tiers b to b + 2. Band 7 draws from the same tiers as band 2, yet the weapon
// still reports 7 as its band.
TEST_F(WeaponFactoryTest, ARandomWeaponOfABandIsOneOfItsThreeTiersTintedByTheFactory) {
    const struct {
        int band;
        std::set<int> tiers;
    } cases[] = {
        {0, {0, 1, 2}},
        {1, {1, 2, 3}},
        {2, {2, 3, 4}},
        {7, {2, 3, 4}},
    };
    // Indexed by tier, so the order must follow the quality numbers.
    const KRN::Color tints[] = {KRN::Color(139, 69, 19), KRN::Colors::Green, KRN::Colors::Blue,
                                KRN::Colors::Purple, KRN::Colors::Red};
    Game* game = Game::GetInstance();
    for (const auto& c : cases) {
        std::map<int, int> seen;
        std::set<int> models;
        for (int i = 0; i < 300; ++i) {
            // Model 9 is passed on purpose: only 0, 1 and 2 come out, which shows that the
            // argument is ignored here.
            Weapon* weapon = Keep(game->CreateWeapon(64, 128, WeaponKind::Shotgun, c.band, true, 9));
            ASSERT_NE(weapon, nullptr);
            ++seen[weapon->GetQuality()];
            models.insert(weapon->GetModel());
            EXPECT_EQ(weapon->GetColor(), tints[weapon->GetQuality()]);
            EXPECT_EQ(game->GetWeaponColor(), weapon->GetColor());
            EXPECT_EQ(weapon->GetQualityBand(), c.band);
            EXPECT_EQ(weapon->GetPosition(), KRN::Point(64, 128));
        }
        std::set<int> tiers;
        for (const auto& [tier, count] : seen) {
            tiers.insert(tier);
            // With 300 weapons each tier is expected about 100 times; 70 leaves room for chance.
            EXPECT_GT(count, 70) << "band " << c.band << " tier " << tier << ": each about a third";
        }
        EXPECT_EQ(tiers, c.tiers) << "band " << c.band;
        EXPECT_EQ(models, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(WeaponFactoryTest, AGivenTierAndModelAreKeptUntintedWithTheirBonus) {
    Game* game = Game::GetInstance();
    // Gray is a marker: finding it unchanged afterwards proves that this path leaves the game's
    // weapon colour alone.
    game->SetWeaponColor(KRN::Colors::Gray);
    Weapon* rifle =
        Keep(game->CreateWeapon(1, 2, WeaponKind::SniperRifle, WeaponQuality::Futuristic, false, 2));
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->GetName(), "Intervention");
    EXPECT_EQ(rifle->GetQuality(), WeaponQuality::Futuristic);
    EXPECT_EQ(rifle->GetQualityName(), "Futuristic");
    EXPECT_EQ(rifle->GetEffectTags(), (std::vector<int>{5, 3}));
    EXPECT_EQ(rifle->GetColor(), KRN::Colors::White);
    EXPECT_EQ(game->GetWeaponColor(), KRN::Colors::Gray);
    EXPECT_EQ(rifle->GetRefCount(), 1u) << "the caller holds the creation reference";
}

TEST_F(WeaponFactoryTest, OnlyMeleeWeaponsPistolsRiflesAndShotgunsAreMade) {
    Game* game = Game::GetInstance();
    // Runs past both ends of the kinds that can be made, since any other kind must answer null.
    // Keep accepts that null and passes it on.
    for (int kind = -1; kind <= 9; ++kind) {
        Weapon* weapon = Keep(game->CreateWeapon(0, 0, kind, 1, false, 0));
        const bool made = kind >= WeaponKind::Melee && kind <= WeaponKind::Shotgun;
        EXPECT_EQ(weapon != nullptr, made) << kind;
        if (weapon != nullptr) {
            EXPECT_EQ(weapon->GetWeaponKind(), kind);
        }
    }
}

TEST_F(WeaponFactoryTest, QualityNamesAndFactors) {
    const struct {
        int tier;
        const char* name;
        float factor;
    } cases[] = {
        {0, "Rusty", 0.7f},      {1, "Antique", 0.8f}, {2, "Standard", 1.0f}, {3, "High Quality", 1.15f},
        {4, "Futuristic", 1.3f}, {5, "", 1.0f},        {-1, "", 1.0f},
    };
    // A tier outside 0 to 4 has an empty name and the neutral factor 1, so it leaves damage
    // unchanged.
    for (const auto& c : cases) {
        EXPECT_STREQ(WeaponQuality::Name(c.tier), c.name);
        EXPECT_FLOAT_EQ(WeaponQuality::DamageFactor(c.tier), c.factor);
    }
    EXPECT_EQ(WeaponQuality::DropTint(0), KRN::Color(149, 69, 29));
    EXPECT_EQ(WeaponQuality::DropTint(4), KRN::Colors::Red);
}

}  // namespace
}  // namespace WeaponTesting
