// What happens to a character when its rectangle meets something: a bullet (damage after
// defence, the shooter's class passives, the weapon's afflictions, a Radiant's reflection),
// a trap, a health kit, a weapon on the ground or a friendly character the player's
// character can trade weapons with or recruit. The other side of each contact runs its own
// HandleCollision; what a skill does is TakeSkillHit's (CharacterSkillHits.cpp), told by the
// skill (CharacterSkill.cpp).
#include <algorithm>
#include <cmath>

#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Afflict.h"
#include "entities/Bullet.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterSelfReference.h"
#include "entities/ComputerController.h"
#include "entities/EntityType.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/Hazards.h"
#include "entities/HealthPickup.h"
#include "entities/StatusEffectKinds.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/Message.h"
#include "framework/Random.h"
#include "gameplay/CreateBulletMsg.h"
#include "gameplay/DestroyEntityMsg.h"

namespace {

// Mutant bites irradiate: a roll of 1 … 100 below truncate(level × 1.6) + 10.
constexpr float kBiteRadiationPerLevel = 1.6f;
constexpr int kBiteRadiationBase = 10;
constexpr float kBiteEffectSeconds = 0.15f;
constexpr int kBiteModel = 0;
constexpr int kSlashModel = 1;

// Medics' bullets give a transfusion on a roll of 1 … 100 below level + 50.
constexpr int kTransfusionChanceBase = 50;
// A shooter whose target carries a transfusion takes this share of the bullet's damage.
constexpr float kTransfusionShare = 0.35f;

// The brawler's overkill heal: from level 24, a blow worth more than what is left.
constexpr int kBrawlerOverkillLevel = 24;
constexpr float kBrawlerOverkillHeal = 0.03f;

constexpr int kGunslingerBleedLevel = 24;

// The sniper's criticals: bleeding from level 6, a stun from 18, and from 24 a blow of 1.2 ×
// what is left slows everyone around.
constexpr int kSniperBleedLevel = 6;
constexpr float kSniperBleedSeconds = 2.5f;
constexpr int kSniperStunLevel = 18;
constexpr float kSniperStunSeconds = 0.5f;
constexpr int kSniperSplashLevel = 24;
constexpr float kSniperSplashFactor = 1.2f;
constexpr float kSniperSplashReach = 300.0f;
constexpr float kSniperSplashSlowSeconds = 3.0f;

// Jane's bullets do a quarter more to a bleeding target.
constexpr float kBleedingBonus = 1.25f;
// Each point of defence takes this much off a bullet.
constexpr float kDefencePerPoint = 0.015f;
constexpr float kLeastDamage = 1.0f;
constexpr float kMostDamage = 2147483648.0f;

// A Radiant turns back a roll of 0 … 99 below its level + 10.
constexpr int kReflectionChanceBase = 10;

// The weapons' on-hit effect tags (the Futuristic tier's bonuses).
constexpr int kBurningTag = 1;
constexpr int kTransfusionTag = 2;
constexpr int kRadiationTag = 3;
constexpr int kSplitTag = 4;
constexpr int kArmourPiercingTag = 6;
constexpr int kSplitPieces = 3;
constexpr int kBarretRadiationStacks = 3;
constexpr int kInterventionRadiationStacks = 5;

// Traps: a bite of the bear trap costs 5 % once a second; a fall into a pitfall 5 % at most
// once in five seconds and a 1.5 s stun; the pool's Geiger counter clicks every 5 s.
constexpr float kTrapDamageShare = 0.05f;
constexpr float kBearTrapSeconds = 1.0f;
constexpr float kPitfallSeconds = 5.0f;
constexpr float kPitfallStunSeconds = 1.5f;
constexpr float kGeigerSeconds = 5.0f;

// The recruit highlight shows once per approach, again after 50 frames of touching.
constexpr int kRecruitTouchFrames = 50;
constexpr const char* kRecruitEffect = "recruitEffectv2";
constexpr float kRecruitEffectSeconds = 0.75f;

// The tutorial's health-kit step.
constexpr int kHealthKitTutorialStep = 5;

Emitter* MarkFireAndForget(Emitter* effect) {
    if (effect != nullptr) {
        effect->SetFireAndForget(true);
    }
    return effect;
}

}  // namespace

bool Character::CanBeAfflicted() const {
    const int mutantKind = GetMutantKind();
    return mutantKind != MutantKind::Radzilla && !(mutantKind == MutantKind::Razard && level >= 12);
}

