#include "entities/LaserBullet.h"

#include <algorithm>

#include "content/AnimationSystem.h"
#include "entities/Ability.h"
#include "entities/Character.h"
#include "entities/CharacterStatistics.h"
#include "entities/EntityType.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

// A top-tier beam heals its sniper by this share of the maximum health per probe that hits.
constexpr float kLaserHealShare = 0.0025f;
// A chainsaw of the upper tiers heals its brawler by this much per point of strength, and
// the top tier takes this long off the skill's cooldown, for each probe that hits.
constexpr float kChainsawHealPerStrength = 0.015f;
constexpr float kChainsawCooldownCut = 0.1f;

}  // namespace

LaserBullet::LaserBullet(Ability* skill) : skill(skill), ownerSide(skill->GetOwnerSide()) {
    skill->AddRef();
    const float side = IsLaserProbe() ? kLaserSide : kChainsawSide;
    size = KRN::Size(side, side);
}

LaserBullet::~LaserBullet() {
    skill->Release();
}

bool LaserBullet::IsLaserProbe() const {
    return skill->GetAbilityType() == AbilityType::Laser;
}

int LaserBullet::GetType() const {
    return ENT_ABILITY;
}

int LaserBullet::GetAbilityType() const {
    return IsLaserProbe() ? AbilityType::Laser : AbilityType::Chainsaw;
}

void LaserBullet::Update(float elapsedSeconds) {
    // The skill's reach: its animation's anchor, placed at the skill and turned with it.
    const KRN::Point from = skill->GetPosition();
    const AnimationPlayback reachOf = skill->GetAnimation();
    const KRN::Point anchor = AnimationSystem::GetInstance()->AnchorPoint(reachOf, 0.0f, 0.0f);
    const KRN::Point end = from + anchor.ToVector().Rotated(skill->GetRotation());
    if (!destroyRequested && (position - from).Length() > (end - from).Length()) {
        RequestDestroy();
    }
    hitCooldown -= elapsedSeconds;
    Entity::Update(elapsedSeconds);
}

void LaserBullet::HandleCollision(const IEntity* other) {
    const auto* met = dynamic_cast<const Character*>(other);
    if (met == nullptr || met->GetHealth() <= 0.0f || met->IsEnemy() == ownerSide || hitCooldown > 0.0f) {
        return;
    }
    Character* owner = skill->GetOwner();
    if (owner == nullptr || skill->GetLevel() < 2) {
        return;
    }
    if (IsLaserProbe()) {
        if (skill->GetLevel() == Ability::kHighestTier) {
            hitCooldown = kHitCooldown;
            owner->ChangeHealth(owner->GetMaxHealth() * kLaserHealShare);
        }
        return;
    }
    hitCooldown = kHitCooldown;
    owner->ChangeHealth(owner->GetStat(StatIndex::Strength) * kChainsawHealPerStrength);
    if (skill->GetLevel() == Ability::kHighestTier) {
        owner->SetSkillCooldownRemaining(
            std::max(0.0f, owner->GetSkillCooldownRemaining() - kChainsawCooldownCut));
    }
}

SkillHit LaserBullet::DescribeHit() const {
    SkillHit hit;
    hit.abilityType = GetAbilityType();
    hit.damage = damage;
    hit.level = skill->GetLevel();
    hit.ownerIsEnemy = ownerSide;
    hit.owner = skill->GetOwner();
    return hit;
}

void LaserBullet::RequestDestroy() {
    destroyRequested = true;
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
}
