// How a computer controller picks whom to fight and fights: the target search around its post
// (or around itself when it follows someone), facing, keeping its distance and strafing,
// taking cover behind an ally, and a boss's aura over its own side.
#include <algorithm>
#include <cmath>

#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "entities/Afflict.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/StatusEffectKinds.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"

namespace {

// The search reaches the aggression radius × 1.25, × 2 when forced by a hit from afar.
constexpr float kSearchFactor = 1.25f;
constexpr float kForcedSearchFactor = 2.0f;
constexpr float kRetargetSeconds = 0.4f;
// A ranged fighter keeps a distance of 100 … the radius from its target (× 2 below).
constexpr int kLeastPreferredRange = 100;
constexpr float kRangedDistanceFactor = 2.0f;
// Melee fighters and mutants close in to this distance.
constexpr float kMeleeDistance = 50.0f;
// Within this of its fighting distance a character strafes instead of closing or backing.
constexpr float kInPosition = 10.0f;
constexpr float kStrafeStep = 0.1f;

// Cover is taken 60 px behind an ally within 700 px.
constexpr float kCoverReach = 700.0f;
constexpr float kCoverDepth = 60.0f;

constexpr float kAuraReach = 1024.0f;
constexpr int kCommandAura = 1;
constexpr int kRageAura = 2;
constexpr int kRegenerationAura = 3;

float Distance(KRN::Point a, KRN::Point b) {
    return (a - b).Length();
}

}  // namespace

void NPC::AcquireTarget(bool forced) {
    if (character == nullptr || npcList == nullptr || searching) {
        return;
    }
    if (!forced && retargetTimer > 0.0f) {
        return;
    }
    searching = true;
    const float rangeFactor = forced ? kForcedSearchFactor : kSearchFactor;
    const float reach = aggroRadius * rangeFactor;
    // A follower (of a leader, or of the player's character) looks around itself; a guard,
    // or a loner, around its post.
    const auto* leaderCharacter = dynamic_cast<const Character*>(anchor);
    const bool follows =
        leaderCharacter != nullptr && leaderCharacter != character && leaderCharacter->IsPlayableClass();
    const KRN::Point reference =
        follows || anchor == nullptr ? character->GetPosition() : anchor->GetPosition();
    const bool enemySide = character->IsEnemy();
    npcList->ForEachNear(reference, reach, [&](NPC& candidate) {
        Character* other = candidate.GetCharacter();
        if (candidate.IsInactive() || other->IsEnemy() == enemySide || character == nullptr) {
            return;
        }
        const float d = Distance(reference, other->GetPosition());
        if (!(d < reach)) {
            return;
        }
        if (target != nullptr && d > Distance(character->GetPosition(), target->GetPosition())) {
            return;
        }
        TakeTarget(other);
    });
    if (character != nullptr) {
        ConsiderPlayerAsTarget(rangeFactor);
    }
    searching = false;
}

void NPC::TakeTarget(Character* candidate) {
    SetTarget(candidate);
    // Its own search is done before the leader is asked, so two characters that follow each
    // other do not ask each other for ever.
    retargetTimer = kRetargetSeconds;
    if (NPC* leader = LeaderController(); leader != nullptr && leader != this) {
        leader->AcquireTarget(false);
    }
    RandomisePreferredRange();
}

void NPC::ConsiderPlayerAsTarget(float rangeFactor) {
    Character* player = GameplayState::GetInstance()->GetPlayerCharacter();
    if (!character->IsEnemy() || player == nullptr || retargetTimer > 0.0f || anchor == nullptr) {
        return;
    }
    const float d = Distance(anchor->GetPosition(), player->GetPosition());
    if (!(d < aggroRadius * rangeFactor)) {
        return;
    }
    if (target != nullptr && d > Distance(character->GetPosition(), target->GetPosition())) {
        return;
    }
    SetTarget(player);
    retargetTimer = kRetargetSeconds;
    RandomisePreferredRange();
}

