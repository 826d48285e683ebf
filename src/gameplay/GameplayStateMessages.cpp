// Performs the requests entities queue: creating and destroying entities happens only here,
// at the message step of Update, so the entity manager's buckets never change while they
// are being updated or collided.
#include "entities/EntityManager.h"
#include "entities/GameMessageIds.h"
#include "entities/HealthPickup.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/Message.h"
#include "gameplay/CreateHealthPickupMsg.h"
#include "gameplay/CreateWeaponMsg.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/GameplayState.h"

namespace {

// Whatever a character drops lies on the ground as the middle model of its kind.
constexpr int kDroppedModel = 1;

void DestroyEntity(const DestroyEntityMsg& message) {
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    if (message.GetEntity() != nullptr && entities != nullptr) {
        entities->RemoveEntity(message.GetEntity());
    }
}

void CreateHealthPickup(const CreateHealthPickupMsg& message) {
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    if (entities == nullptr) {
        return;
    }
    auto* kit = new HealthPickup(message.GetPosition().x, message.GetPosition().y);
    entities->AddEntity(kit, EntityBucket::Pickups);
    kit->Release();
}

// The kind of weapon a drop lies on the ground as: its own, or a pistol for the kinds that
// cannot lie there (a mutant's bite).
int DroppedKind(int kind) {
    switch (kind) {
        case WeaponKind::Melee:
        case WeaponKind::Pistol:
        case WeaponKind::SniperRifle:
        case WeaponKind::Shotgun:
        case WeaponKind::BuzzsawLauncher:
        case WeaponKind::GatlingGun:
        case WeaponKind::Flamethrower:
            return kind;
        default:
            return WeaponKind::Pistol;
    }
}

void CreateDroppedWeapon(const CreateWeaponMsg& message) {
    const Weapon* dropped = message.GetWeapon();
    if (dropped == nullptr) {
        return;
    }
    Weapon* weapon = NewWeapon(DroppedKind(dropped->GetWeaponKind()), kDroppedModel);
    weapon->SetQuality(dropped->GetQuality());
    // A Futuristic drop is as good as the name on it says.
    weapon->ApplyQualityBonus();
    weapon->SetPosition(dropped->GetPosition());
    weapon->SetColor(WeaponQuality::DropTint(weapon->GetQuality()));
    weapon->SetDropped(message.WasHeld());
    GameplayState::GetInstance()->AddGroundWeapon(weapon);
}

}  // namespace

void GameplayState::MessageProc(const KRN::Message& message) {
    switch (message.GetMessageId()) {
        case GameMessageId::DestroyEntity:
            if (const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message)) {
                DestroyEntity(*destroy);
            }
            break;
        case GameMessageId::CreateHealthPickup:
            if (const auto* kit = dynamic_cast<const CreateHealthPickupMsg*>(&message)) {
                CreateHealthPickup(*kit);
            }
            break;
        case GameMessageId::CreateWeapon:
            if (const auto* drop = dynamic_cast<const CreateWeaponMsg*>(&message)) {
                CreateDroppedWeapon(*drop);
            }
            break;
        default:
            // Identifiers no message class uses are ignored.
            break;
    }
}
