/*
 * Supplies the default movement, drawing, rectangle and reference counting that entity types
 * inherit or override. Update changes the position, Render reads the same state and skips far
 * entities, and GetRect works out its rectangle afresh from position and size.
 */
#include "entities/Entity.h"

#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "framework/GraphicsManager.h"

namespace {

// The width of the picture the game was started with.
constexpr float kDrawDistance = 800.0f;

}  // namespace

void Entity::Update(float elapsedSeconds) {
    // Writes the position directly, so GeometryChanges does not count this move.
    position += velocity * elapsedSeconds;
}

void Entity::Render() {
    // Nothing farther than a picture's width from the player's character can be on screen.
    if (const Character* player = CharacterHost::Get().GetPlayerCharacter()) {
        if ((position - player->GetPosition()).Length() > kDrawDistance) {
            return;
        }
    }
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const KRN::Vector pivot(size.width / 2.0f, size.height / 2.0f);
    const KRN::Size unscaled(1.0f, 1.0f);
    graphics->DrawTexture(texture, position, rotation, pivot, color, unscaled);
    graphics->DrawTextureSection(texture, position, KRN::Rectangle(0.0f, 0.0f, size.width, size.height),
                                 rotation, pivot, color, unscaled);
}

KRN::Rectangle Entity::GetRect() const {
    return KRN::Rectangle(position, size);
}

int Entity::GetType() const {
    return ENT_BASE;
}

void Entity::HandleCollision(const IEntity*) {}

void Entity::AddRef() {
    ++refCount;
}

void Entity::Release() {
    // Compares the count before the decrement, so the holder of the last reference deletes the
    // object; nothing may touch a member after that.
    if (refCount-- == 1) {
        delete this;
    }
}

int Entity::GetAbilityType() const {
    return AbilityType::None;
}

bool Entity::IsPlayableClass() const {
    return IsPlayableClassType(GetType());
}
