/*
 * Holds what characters share: a weapon, a skill, stats, health and status effects. Weapons,
 * skills and effects can refer back to their character, so methods that drop them first take a
 * SelfReference, which keeps the character alive until they return. The game exit event breaks
 * those cycles by dropping all three. LoadStats fills the stats and resets health from them, while
 * AddStatusEffect decides whether a new effect replaces, merges or is refused.
 */
#include "entities/Character.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "app/Game.h"
#include "entities/Ability.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterSelfReference.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/StatisticsFile.h"
#include "entities/StatusEffect.h"
#include "entities/Weapon.h"
#include "entities/WeaponQuality.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

const KRN::Size kCharacterSize(64.0f, 48.0f);

// Characters collide with, and fire the events of, the world's second layer.
constexpr size_t kCollisionLayerIndex = 1;

// A radiation stack that lands costs this much health per stack and level, and no further
// radiation lands for a second after it.
constexpr float kRadiationHitPerStackAndLevel = 1.5f;
constexpr float kRadiationLockoutSeconds = 1.0f;

// The tutorial step that asks the player to step around the traps.
constexpr int kTrapTutorialStep = 2;

// Answers null when the world has fewer than two layers, so a character's collision layer may be
// null.
const Layer* WorldCollisionLayer() {
    const std::vector<Layer*> layers = World::GetInstance()->GetLayers();
    return layers.size() > kCollisionLayerIndex ? layers[kCollisionLayerIndex] : nullptr;
}

}  // namespace

// The layer is looked up once, at construction. Both registrations hand out this pointer and are
// undone in the destructor.
Character::Character() : collisionLayer(WorldCollisionLayer()) {
    size = kCharacterSize;
    EventRegistry* events = EventRegistry::GetInstance();
    events->Register(this, GameEvents::GameExit);
    events->Register(this, GameEvents::AvoidedTrap);
}

Character::Character(const std::string& animationName) : Character() {
    animation.SetAnimation(animationName);
}

Character::~Character() {
    // A weapon that still named this character its owner would have kept it alive, so the
    // one held now has another owner or none.
    if (Weapon* held = weapon) {
        weapon = nullptr;
        held->Release();
    }
    // Likewise a skill still held names another owner or none; it leaves the world with us.
    if (Ability* own = skill) {
        skill = nullptr;
        // While the game is ending no removal message is queued; only the reference is given up.
        if (!CharacterHost::Get().IsGameEnding()) {
            KRN::QueueMessageOrDelete(new DestroyEntityMsg(own));
        }
        own->Release();
    }
    EventRegistry* events = EventRegistry::GetInstance();
    events->Unregister(this, GameEvents::GameExit);
    events->Unregister(this, GameEvents::AvoidedTrap);
}

KRN::Rectangle Character::GetRect() const {
    return Entity::GetRect();
}

void Character::Attack() {
    if (weapon != nullptr) {
        weapon->Use();
    }
}

// Setting the weapon already held works too: the extra reference carries it through the Release,
// its owner is cleared, and the last step makes this character its owner again.
void Character::SetWeapon(Weapon* newWeapon) {
    // The new weapon is held before the old one goes: the old one may be all that keeps this
    // character alive.
    SelfReference keepAlive(this);
    if (newWeapon != nullptr) {
        newWeapon->AddRef();
    }
    Weapon* previous = weapon;
    weapon = newWeapon;
    if (previous != nullptr) {
        previous->SetOwner(nullptr);
        previous->Release();
    }
    if (newWeapon != nullptr) {
        newWeapon->SetOwner(this);
    }
}

int Character::RollWeaponQuality(int roll) const {
    return WeaponQuality::Roll(roll, Game::GetInstance()->GetDifficulty());
}

void Character::ClassUpdate() {}

KRN::TextureHandle& Character::GetPortrait() {
    return portrait;
}

std::string Character::GetSkillDescription() const {
    return {};
}

std::string Character::GetPassiveDescription() const {
    return {};
}

float Character::GetStat(int index) const {
    return stats.Get(index, level);
}

Weapon* Character::CreateDefaultWeapon() {
    return nullptr;
}

int Character::GetCharacterKind() const {
    return CharacterKind::Brawler;
}

int Character::GetMutantKind() const {
    return MutantKind::None;
}

bool Character::IsSkillRunning() const {
    return skill != nullptr && skill->IsRunning();
}

std::string Character::GetClassName() const {
    return ClassNameOfKind(GetCharacterKind());
}

bool Character::IsMutant() const {
    return GetCharacterKind() == CharacterKind::Mutant;
}

bool Character::IsPlayerCharacter() const {
    return CharacterHost::Get().GetPlayerCharacter() == this;
}

