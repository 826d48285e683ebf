// The weapon comparison box: while the driven character stands on a weapon (or touches a
// companion), a small box above the tutorial's shows that weapon's damage and rate of fire in
// the driven character's hands, each marked up, down or equal against the weapon it holds.
#include "actors/DevConsole.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EntityType.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/WeaponComparison.h"

namespace {

const KRN::Rectangle kWeaponInfoBox(200, 380, 390, 450);
constexpr KRN::Color kWeaponInfoFill(200, 0, 0, 0);
constexpr unsigned kWeaponInfoBorder = 2;
constexpr int kWeaponInfoTextX = 205;
constexpr int kWeaponInfoTextY = 390;
constexpr KRN::Point kDamageMarkAt(365, 385);
constexpr KRN::Point kRateMarkAt(365, 420);
constexpr KRN::Size kArrowScale(0.17f, 0.17f);

}  // namespace

void GameplayState::ShowWeaponInfo(const Weapon& weapon) {
    // Once a frame, for the first weapon met.
    if (weaponInfoShown) {
        return;
    }
    const Character* driven = GetPlayerCharacter();
    if (driven == nullptr) {
        return;
    }
    weaponInfoShown = true;
    weaponInfoVisible = true;
    const WeaponComparison comparison = CompareWeapons(weapon, driven->GetWeapon(), *driven);
    weaponInfoText += comparison.text;
    damageArrow = comparison.damageArrow;
    rateArrow = comparison.rateArrow;
}

void GameplayState::CheckWeaponPickup() {
    Character* driven = GetPlayerCharacter();
    // The console has the keys while it is open.
    if (driven == nullptr || DevConsole::GetInstance()->IsOpen()) {
        return;
    }
    const KRN::Rectangle reach = driven->GetRect();
    for (Weapon* weapon : groundWeapons) {
        if (weapon->GetType() == ENT_WEAPON && weapon->GetRect().Intersects(reach)) {
            // The character's own contact rules offer it, show it in the box and take it on
            // E or button A.
            driven->HandleCollision(weapon);
            return;
        }
    }
    if (!nearPartyMember) {
        weaponInfoVisible = false;
    }
}

void GameplayState::RenderWeaponInfo() {
    if (!weaponInfoVisible || recruitPromptOpen) {
        weaponInfoText.clear();
        weaponInfoShown = false;
        return;
    }
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    graphics->DrawRectangle(kWeaponInfoBox, kWeaponInfoFill, KRN::Colors::White, kWeaponInfoBorder, 0.0f);
    if (thickFont != nullptr) {
        thickFont->Draw(weaponInfoText.c_str(), kWeaponInfoTextX, kWeaponInfoTextY, 1.0f, KRN::Colors::White);
    }
    auto drawMark = [&](int arrow, KRN::Point at) {
        if (arrow != 0) {
            graphics->DrawTexture(arrow > 0 ? upArrowTexture : downArrowTexture, at, 0.0f, KRN::Vector(),
                                  KRN::Colors::White, kArrowScale);
        } else if (BitmapFont* font = Game::GetInstance()->GetThickFont()) {
            font->Draw("=", static_cast<int>(at.x), static_cast<int>(at.y), 1.0f, KRN::Colors::White);
        }
    };
    drawMark(damageArrow, kDamageMarkAt);
    drawMark(rateArrow, kRateMarkAt);
    weaponInfoText.clear();
    weaponInfoShown = false;
}