void Character::HandleCollision(const IEntity* other) {
    if (health <= 0.0f || other == nullptr) {
        return;
    }
    const auto* otherCharacter = dynamic_cast<const Character*>(other);
    if (otherCharacter != nullptr && otherCharacter->GetHealth() <= 0.0f) {
        return;
    }
    // A blow may kill this character, whose last reference may be its controller's.
    SelfReference keepAlive(this);
    // The entity manager hands over entities it holds; the rules change what they meet.
    if (const auto* bullet = dynamic_cast<const Bullet*>(other)) {
        TakeBullet(const_cast<Bullet&>(*bullet));
    } else if (const auto* hazard = dynamic_cast<const Hazards*>(other)) {
        StepOnHazard(*hazard);
    } else if (otherCharacter != nullptr) {
        MeetFriend(const_cast<Character&>(*otherCharacter));
    } else if (other->GetType() == ENT_WEAPON) {
        if (const auto* weapon = dynamic_cast<const Weapon*>(other)) {
            TouchGroundWeapon(const_cast<Weapon&>(*weapon));
        }
    } else if (other->GetType() == ENT_HEALTH_PICKUP) {
        TouchHealthKit(*other);
    } else if (other->GetType() == ENT_ABILITY) {
        MeetSkill(*other);
    }
}

void Character::TakeBullet(Bullet& bullet) {
    // A bullet that has asked to go acts on nothing more; one of this side passes, unless
    // a Radiant turned it.
    if (bullet.IsSpent() || (bullet.GetOwnerSide() == isEnemy && !bullet.IsDeflected())) {
        return;
    }
    Weapon* weapon = bullet.GetWeapon();
    Character* shooter = weapon->GetOwner();
    bool bleedingBonus = false;
    if (shooter != nullptr) {
        Character::SelfReference keepShooter(shooter);
        bleedingBonus = ApplyShooterPassives(bullet, *shooter);
    }
    CharacterHost& host = CharacterHost::Get();
    if (host.IsPaused() || health <= 0.0f) {
        return;
    }
    if (bullet.GetOwnerSide() == isEnemy && !bullet.IsDeflected()) {
        return;
    }
    if (GetMutantKind() == MutantKind::Radiant && KRN::Random::Next() % 100 < level + kReflectionChanceBase) {
        bullet.SetDeflected(true);
        bullet.SetVelocity(bullet.GetVelocity() * -1.0f);
        bullet.SetDamage(bullet.GetDamage() * 0.5f);
        bullet.SetOwnerSide(!bullet.GetOwnerSide());
    }
    if (bullet.IsDeflected()) {
        return;
    }

    Afflict::Grunt();
    if (Emitter* blood = MarkFireAndForget(host.CreateEffect("bloodEffect"))) {
        blood->SetPosition(position);
        blood->Follow(this);
    }
    bool piercing = false;
    ApplyWeaponTags(bullet, piercing);

    float damage = bullet.GetDamage();
    if (!piercing) {
        const float defence = GetStat(StatIndex::Defense) * kDefencePerPoint;
        damage = bleedingBonus ? damage * kBleedingBonus - defence : damage - defence;
    }
    // NaN stays out of the clamp's range as the least damage.
    damage = damage >= kLeastDamage ? std::min(damage, kMostDamage) : kLeastDamage;
    if (bullet.IsGrowing()) {
        damage *= bullet.GetScale();
    }
    ChangeHealth(-damage);

    if (controller != nullptr && health > 0.0f && controller->GetTarget() == nullptr && shooter != nullptr) {
        controller->AcquireTargetNow();
    }
}

