// How a character looks in the world and on the minimap.
#include "content/AnimationSystem.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/Weapon.h"
#include "framework/Color.h"
#include "framework/GraphicsManager.h"

namespace {

// Enemies are drawn in this tint so they read as hostile at a glance.
constexpr KRN::Color kEnemyTint(125, 0, 0);
constexpr KRN::Color kNoBorder(0, 0, 0, 0);
constexpr unsigned kBorderThickness = 1;

// A hurt enemy's health bar: 50 × 10 pixels, 5 pixels above its rectangle.
constexpr float kHealthBarWidth = 50.0f;
// Both are distances up from position.y, so the bar is 15 − 5 = 10 pixels high.
constexpr float kHealthBarTop = 15.0f;
constexpr float kHealthBarBottom = 5.0f;
constexpr KRN::Color kHealthBarBack(25, 25, 25);
constexpr KRN::Color kHealthBarFill(25, 255, 25);

}  // namespace

void Character::Render() {
    // Beyond one picture width from the player's character nothing is drawn, weapon and health bar
    // included. Without a player there is no distance test and the character is drawn.
    if (const Character* player = CharacterHost::Get().GetPlayerCharacter()) {
        if ((position - player->GetPosition()).Length() > kPictureWidth) {
            return;
        }
    }
    if (!animation.GetAnimationName().empty()) {
        // Jane and Radzilla are drawn in their own colours.
        const bool redTinted =
            isEnemy && GetCharacterKind() != CharacterKind::Jane && GetMutantKind() != MutantKind::Radzilla;
        // The position is the rectangle's top left corner, while the animation is placed by its
        // centre.
        const KRN::Point centre(position.x + size.width / 2.0f, position.y + size.height / 2.0f);
        AnimationSystem::GetInstance()->Render(
            animation, centre, rotation, redTinted ? kEnemyTint : KRN::Colors::White, KRN::Size(1.0f, 1.0f));
    } else {
        // With no animation named, the base class draws the character, without the enemy tint.
        Entity::Render();
    }
    if (weapon != nullptr && !IsMutant()) {
        weapon->Render();
    }

    // A mutant's health can exceed its maximum, since ChangeHealth doesn't cap it; no bar shows
    // then. The maxHealth test also keeps the division below from dividing by zero.
    if (isEnemy && health < maxHealth && maxHealth > 0.0f) {
        KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
        const float top = position.y - kHealthBarTop;
        const float bottom = position.y - kHealthBarBottom;
        graphics->DrawRectangle(KRN::Rectangle(position.x, top, position.x + kHealthBarWidth, bottom),
                                kHealthBarBack, kNoBorder, kBorderThickness, 0.0f);
        // Drawn second to cover the dark back from the left: at x 200 with 30 of 120 health it
        // ends at 200 + 50 × 30 / 120 = 212.5.
        graphics->DrawRectangle(
            KRN::Rectangle(position.x, top, position.x + kHealthBarWidth * health / maxHealth, bottom),
            kHealthBarFill, kNoBorder, kBorderThickness, 0.0f);
    }
}

void Character::RenderMinimap() {
    KRN::Color mark = KRN::Colors::Yellow;
    // Hostility is tested before party membership, so an enemy is red whatever inParty says;
    // yellow is left for everyone else.
    if (isEnemy) {
        mark = KRN::Colors::Red;
    } else if (inParty) {
        mark = KRN::Colors::Green;
    }
    KRN::GraphicsManager::GetInstance()->DrawRectangle(GetRect(), mark, kNoBorder, kBorderThickness, 0.0f);
}