void NPC::RandomisePreferredRange() {
    const int spread = static_cast<int>(aggroRadius) - kLeastPreferredRange;
    preferredRange =
        static_cast<float>((spread > 0 ? KRN::Random::Next() % spread : 0) + kLeastPreferredRange);
}

void NPC::FaceToward(KRN::Point point) {
    const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(character->GetRotation());
    const KRN::Vector toPoint = point - character->GetPosition();
    const float turn = facing.AngleBetween(toPoint);
    if (!std::isfinite(turn)) {
        return;
    }
    character->SetRotation(character->GetRotation() + (facing.Cross(toPoint) < 0.0f ? -turn : turn));
}

void NPC::FightFacing() {
    const KRN::Point here = character->GetPosition();
    const KRN::Point there = target->GetPosition();
    const float d = Distance(here, there);
    const Weapon* weapon = character->GetWeapon();
    const bool closeIn = (weapon != nullptr && weapon->GetWeaponKind() == WeaponKind::Melee) ||
                         character->GetCharacterKind() == CharacterKind::Mutant;
    const float fightingDistance = closeIn ? kMeleeDistance : kRangedDistanceFactor * preferredRange;
    const bool canMove = CanAct();
    if (std::fabs(fightingDistance - d) < kInPosition) {
        if (strafeTimer <= 0.0f) {
            strafeDirection = KRN::Random::Next() % 3 - 1;
            strafeTimer = strafeDirection == 0 ? static_cast<float>(KRN::Random::Next() % 50 + 100) / 100.0f
                                               : static_cast<float>(KRN::Random::Next() % 200 + 50) / 100.0f;
        }
        if (strafeDirection != 0 && canMove) {
            // Around the target at the same distance.
            character->MoveToward(there +
                                  (here - there).Rotated(static_cast<float>(strafeDirection) * kStrafeStep));
        }
    } else if (d > fightingDistance) {
        if (canMove) {
            character->MoveToward(there);
        }
    } else if (canMove) {
        character->MoveAlong(here - there);
    }
    if (character->GetHealth() > 0.0f && canMove) {
        character->Attack();
    }
}

void NPC::FightFromCover() {
    const KRN::Point here = character->GetPosition();
    const KRN::Point threat = target->GetPosition();
    const bool enemySide = character->IsEnemy();
    bool found = false;
    npcList->ForEachNear(here, kCoverReach, [&](NPC& ally) {
        const Character* allyCharacter = ally.GetCharacter();
        if (found || ally.IsInactive() || allyCharacter->IsEnemy() != enemySide ||
            !(Distance(allyCharacter->GetPosition(), here) <= kCoverReach)) {
            return;
        }
        const KRN::Vector away = allyCharacter->GetPosition() - threat;
        const float length = away.Length();
        if (!(length > 0.0f) || !std::isfinite(length)) {
            return;
        }
        const KRN::Point cover = allyCharacter->GetPosition() + away / length * kCoverDepth;
        found = IsGoodDestination(cover.x, cover.y);
    });
    if (CanAct()) {
        character->MoveToward(destination);
        character->Attack();
    }
}

void NPC::ApplyAura() {
    if (auraKind != kCommandAura && auraKind != kRageAura && auraKind != kRegenerationAura) {
        return;
    }
    const KRN::Point here = character->GetPosition();
    npcList->ForEachNear(here, kAuraReach, [&](NPC& ally) {
        Character* allyCharacter = ally.GetCharacter();
        if (ally.IsInactive() || !allyCharacter->IsEnemy() ||
            !(Distance(allyCharacter->GetPosition(), here) <= kAuraReach)) {
            return;
        }
        // Given every frame: the aura an ally carries runs on (and shows) instead of being
        // replaced by a new one each frame.
        switch (auraKind) {
            case kCommandAura:
                Afflict::Renew<Command>(*allyCharacter);
                break;
            case kRageAura:
                Afflict::Renew<Rage>(*allyCharacter);
                break;
            default:
                Afflict::Renew<Regen>(*allyCharacter);
                break;
        }
    });
}
