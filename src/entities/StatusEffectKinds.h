#pragma once

#include "entities/StatusEffect.h"

// The ten kinds of status effect a character can carry. Each is made for its target with the
// kind's own duration, statistic modifiers and particle effect; givers shorten or lengthen
// it with SetDuration (and a radiation's stacks with SetCount) before handing it to the
// target's AddStatusEffect. A fraction f in the modifiers makes GetStat answer v − v × f.
//
// Damage and healing ticks read the target's health, maximum health and level at the moment
// of the tick. With no target (it died) a kind's own step does nothing.

// Damage every second that grows with the stacks, with the health already lost and with the
// level; each tick adds a stack. Mutants never keep it and the character refuses new stacks
// for a second after one lands (Character::AddStatusEffect).
class Radiation : public StatusEffect {
public:
    static constexpr float kDuration = 5.0f;

    explicit Radiation(Character* target);

    int GetType() const override;
    void Update(float elapsedSeconds) override;
    int GetCount() const override { return count; }
    // Also restarts the full duration: fresh stacks run their whole time.
    void SetCount(int stacks) override;

private:
    int count = 1;
};

// Damage every second from the level and the health left; 20 % less speed.
class Bleeding : public StatusEffect {
public:
    static constexpr float kDuration = 5.0f;

    explicit Bleeding(Character* target);

    int GetType() const override;
    void Update(float elapsedSeconds) override;
};

// Damage every second from the level and the maximum health; 75 % less defence.
class Burning : public StatusEffect {
public:
    static constexpr float kDuration = 6.0f;

    explicit Burning(Character* target);

    int GetType() const override;
    void Update(float elapsedSeconds) override;
};

// Half the speed.
class Slow : public StatusEffect {
public:
    static constexpr float kDuration = 1.0f;

    explicit Slow(Character* target);

    int GetType() const override;
};

// The character neither moves nor fights (Character::IsIncapacitated).
class Stun : public StatusEffect {
public:
    static constexpr float kDuration = 4.0f;

    explicit Stun(Character* target);

    int GetType() const override;
};

// Bullets that hit the character heal whoever shot them.
class Transfusion : public StatusEffect {
public:
    static constexpr float kDuration = 10.0f;

    explicit Transfusion(Character* target);

    int GetType() const override;
    // Always: a class that runs its own effects drops a transfusion at once.
    bool IsExpired() const override;
};

// The character stands entranced, drawn toward its source: it neither moves nor fights, and
// its last velocity points at the source. The allure holds a reference to its source and
// stops pulling once the source is dead.
class Allure : public StatusEffect {
public:
    static constexpr float kDuration = 2.5f;

    Allure(Character* target, Character* source);
    ~Allure() override;

    int GetType() const override;
    void HandleEvent(std::string eventName, void* data) override;
    void Update(float elapsedSeconds) override;

    Character* GetSource() const { return source; }
    // Adds a reference to the new source before releasing the old one.
    void SetSource(Character* newSource);

private:
    Character* source = nullptr;
};

// The boss auras: a boss gives one to every ally near it each frame, so they last a second
// after the ally leaves it. All three answer the same type, so an ally carries one at a time
// and the last one given wins.

// 20 % more dexterity and accuracy.
class Command : public StatusEffect {
public:
    static constexpr float kDuration = 1.0f;

    explicit Command(Character* target);
};

// 20 % more strength and defence.
class Rage : public StatusEffect {
public:
    static constexpr float kDuration = 1.0f;

    explicit Rage(Character* target);
};

// 20 % more strength, defence, dexterity and accuracy, and 1 % of the maximum health healed
// every second. It shows no particle effect.
class Regen : public StatusEffect {
public:
    static constexpr float kDuration = 1.0f;

    explicit Regen(Character* target);

    void Update(float elapsedSeconds) override;
};
