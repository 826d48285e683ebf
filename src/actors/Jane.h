#pragma once

#include <string>

#include "entities/Character.h"

class Ability;

// The tyrant of the wastes and the last fight of the game: fixed statistics at level 25, a
// Futuristic sawed-off shotgun, guards summoned from her bandits while she is fresh, and a
// skill chosen by how much health she has left. Her controller sets the skill mode from her
// health (NPC.cpp) and rolls for the skill as for anyone:
//   1 (above half health)          Allure: the one she fights is drawn to her, entranced;
//                                  8 s cooldown.
//   2 (a quarter to half, behind
//      her guards)                 her mortar; 6 s cooldown.
//   3 (below a quarter)            her stampede, again at every roll that lands.
class Jane : public Character {
public:
    static constexpr int kLevel = 25;
    static constexpr float kMaxHealth = 8500.0f;
    static constexpr float kAccuracy = 175.0f;
    static constexpr float kStrength = 115.0f;
    static constexpr float kDexterity = 75.0f;
    static constexpr float kDefense = 300.0f;
    static constexpr float kSpeed = 340.0f;
    static constexpr float kAllureCooldown = 8.0f;
    static constexpr float kMortarCooldown = 6.0f;
    // Summons: one try every 4 s, ten tries at most.
    static constexpr int kMostSummons = 10;
    static constexpr float kSummonSeconds = 4.0f;
    // The guards she calls are as seasoned as those of her compound.
    static constexpr int kGuardLevel = 20;

    Jane();

    // Character's frame, then walking or standing.
    void Update(float elapsedSeconds) override;
    // At the end of a game she lets go of her stampede as of her mortar (Character's).
    void HandleEvent(std::string eventName, void* data) override;
    // The skill of the current mode (above), when it is not cooling down, she is alive and
    // her controller has a target.
    void UseAbility() override;
    int GetType() const override;
    int GetCharacterKind() const override;

    // One summons try: a number drawn from 0 … 6; 0 … 3 bring a brawler, a cyborg, a
    // gunslinger or a sniper to her side as an enemy with its class statistics, a controller
    // that stays near her and a respawn record; 4 … 6 bring no one. True when someone came.
    bool Summon();

    int GetSkillMode() const { return skillMode; }
    void SetSkillMode(int mode) { skillMode = mode; }
    // Her mortar is her skill (GetSkill); her stampede is her own.
    Ability* GetStampede() const { return stampede; }
    int GetSummonCount() const { return summonCount; }
    void SetSummonCount(int count) { summonCount = count; }
    float GetSummonTimer() const { return summonTimer; }
    void SetSummonTimer(float seconds) { summonTimer = seconds; }

protected:
    // Her stampede leaves the world with her.
    ~Jane() override;

private:
    // The one her controller fights; null for none.
    Character* ControllerTarget() const;
    void CastAllure(Character& target);
    // Puts `ability` into the world (a CreateAbility message) and starts it.
    static void Launch(Ability& ability);
    void ReleaseStampede();

    int skillMode = 1;
    Ability* stampede = nullptr;
    int summonCount = 0;
    float summonTimer = kSummonSeconds;
};
