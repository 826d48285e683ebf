#pragma once

#include "actors/Mutant.h"

// The mutant hound: fast, biting, and from level 5 able to call another of its kind to the
// fight. Every 45 s of its skill clock its controller's skill roll may call: a level-L MUTt
// calls with a chance of (L + 5) % and otherwise waits another 45 s. The one it calls comes
// at its own level, 100 px to its left and 25 px above it, with a controller and a respawn
// record of its own.
//
// So that a long fight beside a pack cannot fill the wastes, a MUTt calls at most
// kMostCalls others in a game, and a called MUTt calls no one (it is not kept in saves
// either: after loading, the pack calls anew).
class MUTt : public Mutant {
public:
    static constexpr float kCallCooldown = 45.0f;
    static constexpr int kLeastCallingLevel = 5;
    static constexpr int kCallChanceAboveLevel = 5;
    static constexpr int kMostCalls = 2;
    static constexpr float kCallOffsetX = -100.0f;
    static constexpr float kCallOffsetY = -25.0f;

    explicit MUTt(int level);

    // The pack call.
    void UseAbility() override;
    int GetMutantKind() const override;
    // 35·L + 130 health, 8.5·L + 12 strength, no accuracy, L + 50 dexterity, 7·L + 6 defence,
    // L + 385 speed.
    void SetStatsForLevel(int newLevel) override;

    // This MUTt was called by another.
    bool WasCalled() const { return called; }
    void SetCalled(bool value) { called = value; }
    int GetCallsMade() const { return callsMade; }

protected:
    ~MUTt() override = default;

private:
    bool called = false;
    int callsMade = 0;
};
