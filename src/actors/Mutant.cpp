/*
 * Gives the mutant kinds their shared frame: the base update, then two clocks and the animation,
 * all standing still while the mutant is asleep. Derived kinds supply the numbers through
 * SetStatistics, and GetStat reads them back.
 */
#include "actors/Mutant.h"

#include <utility>

#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"

// The base is built first from an intact `walk`; only then is the string moved into the member.
Mutant::Mutant(std::string walk, std::string idle)
    : Character(walk), walkAnimation(std::move(walk)), idleAnimation(std::move(idle)) {}

bool Mutant::IsAsleep(float elapsedSeconds) const {
    // Written as a negation so that a NaN time counts as asleep too.
    if (!(elapsedSeconds > 0.0f)) {
        return true;
    }
    const Character* player = CharacterHost::Get().GetPlayerCharacter();
    // Without a player's character there is no distance to measure, and the mutant stays awake.
    return player != nullptr && (position - player->GetPosition()).Length() > kFreezeDistance;
}

void Mutant::Update(float elapsedSeconds) {
    // A frozen mutant's clocks stop with the rest of it.
    const bool asleep = IsAsleep(elapsedSeconds);
    Character::Update(elapsedSeconds);
    if (asleep) {
        return;
    }
    regenTimer += elapsedSeconds;
    skillClock += elapsedSeconds;
    Animate();
}

void Mutant::Animate() {
    if (moving) {
        if (animation.GetAnimationName() != walkAnimation) {
            SetAnimation(walkAnimation);
        }
    } else {
        SetAnimation(idleAnimation);
    }
}

float Mutant::GetStat(int index) const {
    switch (index) {
        case StatIndex::Health:
            return maxHealth;
        case StatIndex::Accuracy:
            return accuracy;
        case StatIndex::Strength:
            return strength;
        case StatIndex::Dexterity:
            return dexterity;
        case StatIndex::Defense:
            return defense;
        case StatIndex::Speed:
            return static_cast<float>(speedValue);
        default:
            return 0.0f;
    }
}

int Mutant::GetCharacterKind() const {
    return CharacterKind::Mutant;
}

void Mutant::SetStatistics(float maximumHealth, float newStrength, float newAccuracy, float newDexterity,
                           float newDefense, int newSpeed) {
    maxHealth = maximumHealth;
    strength = newStrength;
    accuracy = newAccuracy;
    dexterity = newDexterity;
    defense = newDefense;
    speedValue = newSpeed;
    // Needs the new maximum set above; any change of level therefore also heals fully.
    SetHealth(maxHealth);
}
