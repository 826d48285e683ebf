/*
 * Checks what weapons draw, by reading back the calls that the recording graphics manager has
 * stored. A held weapon is placed from its holder's animation points, while one on the ground uses
 * its own position and is skipped when the player is too far away. Each check clears the recorded
 * calls just before rendering, so that only the draws of that one step are counted.
 */
#include "WeaponTestSupport.h"
#include "app/Game.h"
#include "entities/CharacterKind.h"
#include "entities/MutantAttack.h"
#include "entities/Pistol.h"
#include "entities/Shotgun.h"

namespace WeaponTesting {
namespace {

using Kind = TestSupport::RecordingGraphicsManager::Kind;

class WeaponRenderTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The width of 800 is the distance limit that the pickup test relies on.
        Game::GetInstance()->SetScreenSize(800, 600);
        LoadHolderAnimation();
    }
};

TEST_F(WeaponRenderTest, AHeldWeaponSitsByItsGripInTheHandAndTurnsAboutTheAnchor) {
    Holder* holder = MakeHolder(CharacterKind::Gunslinger);
    holder->SetAnimation("Holder");
    holder->SetPosition(100.0f, 200.0f);
    holder->SetRotation(0.7f);
    auto* pistol = Make<Pistol>(0);
    pistol->SetColor(KRN::Colors::Purple);
    holder->SetWeapon(pistol);
    graphics->ClearCalls();
    pistol->Render();
    const auto draws = graphics->CallsWithTexture("resources\\graphics\\weaponsHeld\\9mmPistol_top.png");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(graphics->calls.size(), 1u);
    // A 12 × 47 image: its middle and 85 % of its length on the hand (142, 204).
    EXPECT_FLOAT_EQ(draws[0].position.x, 142.0f - 6.0f);
    // 47 × 0.85 = 39.95, so the top edge lies at 164.05. The rotation offset is the anchor seen
    // from the image's corner, here (−4, 59.95), which makes the weapon turn with the whole
    // character and not about its own middle.
    EXPECT_FLOAT_EQ(draws[0].position.y, 204.0f - 47.0f * 0.85f);
    EXPECT_FLOAT_EQ(draws[0].rotationOffset.x, 132.0f - draws[0].position.x);
    EXPECT_FLOAT_EQ(draws[0].rotationOffset.y, 224.0f - draws[0].position.y);
    EXPECT_FLOAT_EQ(draws[0].rotation, 0.7f);
    EXPECT_EQ(draws[0].color, KRN::Colors::Purple);
    holder->SetWeapon(nullptr);
}

TEST_F(WeaponRenderTest, OnTheGroundThePickupImageIsDrawnAndItsRectangleLiesSideways) {
    auto* shotgun = Make<Shotgun>(1);
    shotgun->SetPosition(300.0f, 40.0f);
    // The image is 8 wide and 77 high; lying sideways it covers 77 across and 8 down. The last two
    // numbers are the right and bottom edges, not a size.
    EXPECT_EQ(shotgun->GetRect(), KRN::Rectangle(300.0f, 40.0f, 377.0f, 48.0f));
    graphics->ClearCalls();
    shotgun->Render();
    EXPECT_EQ(graphics->CallsWithTexture("resources\\graphics\\weaponPickups\\spas12.png").size(), 2u);

    // Nothing farther than a screen's width from the player's character.
    Holder* player = MakeHolder();
    host.player = player;
    // Exactly 800 away still draws, so the limit is inclusive; half a unit more and nothing is
    // drawn.
    player->SetPosition(300.0f - 800.0f, 40.0f);
    graphics->ClearCalls();
    shotgun->Render();
    EXPECT_EQ(graphics->calls.size(), 2u);
    player->SetPosition(300.0f - 800.5f, 40.0f);
    graphics->ClearCalls();
    shotgun->Render();
    EXPECT_TRUE(graphics->calls.empty());
}

TEST_F(WeaponRenderTest, WeaponsWithoutImagesDrawNothingAndAMissingImageIsToldOnce) {
    Holder* mutant = MakeHolder(CharacterKind::Mutant);
    auto* claws = Make<MutantAttack>(1);
    mutant->SetWeapon(claws);
    graphics->ClearCalls();
    claws->Render();
    mutant->Render();
    EXPECT_TRUE(graphics->CallsOf(Kind::Texture).empty());
    mutant->SetWeapon(nullptr);

    // The images must be marked before the pistols are built, because loading happens in the
    // constructor.
    graphics->MarkMissing("resources\\graphics\\weaponPickups\\desertEagle.png");
    graphics->MarkMissing("resources\\graphics\\weaponsHeld\\desertEagle_top.png");
    testing::internal::CaptureStderr();
    auto* first = Make<Pistol>(2);
    // The second pistol wants the same two images and must add nothing to the captured text.
    auto* second = Make<Pistol>(2);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        told,
        "!!! Weapon::LoadImages - cannot load \"resources\\graphics\\weaponPickups\\desertEagle.png\" !!!\n"
        "!!! Weapon::LoadImages - cannot load \"resources\\graphics\\weaponsHeld\\desertEagle_top.png\" "
        "!!!\n");
    Holder* holder = MakeHolder(CharacterKind::Gunslinger);
    holder->SetWeapon(first);
    graphics->ClearCalls();
    // One pistol is held and the other lies on the ground, so both ways of drawing meet a missing
    // image.
    first->Render();
    second->Render();
    for (const auto& call : graphics->calls) {
        EXPECT_FALSE(call.texture.IsValid());
    }
    holder->SetWeapon(nullptr);
}

}  // namespace
}  // namespace WeaponTesting
