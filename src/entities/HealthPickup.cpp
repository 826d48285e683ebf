/*
 * Runs a kit that ends in one of two ways, by age in Update or by touch in HandleCollision. Both
 * go through RequestRemoval, whose flag lets only the first of them count.
 */
#include "entities/HealthPickup.h"

#include "entities/Character.h"
#include "entities/EntityType.h"
#include "framework/GraphicsManager.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

}  // namespace

HealthPickup::HealthPickup(float x, float y) {
    position = KRN::Point(x, y);
    size = KRN::Size(kSide, kSide);
    texture = KRN::GraphicsManager::GetInstance()->LoadTexture(kImagePath, kNoColorKey);
}

HealthPickup::~HealthPickup() {
    KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
}

void HealthPickup::Update(float elapsedSeconds) {
    life -= elapsedSeconds;
    if (life < 0.0f) {
        RequestRemoval();
    }
}

int HealthPickup::GetType() const {
    return ENT_HEALTH_PICKUP;
}

void HealthPickup::HandleCollision(const IEntity* other) {
    const auto* character = dynamic_cast<const Character*>(other);
    // The flag is tested here as well, so a touch after the kit ran out, or a second friendly
    // touch, cannot set or replace the user.
    if (character != nullptr && !character->IsEnemy() && !removalRequested) {
        user = character;
        RequestRemoval();
    }
}

void HealthPickup::RequestRemoval() {
    // The request is handled at the next message step; until then the kit would ask again
    // every frame and at every touch.
    if (removalRequested) {
        return;
    }
    // The kit stays in the world after this, so the flag must outlast the call.
    removalRequested = true;
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
}