// Any value above zero re-arms the handling of death, so a revived character can die again. The
// value is not capped at the maximum here.
void Character::SetHealth(float value) {
    health = value;
    if (health > 0.0f) {
        deathHandled = false;
    }
}

void Character::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::GameExit) {
        // The weapon, the skill and the status effects hold references to this character:
        // drop them first, and stay alive until the handler is done.
        SelfReference keepAlive(this);
        SetWeapon(nullptr);
        SetSkill(nullptr);
        RemoveAllStatusEffects();
        return;
    }
    if (eventName == GameEvents::AvoidedTrap) {
        CharacterHost& host = CharacterHost::Get();
        const Character* player = host.GetPlayerCharacter();
        // Every character is registered for this event, but the step moves on once: the first
        // handler takes it from 2 to 3, and the rest no longer match.
        if (player != nullptr && data == player && host.GetTutorialStep() == kTrapTutorialStep) {
            host.SetTutorialStep(kTrapTutorialStep + 1);
        }
    }
}

// The level and side must be set beforehand, since the scaling uses both. A mutant's rows are read
// but not applied here, yet the answer is still true. Health is refilled to the maximum even when
// the section could not be read.
bool Character::LoadStats(const std::string& path) {
    const int kind = GetCharacterKind();
    const auto rows = StatisticsFile::ReadSectionFromFile(path, kind);
    if (rows && kind != CharacterKind::Mutant) {
        const int difficulty = Game::GetInstance()->GetDifficulty();
        for (const StatRow& row : *rows) {
            const StatEntry scaled = ScaleForDifficulty(row, isEnemy, level, difficulty);
            stats.Set(row.type, scaled.increase, scaled.base);
        }
    }
    maxHealth = GetStat(StatIndex::Health);
    SetHealth(maxHealth);
    return rows.has_value();
}

void Character::RemoveStatusEffect(int effectType) {
    // The effect removed may hold the last reference to this character.
    SelfReference keepAlive(this);
    statusEffects.RemoveFirst(effectType);
}

void Character::RemoveAllStatusEffects() {
    SelfReference keepAlive(this);
    statusEffects.RemoveAll();
}

bool Character::HasStatusEffect(int effectType) const {
    return statusEffects.Find(effectType) != nullptr;
}

StatusEffect* Character::FindStatusEffect(int effectType) const {
    return statusEffects.Find(effectType);
}

bool Character::IsIncapacitated() const {
    return HasStatusEffect(StatusEffectType::Stun) || HasStatusEffect(StatusEffectType::Allure);
}

// Lengthens the first unfinished effect whose exact class is the one asked for, and never shortens
// it: a duration of 3 becomes 5 when 5 is asked, and stays 3 when 2 is asked. False means nothing
// matched or the character is dead, so no effect was changed.
bool Character::ExtendStatusEffect(const std::type_info& kind, float seconds) {
    if (health <= 0.0f) {
        return false;
    }
    bool extended = false;
    statusEffects.Walk([&](StatusEffect* effect) {
        if (!extended && !effect->IsFinished() && typeid(*effect) == kind) {
            effect->SetDuration(std::max(effect->GetDuration(), seconds));
            extended = true;
        }
        return false;
    });
    return extended;
}

// Takes ownership of the effect: it is either appended or deleted, so the caller must not rely on
// the pointer afterwards. Except for radiation, a new effect replaces those of its type instead of
// adding to them.
void Character::AddStatusEffect(StatusEffect* effect) {
    if (effect == nullptr) {
        return;
    }
    SelfReference keepAlive(this);
    if (health <= 0.0f) {
        delete effect;
        return;
    }
    const int type = effect->GetType();
    if (type != StatusEffectType::Radiation) {
        while (HasStatusEffect(type)) {
            RemoveStatusEffect(type);
        }
        statusEffects.Append(effect);
        return;
    }
    // Tested before the merge, so a refused dose leaves the stacks already present as they were.
    if (IsMutant() || radiationLockout > 0.0f) {
        delete effect;
        return;
    }
    // The new effect absorbs the old one's stacks, and the damage counts the total. One stack
    // present and two arriving make three, which at level 4 cost 3 × 4 × 1.5 = 18 health.
    if (StatusEffect* present = FindStatusEffect(StatusEffectType::Radiation)) {
        effect->SetCount(effect->GetCount() + present->GetCount());
        RemoveStatusEffect(StatusEffectType::Radiation);
    }
    statusEffects.Append(effect);
    const int stacks = effect->GetCount();
    ChangeHealth(-(static_cast<float>(stacks) * static_cast<float>(level) * kRadiationHitPerStackAndLevel));
    radiationLockout = kRadiationLockoutSeconds;
}
