// Performs the requests entities queue: creating and destroying entities happens only here,
// at the message step of Update, so the entity manager's buckets never change while they
// are being updated or collided.
#include "entities/Ability.h"
#include "entities/Bullet.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/GameMessageIds.h"
#include "entities/HealthPickup.h"
#include "entities/HitMarker.h"
#include "entities/LaserBullet.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/Message.h"
#include "gameplay/CreateAbility.h"
#include "gameplay/CreateBulletMsg.h"
#include "gameplay/CreateEnemyMsg.h"
#include "gameplay/CreateHealthPickupMsg.h"
#include "gameplay/CreateHitMarkerMsg.h"
#include "gameplay/CreateLaserBullet.h"
#include "gameplay/CreateNPCMsg.h"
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

// The effect tag whose bullets split at the character they hit.
constexpr int kSplitTag = 4;
constexpr float kSplitDamageFactor = 0.5f;

void CreateBullet(const CreateBulletMsg& message) {
    Weapon* weapon = message.GetWeapon();
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    // The shooter may have died, or dropped the weapon, since the shot was queued.
    Character* shooter = weapon == nullptr ? nullptr : weapon->GetOwner();
    if (shooter == nullptr || entities == nullptr) {
        return;
    }
    auto* bullet = new Bullet(weapon);
    // A moving shooter speeds its bullets up, never slows them.
    KRN::Vector velocity = KRN::Vector(0.0f, -1.0f).Rotated(message.GetAngle()) * message.GetSpeed();
    const KRN::Vector carried = velocity + shooter->GetLastVelocity();
    if (carried.Length() > velocity.Length()) {
        velocity = carried;
    }
    bullet->SetVelocity(velocity);
    const Character* target = message.GetTarget();
    const std::vector<int>& tags = weapon->GetEffectTags();
    if (target != nullptr && !tags.empty() && tags.front() == kSplitTag) {
        // A split piece starts at the far corner of the character it split at.
        const KRN::Size size = target->GetSize();
        bullet->SetStartPosition(target->GetPosition() + KRN::Vector(size.width, size.height));
        bullet->SetDamage(message.GetDamage() * kSplitDamageFactor);
        bullet->SetSplit(true);
    } else {
        bullet->SetStartPosition(weapon->MuzzlePoint());
        bullet->SetDamage(message.GetDamage());
    }
    bullet->SetRotation(message.GetAngle());
    bullet->ApplyLevelBonus();
    entities->AddEntity(bullet, EntityBucket::Bullets);
    bullet->Release();
}

void CreateHitMarker(const CreateHitMarkerMsg& message) {
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    if (entities == nullptr) {
        return;
    }
    auto* marker =
        new HitMarker(message.GetAmount(), message.GetPosition(), message.GetAngle(), message.GetColor());
    entities->AddEntity(marker, EntityBucket::Characters);
    marker->Release();
}

void AddAbility(const CreateAbility& message) {
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    // A skill used again while it is still out stays in the world once.
    if (entities != nullptr && message.GetAbility() != nullptr && !entities->Contains(message.GetAbility())) {
        entities->AddEntity(message.GetAbility(), EntityBucket::Abilities);
    }
}

void CreateProbe(const CreateLaserBullet& message) {
    Ability* skill = message.GetAbility();
    EntityManager* entities = GameplayState::GetInstance()->GetEntityManager();
    if (skill == nullptr || entities == nullptr) {
        return;
    }
    auto* probe = new LaserBullet(skill);
    probe->SetVelocity(KRN::Vector(1.0f, 0.0f).Rotated(message.GetAngle()) * message.GetSpeed());
    const KRN::Size size = skill->GetSize();
    probe->SetPosition(skill->GetPosition() + KRN::Vector(size.width * 0.5f, size.height));
    probe->SetDamage(message.GetDamage());
    probe->SetRotation(message.GetAngle());
    entities->AddEntity(probe, EntityBucket::Abilities);
    probe->Release();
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
        case GameMessageId::CreateBullet:
            if (const auto* shot = dynamic_cast<const CreateBulletMsg*>(&message)) {
                CreateBullet(*shot);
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
        case GameMessageId::CreateAbility:
            if (const auto* ability = dynamic_cast<const CreateAbility*>(&message)) {
                AddAbility(*ability);
            }
            break;
        case GameMessageId::CreateNpc:
            if (const auto* friendly = dynamic_cast<const CreateNPCMsg*>(&message)) {
                GetInstance()->PutNpcIntoPlay(friendly->TakeNpc());
            }
            break;
        case GameMessageId::CreateEnemy:
            if (const auto* enemy = dynamic_cast<const CreateEnemyMsg*>(&message)) {
                GetInstance()->PutEnemyIntoPlay(enemy->GetNpc());
            }
            break;
        case GameMessageId::CreateLaserBullet:
            if (const auto* probe = dynamic_cast<const CreateLaserBullet*>(&message)) {
                CreateProbe(*probe);
            }
            break;
        case GameMessageId::CreateHitMarker:
            if (const auto* marker = dynamic_cast<const CreateHitMarkerMsg*>(&message)) {
                CreateHitMarker(*marker);
            }
            break;
        default:
            // Identifiers no message class uses are ignored.
            break;
    }
}