bool Character::ApplyShooterPassives(Bullet& bullet, Character& shooter) {
    CharacterHost& host = CharacterHost::Get();
    const int kind = shooter.GetCharacterKind();
    const int shooterLevel = shooter.GetLevel();
    const Weapon& weapon = *bullet.GetWeapon();
    const auto brawlerOverkill = [&] {
        if (kind == CharacterKind::Brawler && shooterLevel >= kBrawlerOverkillLevel &&
            bullet.GetDamage() > health) {
            shooter.ChangeHealth(shooter.GetMaxHealth() * kBrawlerOverkillHeal);
        }
    };

    brawlerOverkill();
    if (kind == CharacterKind::Mutant) {
        const int chance =
            static_cast<int>(static_cast<float>(shooterLevel) * kBiteRadiationPerLevel) + kBiteRadiationBase;
        if (KRN::Random::Next() % 100 + 1 < chance) {
            Afflict::WithRadiation(*this, 0);
        }
        const int model = weapon.GetModel();
        const char* effectName = model == kBiteModel ? "Bite" : model == kSlashModel ? "Slash" : nullptr;
        if (effectName != nullptr) {
            if (Emitter* wound = MarkFireAndForget(host.CreateEffect(effectName))) {
                wound->SetPosition(
                    AnimationSystem::GetInstance()->AnchorPoint(animation, position.x, position.y));
                wound->SetLife(kBiteEffectSeconds);
            }
        }
        host.PlaySound(GameSound::Slash);
    }
    bool bleedingBonus = false;
    if (kind == CharacterKind::Medic) {
        if (KRN::Random::Next() % 100 + 1 < shooterLevel + kTransfusionChanceBase) {
            Afflict::With<Transfusion>(*this);
        }
    } else if (kind == CharacterKind::Jane && HasStatusEffect(StatusEffectType::Bleeding)) {
        bleedingBonus = true;
    } else if (kind == CharacterKind::Gunslinger && shooterLevel >= kGunslingerBleedLevel &&
               shooter.IsSkillRunning()) {
        Afflict::With<Bleeding>(*this);
    }
    if (HasStatusEffect(StatusEffectType::Transfusion)) {
        shooter.ChangeHealth(bullet.GetDamage() * kTransfusionShare);
    }
    if (weapon.GetWeaponKind() == WeaponKind::Flamethrower) {
        Afflict::With<Burning>(*this);
    }
    if (weapon.GetWeaponKind() == WeaponKind::BuzzsawLauncher && CanBeAfflicted()) {
        Afflict::With<Bleeding>(*this);
    }
    // The brawler's rule runs twice: such a blow heals 6 % in all.
    brawlerOverkill();
    if (kind == CharacterKind::Sniper) {
        if (shooterLevel >= kSniperBleedLevel && bullet.IsCritical() && CanBeAfflicted()) {
            Afflict::With<Bleeding>(*this, kSniperBleedSeconds);
        }
        if (shooterLevel >= kSniperStunLevel && bullet.IsCritical()) {
            Afflict::With<Stun>(*this, kSniperStunSeconds);
        }
        if (shooterLevel >= kSniperSplashLevel && bullet.GetDamage() > kSniperSplashFactor * health) {
            for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
                const CharacterHost::ComputerCharacter controlled = host.GetComputerCharacter(index);
                Character* near = controlled.character;
                if (near == nullptr || near == this || controlled.inactive ||
                    !((near->GetPosition() - position).Length() <= kSniperSplashReach)) {
                    continue;
                }
                Afflict::With<Slow>(*near, kSniperSplashSlowSeconds);
            }
            host.PlaySound(GameSound::BloodSplosion);
        }
    }
    return bleedingBonus;
}

void Character::ApplyWeaponTags(Bullet& bullet, bool& piercing) {
    Weapon* weapon = bullet.GetWeapon();
    Character* shooter = weapon->GetOwner();
    // Copied: a split queues messages, and nothing may change the list under the walk.
    const std::vector<int> tags = weapon->GetEffectTags();
    for (const int tag : tags) {
        switch (tag) {
            case kBurningTag:
                if (CanBeAfflicted()) {
                    Afflict::With<Burning>(*this);
                }
                break;
            case kRadiationTag:
                if (!IsMutant()) {
                    const std::string name = weapon->GetName();
                    const int stacks = name == "Barret .50 cal" ? kBarretRadiationStacks
                                       : name == "Intervention" ? kInterventionRadiationStacks
                                                                : 0;
                    Afflict::WithRadiation(*this, stacks);
                }
                break;
            case kArmourPiercingTag:
                piercing = true;
                break;
            case kTransfusionTag:
                if (CanBeAfflicted()) {
                    Afflict::With<Transfusion>(*this);
                }
                break;
            case kSplitTag:
                if (!bullet.IsSplit() && shooter != nullptr && shooter->GetWeapon() == weapon) {
                    for (int piece = 0; piece < kSplitPieces; ++piece) {
                        KRN::QueueMessageOrDelete(new CreateBulletMsg(shooter, this));
                    }
                }
                break;
            default:
                // Tag 8 (the Desert Eagle's) acts on the critical roll when the bullet is made.
                break;
        }
    }
}

