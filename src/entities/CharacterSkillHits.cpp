// What each kind of skill does to a character it touches. The skill describes the contact
// (SkillHit) and acts on the outcome; this file holds the rules between the two.
#include "entities/Afflict.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterSelfReference.h"
#include "entities/EntityType.h"
#include "entities/SkillHit.h"
#include "entities/StatusEffectKinds.h"
#include "framework/Random.h"

namespace {

// A skill that rams or tramples hits a character at most once in three seconds.
constexpr float kSkillHitSeconds = 3.0f;
constexpr float kAmbulanceFirstHit = 2.5f;
constexpr float kAmbulanceLaterHit = 1.5f;
constexpr float kAmbulanceStunSeconds = 2.5f;
constexpr float kStampedeFirstHit = 1.75f;
constexpr float kStampedeLaterHit = 1.15f;
constexpr int kStampedeRadiationStacks = 8;

// Beams and saw swings bite at most every 0.075 s and 0.25 s.
constexpr float kLaserHitSeconds = 0.075f;
constexpr float kChainsawHitSeconds = 0.25f;
constexpr float kChainsawStunSeconds = 0.15f;

// The nuke's fallout heals its own side by 4 % of their health statistic.
constexpr float kNukeFalloutHeal = 0.04f;

// The mortar shell hurts only in the last half second of its fall.
constexpr float kMortarDangerSeconds = 0.5f;
constexpr int kMortarRadiationStacks = 10;

}  // namespace

SkillHitOutcome Character::TakeSkillHit(const SkillHit& hit) {
    SkillHitOutcome outcome;
    if (health <= 0.0f) {
        return outcome;
    }
    SelfReference keepAlive(this);
    const bool otherSide = hit.ownerIsEnemy != isEnemy;
    switch (hit.abilityType) {
        case AbilityType::Ambulance:
            if (skillHitTimer > 0.0f || !isEnemy) {
                break;
            }
            if (!hit.hasHit) {
                ChangeHealth(-hit.damage * kAmbulanceFirstHit);
                outcome.firstVictim = true;
                outcome.victimDied = health <= 0.0f;
            } else {
                ChangeHealth(-hit.damage * kAmbulanceLaterHit);
            }
            skillHitTimer = kSkillHitSeconds;
            Afflict::Grunt();
            if (hit.level >= 2) {
                // Put straight on the list, beside any transfusion already there; not on
                // the dead, who keep no effects.
                if (health > 0.0f) {
                    statusEffects.Append(new Transfusion(this));
                }
                Afflict::With<Stun>(*this, kAmbulanceStunSeconds);
            }
            if (hit.level >= 3) {
                Afflict::With<Burning>(*this);
            }
            Retarget(hit.owner);
            break;
        case AbilityType::Chainsaw:
            if (otherSide && beamHitTimer <= 0.0f) {
                beamHitTimer = kChainsawHitSeconds;
                ChangeHealth(-hit.damage);
                Afflict::With<Bleeding>(*this);
                if (hit.level >= 2) {
                    Afflict::With<Stun>(*this, kChainsawStunSeconds);
                }
            }
            Retarget(hit.owner);
            break;
        case AbilityType::Laser:
            if (otherSide && beamHitTimer <= 0.0f) {
                ChangeHealth(-hit.damage);
                beamHitTimer = kLaserHitSeconds;
                Afflict::With<Slow>(*this);
                if (hit.level >= 2) {
                    Afflict::WithRadiation(*this);
                }
                Retarget(hit.owner);
            }
            break;
        case AbilityType::Nuke:
            if (otherSide) {
                if (hit.directHit) {
                    Afflict::With<Stun>(*this);
                    Afflict::Grunt();
                }
                ChangeHealth(-hit.damage);
                Afflict::WithRadiation(*this);
                Retarget(hit.owner);
            }
            if (hit.level >= 2 && !hit.directHit && !otherSide) {
                ChangeHealth(GetStat(StatIndex::Health) * kNukeFalloutHeal);
            }
            break;
        case AbilityType::Mortar:
            if (isEnemy) {
                break;
            }
            if (!hit.hasHit && hit.fallTimer > 0.0f && hit.fallTimer < kMortarDangerSeconds) {
                ChangeHealth(-hit.damage);
                Afflict::WithRadiation(*this, kMortarRadiationStacks);
                outcome.shellHit = true;
            } else if (hit.fallTimer <= 0.0f) {
                Afflict::WithRadiation(*this);
            }
            break;
        case AbilityType::Stampede:
            if (skillHitTimer > 0.0f || isEnemy) {
                break;
            }
            if (!hit.hasHit) {
                ChangeHealth(-hit.damage * kStampedeFirstHit);
                outcome.firstVictim = true;
            } else {
                ChangeHealth(-hit.damage * kStampedeLaterHit);
            }
            skillHitTimer = kSkillHitSeconds;
            Afflict::WithRadiation(*this, kStampedeRadiationStacks);
            Afflict::With<Bleeding>(*this);
            break;
        default:
            // The bullet storm touches nobody itself; its damage is the weapon's.
            break;
    }
    return outcome;
}
