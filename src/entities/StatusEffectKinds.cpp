/*
 * Gives each kind of status effect its numbers and its per-frame step. The constructors hand the
 * base class a duration and a particle effect name, and some fill the modifier map. The Update
 * overrides act on the target first and then call StatusEffect::Update, which moves the shared
 * timers on. Radiation, bleeding and burning wait for the base's tick timer, reset it and deal
 * damage; regeneration heals in every frame instead. Allure also handles events itself, because it
 * keeps a second counted reference, to its source.
 */
#include "entities/StatusEffectKinds.h"

#include <cmath>
#include <string>
#include <utility>

#include "entities/Character.h"
#include "entities/CharacterStatistics.h"
#include "entities/GameEventNames.h"

namespace {

// Damage and healing come once a second; the time beyond the second is dropped.
constexpr float kTickSeconds = 1.0f;

// Radiation hurts per stack: half a percent of the health already lost, plus per level.
constexpr float kRadiationPerLostHealth = 0.005f;
constexpr float kRadiationPerLevel = 1.5f;
// Bleeding: per level, plus 6 % of the health left.
constexpr float kBleedingPerLevel = 2.5f;
constexpr float kBleedingPerHealth = 0.06f;
// Burning: per level, plus 5 % of the maximum health.
constexpr float kBurningPerLevel = 2.5f;
constexpr float kBurningPerMaxHealth = 0.05f;

constexpr float kBleedingSpeedLoss = 0.2f;
// Three quarters are taken away: a defence of 40 counts as 10 while the character burns.
constexpr float kBurningDefenseLoss = 0.75f;
constexpr float kSlowSpeedLoss = 0.5f;
// A negative fraction raises the statistic.
constexpr float kAuraBoost = -0.2f;
// Regeneration heals this fraction of the maximum health per second.
constexpr float kRegenPerSecond = 0.01f;
// An allured character is drawn at half its speed.
constexpr float kAllurePullFactor = 0.5f;

constexpr const char* kRadiationVisual = "radiationEffect";
constexpr const char* kBleedingVisual = "bleedingEffect";
constexpr const char* kBurningVisual = "fire";
// Slowed and stunned characters show the same dizzy stars.
constexpr const char* kSlowVisual = "stunEffect";
constexpr const char* kStunVisual = "stunEffect";
constexpr const char* kTransfusionVisual = "transfusion";
constexpr const char* kAllureVisual = "allure";
constexpr const char* kCommandVisual = "command2";
constexpr const char* kRageVisual = "rage2";

float LevelOf(const Character& character) {
    return static_cast<float>(character.GetLevel());
}

}  // namespace

// --- Radiation

Radiation::Radiation(Character* target) : StatusEffect(target, kDuration, kRadiationVisual) {}

int Radiation::GetType() const {
    return StatusEffectType::Radiation;
}

void Radiation::Update(float elapsedSeconds) {
    if (target != nullptr && tickTimer >= kTickSeconds) {
        tickTimer = 0.0f;
        const float healthLost = target->GetMaxHealth() - target->GetHealth();
        const float perStack = healthLost * kRadiationPerLostHealth + LevelOf(*target) * kRadiationPerLevel;
        // The count is used before it grows, so a fresh radiation hits with 1 stack, then 2, then
        // 3. At level 4 with 200 health lost, a stack costs 200 × 0.005 + 4 × 1.5 = 7, and the
        // third tick would cost 21 for the same loss. The call can kill the target, and the death
        // event then clears `target`, so nothing after it may use the pointer.
        target->ChangeHealth(-(static_cast<float>(count) * perStack));
        ++count;
    }
    StatusEffect::Update(elapsedSeconds);
}

void Radiation::SetCount(int stacks) {
    count = stacks;
    // A giver that wants another duration must call SetDuration after SetCount, or this line
    // overwrites it with the full 5 s.
    timeLeft = kDuration;
}

// --- Bleeding

Bleeding::Bleeding(Character* target) : StatusEffect(target, kDuration, kBleedingVisual) {
    modifiers[StatIndex::Speed] = kBleedingSpeedLoss;
}

int Bleeding::GetType() const {
    return StatusEffectType::Bleeding;
}

void Bleeding::Update(float elapsedSeconds) {
    if (target != nullptr && tickTimer >= kTickSeconds) {
        tickTimer = 0.0f;
        // The health part shrinks as the target weakens: at level 4 with 200 health the tick costs
        // 10 + 12 = 22, and the next one, from 178, costs 10 + 10.68.
        target->ChangeHealth(
            -(LevelOf(*target) * kBleedingPerLevel + target->GetHealth() * kBleedingPerHealth));
    }
    StatusEffect::Update(elapsedSeconds);
}

// --- Burning

Burning::Burning(Character* target) : StatusEffect(target, kDuration, kBurningVisual) {
    modifiers[StatIndex::Defense] = kBurningDefenseLoss;
}