void Character::StepOnHazard(const Hazards& hazard) {
    CharacterHost& host = CharacterHost::Get();
    switch (hazard.GetHazardKind()) {
        case HazardKind::RadiationPool:
            Afflict::WithRadiation(*this, 0);
            if (radiationPoolSoundTimer <= 0.0f) {
                host.PlaySound(GameSound::Geiger);
                radiationPoolSoundTimer = kGeigerSeconds;
            }
            break;
        case HazardKind::Pitfall:
            if (pitfallTimer <= 0.0f) {
                host.PlaySound(GameSound::Pitfall);
                ChangeHealth(-maxHealth * kTrapDamageShare);
                pitfallTimer = kPitfallSeconds;
            }
            Afflict::With<Stun>(*this, kPitfallStunSeconds);
            // Used up: the pitfall is gone at the next message step.
            KRN::QueueMessageOrDelete(new DestroyEntityMsg(const_cast<Hazards*>(&hazard)));
            break;
        case HazardKind::BearTrap:
            if (bearTrapTimer <= 0.0f) {
                host.PlaySound(GameSound::BearTrap);
                ChangeHealth(-maxHealth * kTrapDamageShare);
                bearTrapTimer = kBearTrapSeconds;
            }
            Afflict::With<Bleeding>(*this);
            break;
        default:
            break;
    }
}

void Character::MeetFriend(Character& other) {
    CharacterHost& host = CharacterHost::Get();
    if (!IsPlayerCharacter() || other.IsEnemy()) {
        return;
    }
    if (!other.IsPlayableClass()) {
        return;
    }
    if (recruitTouchCount > kRecruitTouchFrames) {
        recruitEffectShown = false;
        recruitTouchCount = 0;
    }
    ++recruitTouchCount;
    if (other.IsInParty()) {
        host.SetNearPartyMember();
        // A companion's weapon compares with the driven character's as one on the ground does.
        if (const Weapon* theirs = other.GetWeapon()) {
            host.ShowWeaponInfo(*theirs);
        }
        if (!host.IsSaveScreenOpen() && host.WasInteractPressed()) {
            TradeWeapons(other);
        }
        return;
    }
    // A stranger who could join: its highlight shows once per approach.
    if (!host.IsNearPartyMember()) {
        host.HideWeaponInfo();
    }
    if (!recruitEffectShown) {
        recruitEffectShown = true;
        if (Emitter* highlight = MarkFireAndForget(host.CreateEffect(kRecruitEffect))) {
            const KRN::Size otherSize = other.GetSize();
            highlight->SetPosition(other.GetPosition() +
                                   KRN::Vector(otherSize.width / 2.0f, otherSize.height / 2.0f));
            highlight->Follow(&other);
            highlight->SetLife(kRecruitEffectSeconds);
        }
    }
}

void Character::TradeWeapons(Character& other) {
    Weapon* mine = weapon;
    Weapon* theirs = other.weapon;
    // Both are let go of before either is taken, so neither loses its new owner.
    for (Weapon* held : {mine, theirs}) {
        if (held != nullptr) {
            held->AddRef();
        }
    }
    SetWeapon(nullptr);
    other.SetWeapon(nullptr);
    SetWeapon(theirs);
    other.SetWeapon(mine);
    for (Weapon* held : {mine, theirs}) {
        if (held != nullptr) {
            held->Release();
        }
    }
}

void Character::TouchGroundWeapon(Weapon& lying) {
    CharacterHost& host = CharacterHost::Get();
    if (!IsPlayerCharacter()) {
        return;
    }
    host.SetNearbyWeapon(&lying);
    host.ShowWeaponInfo(lying);
    if (!host.IsSaveScreenOpen() && host.WasInteractPressed()) {
        EventRegistry::GetInstance()->SendEvent(GameEvents::PickupWeapon);
        host.PlaySound(GameSound::RifleReload);
    }
}

void Character::TouchHealthKit(const IEntity& kit) {
    CharacterHost& host = CharacterHost::Get();
    if (isEnemy || !(inParty || IsPlayerCharacter())) {
        return;
    }
    // One kit heals once: it answers to the first friendly character that used it up, so a
    // party member touching it in the same frame as the player does not heal everyone again.
    if (const auto* pickup = dynamic_cast<const HealthPickup*>(&kit);
        pickup != nullptr && pickup->GetUser() != this) {
        return;
    }
    host.HideWeaponInfo();
    if (host.GetTutorialStep() == kHealthKitTutorialStep) {
        host.SetTutorialStep(kHealthKitTutorialStep + 1);
    }
    EventRegistry::GetInstance()->SendEvent(GameEvents::PickupHealthKit);
}

void Character::Retarget(Character* attacker) {
    if (controller != nullptr) {
        controller->SetTarget(attacker);
    }
}
