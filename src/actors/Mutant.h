#pragma once

#include <string>

#include "entities/Character.h"

// The wasteland's mutants: characters whose statistics come from their kind's formulas of
// the level (SetStatsForLevel) rather than the class statistics file, which walk and stand
// with their kind's animations and keep two clocks their kinds act on: one for regeneration
// and one for their skill. Every mutant is an enemy, driven by a computer controller.
//
// A mutant's statistics are its own numbers, untouched by status effects; it moves at its
// speed value and its health may rise above its maximum.
class Mutant : public Character {
public:
    // Plays `walkAnimation` while moving and `idleAnimation` while standing.
    Mutant(std::string walkAnimation, std::string idleAnimation);

    // Character's frame, then the two clocks and the animation.
    void Update(float elapsedSeconds) override;
    // 0 maximum health, 1 accuracy, 2 strength, 3 dexterity, 4 defence, 5 speed; 0 for any
    // other index.
    float GetStat(int index) const override;
    int GetCharacterKind() const override;
    // The statistics of `newLevel`, with health at the new maximum.
    virtual void SetStatsForLevel(int newLevel) = 0;

    float GetRegenTimer() const { return regenTimer; }
    float GetSkillClock() const { return skillClock; }
    void SetSkillClock(float seconds) { skillClock = seconds; }

protected:
    ~Mutant() override = default;

    // Stores the statistics of the kind's formulas and fills health to the maximum.
    void SetStatistics(float maximumHealth, float newStrength, float newAccuracy, float newDexterity,
                       float newDefense, int newSpeed);

    float strength = 0.0f;
    float accuracy = 0.0f;
    float dexterity = 0.0f;
    float defense = 0.0f;
    int speedValue = 0;
    float regenTimer = 0.0f;
    float skillClock = 0.0f;

private:
    // Walk while moving (unless walking already), the first idle frame while standing.
    void Animate();
    // Character's update does nothing this frame: no time passed, or the mutant is frozen
    // far from the player's character.
    bool IsAsleep(float elapsedSeconds) const;

    std::string walkAnimation;
    std::string idleAnimation;
};