int Burning::GetType() const {
    return StatusEffectType::Burning;
}

void Burning::Update(float elapsedSeconds) {
    // Burning waits for a little more than the full second.
    if (target != nullptr && tickTimer > kTickSeconds) {
        tickTimer = 0.0f;
        // Unlike bleeding, this does not ease off as health falls: at level 4 with a maximum of
        // 300, each tick costs 10 + 15 = 25.
        target->ChangeHealth(
            -(LevelOf(*target) * kBurningPerLevel + target->GetMaxHealth() * kBurningPerMaxHealth));
    }
    StatusEffect::Update(elapsedSeconds);
}

// --- Slow, Stun, Transfusion

Slow::Slow(Character* target) : StatusEffect(target, kDuration, kSlowVisual) {
    modifiers[StatIndex::Speed] = kSlowSpeedLoss;
}

int Slow::GetType() const {
    return StatusEffectType::Slow;
}

Stun::Stun(Character* target) : StatusEffect(target, kDuration, kStunVisual) {}

int Stun::GetType() const {
    return StatusEffectType::Stun;
}

Transfusion::Transfusion(Character* target) : StatusEffect(target, kDuration, kTransfusionVisual) {}

int Transfusion::GetType() const {
    return StatusEffectType::Transfusion;
}

// Only this answer is fixed. The character's own update asks IsFinished, so there the effect still
// runs its ten seconds.
bool Transfusion::IsExpired() const {
    return true;
}

// --- Allure

Allure::Allure(Character* target, Character* source) : StatusEffect(target, kDuration, kAllureVisual) {
    // Goes through the setter so that the reference is counted; `source` is still null here, so
    // nothing is released.
    SetSource(source);
}

Allure::~Allure() {
    SetSource(nullptr);
}

int Allure::GetType() const {
    return StatusEffectType::Allure;
}

void Allure::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::NpcDead && source != nullptr && data == static_cast<void*>(source)) {
        SetSource(nullptr);
    }
    // Passed on in every case, because the same event may concern the target. The name is moved
    // only now, after its last comparison.
    StatusEffect::HandleEvent(std::move(eventName), data);
}

void Allure::Update(float elapsedSeconds) {
    // A source that died without its death being announced (no player) stops pulling too.
    if (source != nullptr && source->GetHealth() <= 0.0f) {
        SetSource(nullptr);
    }
    if (target != nullptr && source != nullptr) {
        const KRN::Vector toSource = source->GetPosition() - target->GetPosition();
        // Going through the angle gives a direction of length 1 without dividing by the distance;
        // with both characters on the same spot, atan2(0, 0) is 0 and the pull points along x. For
        // an offset of (30, 40) the direction is (0.6, 0.8), and a speed of 100 gives a velocity
        // of (30, 40).
        const double angle = std::atan2(static_cast<double>(toSource.y), static_cast<double>(toSource.x));
        const KRN::Vector direction(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        target->SetVelocity(direction * (target->GetStat(StatIndex::Speed) * kAllurePullFactor));
    }
    StatusEffect::Update(elapsedSeconds);
}

// Setting the current source again must not let its count touch zero, hence the new reference
// comes first. The field is switched before Release, so it never points at a character already let
// go.
void Allure::SetSource(Character* newSource) {
    if (newSource != nullptr) {
        newSource->AddRef();
    }
    Character* old = source;
    source = newSource;
    if (old != nullptr) {
        old->Release();
    }
}

// --- The boss auras

Command::Command(Character* target) : StatusEffect(target, kDuration, kCommandVisual) {
    // The negative fraction turns v − v × f into a gain: a dexterity of 50 becomes 50 + 50 × 0.2 =
    // 60.
    modifiers[StatIndex::Dexterity] = kAuraBoost;
    modifiers[StatIndex::Accuracy] = kAuraBoost;
}

Rage::Rage(Character* target) : StatusEffect(target, kDuration, kRageVisual) {
    modifiers[StatIndex::Strength] = kAuraBoost;
    modifiers[StatIndex::Defense] = kAuraBoost;
}

Regen::Regen(Character* target) : StatusEffect(target, kDuration, nullptr) {
    modifiers[StatIndex::Strength] = kAuraBoost;
    modifiers[StatIndex::Defense] = kAuraBoost;
    modifiers[StatIndex::Dexterity] = kAuraBoost;
    modifiers[StatIndex::Accuracy] = kAuraBoost;
}

void Regen::Update(float elapsedSeconds) {
    if (target != nullptr) {
        // Scaled by the frame's time instead of waiting for a tick, so the total does not depend
        // on the frame rate: a maximum of 200 gives 0.032 in a 0.016 s frame and 2 over a second.
        target->ChangeHealth(target->GetStat(StatIndex::Health) * kRegenPerSecond * elapsedSeconds);
    }
    StatusEffect::Update(elapsedSeconds);
}
