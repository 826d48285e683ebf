// Health, death and levelling.
#include <algorithm>

#include "app/Game.h"
#include "content/Emitter.h"
#include "entities/Ability.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterSelfReference.h"
#include "entities/ComputerController.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/Weapon.h"
#include "framework/Random.h"
#include "gameplay/CreateHealthPickupMsg.h"
#include "gameplay/CreateWeaponMsg.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"

namespace {

// The player's character shakes the view when hurt.
constexpr int kHurtShakeStrength = 2;
constexpr float kHurtShakeSeconds = 0.3f;

// The blood a dying character leaves behind.
constexpr const char* kDeathEffect = "bloodEffect";
constexpr int kDeathEffectParticles = 45;
constexpr float kDeathEffectSeconds = 0.8f;

constexpr const char* kLevelUpEffect = "levelUp";
constexpr float kLevelUpEffectSeconds = 0.25f;
// A level-up heals this fraction of the new maximum, more on harder settings (it never lifts
// health over the old maximum).
constexpr float kLevelUpHeal = 0.15f;
constexpr float kLevelUpHealPerDifficulty = 0.1f;

// The tutorial step that points at the first bandit; killing it moves the tutorial on.
constexpr int kBanditTutorialStep = 3;

// A boss's death is worth reputation by the aura it spread: the three lieutenants 500, Jane
// 2500.
constexpr int kCommandAura = 1;
constexpr int kRageAura = 2;
constexpr int kRegenerationAura = 3;
constexpr int kSizeOnlyAura = 4;
constexpr int kBossReputation = 500;
constexpr int kJaneReputation = 2500;

// Percentages, rolled as 1 … 100 and compared with less-than: 44 % of the enemies in play
// leave loot, 24 % of the mutants a health kit.
constexpr int kEnemyLootChance = 45;
constexpr int kMutantKitChance = 25;

}  // namespace

int Character::ExperienceToNextLevel() const {
    return static_cast<int>(static_cast<float>(level - 1) * 9.5f + 4.0f);
}

void Character::SetExperience(int value) {
    experience = level >= kMaxLevel ? 0 : value;
}

void Character::ChangeHealth(float delta) {
    SelfReference keepAlive(this);
    const bool wasAlive = health > 0.0f;
    health += delta;
    CharacterHost& host = CharacterHost::Get();
    const Character* player = host.GetPlayerCharacter();
    if (player != nullptr && health <= 0.0f && wasAlive && !deathHandled) {
        Die();
    }
    if (player != nullptr && player == this && delta < 0.0f) {
        World::GetInstance()->GetCamera().Shake(kHurtShakeStrength, kHurtShakeSeconds);
    }
    if (!IsMutant()) {
        health = std::min(health, maxHealth);
    }
}

void Character::Die() {
    deathHandled = true;
    RemoveAllStatusEffects();
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
    DropLoot();
    CharacterHost& host = CharacterHost::Get();
    // An enemy comes back later: its respawn records wait from now.
    host.MarkRespawnDead(*this);

    EventRegistry* events = EventRegistry::GetInstance();
    events->SendEvent(GameEvents::NpcDead, static_cast<void*>(this));

    if (Emitter* blood = host.CreateEffect(kDeathEffect)) {
        blood->SetPosition(position);
        blood->SetMaxParticles(kDeathEffectParticles);
        blood->SetLife(kDeathEffectSeconds);
        blood->SetFireAndForget(true);
    }
    if (isEnemy) {
        events->SendEvent(GameEvents::GainExp, static_cast<void*>(&level));
    }
    host.AwardKillReputation(*this);
    if (!name.empty()) {
        host.ReportObjectiveEvent(name);
    }
    if (IsPlayerCharacter()) {
        return;
    }
    if (!isEnemy) {
        // A townsperson or companion is gone for good, and so is its controller.
        host.RetireController(*this);
        return;
    }
    const int aura = controller != nullptr ? controller->GetAuraKind() : 0;
    if (aura == kCommandAura || aura == kRageAura || aura == kSizeOnlyAura) {
        host.ChangeReputation(kBossReputation);
    } else if (aura == kRegenerationAura) {
        host.ChangeReputation(kJaneReputation);
    } else if (host.GetTutorialStep() == kBanditTutorialStep) {
        host.SetTutorialStep(kBanditTutorialStep + 1);
        // The first bandit leaves a health kit for the tutorial's next step.
        KRN::QueueMessageOrDelete(new CreateHealthPickupMsg(position));
    }
}

void Character::DropLoot() {
    if (isEnemy && !IsMutant()) {
        // Enemies in play sometimes leave their weapon, or else a health kit.
        if (KRN::Random::Next() % 100 + 1 < kEnemyLootChance && HasActiveController()) {
            if (KRN::Random::Next() % 2 == 1 && weapon != nullptr) {
                DropWeapon();
            } else {
                KRN::QueueMessageOrDelete(new CreateHealthPickupMsg(position));
            }
        }
    } else if (!IsMutant()) {
        // Townsfolk and party members always leave theirs.
        if (weapon != nullptr) {
            DropWeapon();
        }
    } else if (KRN::Random::Next() % 100 + 1 < kMutantKitChance) {
        KRN::QueueMessageOrDelete(new CreateHealthPickupMsg(position));
    }
}

void Character::DropWeapon() {
    KRN::QueueMessageOrDelete(new CreateWeaponMsg(weapon));
    // The weapon on the ground is a copy: the dead let go of theirs, which breaks the
    // reference each holds to the other.
    SetWeapon(nullptr);
}

bool Character::HasActiveController() const {
    return controller != nullptr && !controller->IsInactive();
}

void Character::LevelUp() {
    SelfReference keepAlive(this);
    ++level;
    const float difficulty = static_cast<float>(Game::GetInstance()->GetDifficulty());
    ChangeHealth(GetStat(StatIndex::Health) * (kLevelUpHeal + kLevelUpHealPerDifficulty * difficulty));
    maxHealth = GetStat(StatIndex::Health);
    if (Emitter* glow = CharacterHost::Get().CreateEffectOn(kLevelUpEffect, this)) {
        glow->SetLife(kLevelUpEffectSeconds);
        glow->SetFireAndForget(true);
    }
    if (skill != nullptr) {
        skill->SetLevel(Ability::TierForLevel(level));
    }
    if (controller != nullptr) {
        controller->OnLevelUp();
    }
}
