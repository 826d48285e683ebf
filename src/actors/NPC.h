#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/PartyMember.h"
#include "entities/ComputerController.h"
#include "entities/IObserver.h"
#include "framework/Geometry.h"

class Character;
class Entity;
class Jane;
class NpcList;

// What a computer controller is doing.
enum class NpcState : int {
    Idle = 0,
    Wander = 1,
    Return = 2,
    Combat = 3,
};

// The computer's controller for one character: townsfolk, companions, bandits, mutants and
// bosses all move and fight through it. Each frame it stands idle, wanders near its anchor,
// walks back to it or fights a target of the other side: keeping a fighting distance that
// suits its weapon, strafing, taking cover behind allies when told to, rolling for its skill
// and spreading a boss's aura. It reacts to the player's knockback push, follows its leader's
// lookouts, and shares kill experience when it is in the player's party.
//
// The anchor is what it stays near: a guard post (a plain entity), the character it follows
// (a leader, or the player's character for a companion), or its own character. Targets and
// allies are looked up in the gameplay state's list of controllers through its spatial index,
// so a search costs what the characters near it cost, not the whole list.
//
// Only the gameplay state and the respawn records create and delete controllers; a controller
// holds a reference to its character, its anchor and its target.
class NPC : public IObserver, public ComputerController, public PartyMember {
public:
    static constexpr float kAggroRadius = 250.0f;
    static constexpr float kPreferredRange = 250.0f;
    static constexpr float kSkillRollSeconds = 3.0f;
    // Beyond this from the player's character a controller does nothing at all (2.5 × the
    // picture's width); beyond kActiveDistance it keeps its place but does not act.
    static constexpr float kAsleepScreenWidths = 2.5f;
    static constexpr float kActiveDistance = 700.0f;
    // A friendly character farther than this from its anchor is put back on it.
    static constexpr float kLeashDistance = 700.0f;

    // Drives `character` (a reference is added; null: none) from the controllers in `list`,
    // staying near `anchor` (null: its own character, from the first update).
    NPC(Character* character, NpcList* list, Entity* anchor = nullptr);
    ~NPC() override;
    NPC(const NPC&) = delete;
    NPC& operator=(const NPC&) = delete;

    // One frame of decisions (see NPC.cpp).
    void Update(float elapsedSeconds);
    // "PushBack", "NPC_DEAD" and "GainExp".
    void HandleEvent(std::string eventName, void* data) override;

    // ComputerController.
    bool IsInactive() const override { return inactive; }
    Character* GetTarget() const override { return target; }
    void SetTarget(Character* newTarget) override;
    void AcquireTargetNow() override { AcquireTarget(true); }
    int GetAuraKind() const override { return auraKind; }
    // Each level the character gains makes it dearer: the price now + 500.
    void OnLevelUp() override;

    Character* GetCharacter() const override { return character; }
    // Puts the character at `point` (a respawn, a companion catching up), keeping the list's
    // index of positions true.
    void PlaceCharacter(KRN::Point point);
    // Adds a reference to the new one before letting go of the old one.
    void SetCharacter(Character* newCharacter) override;
    Entity* GetAnchor() const { return anchor; }
    void SetAnchor(Entity* newAnchor) override;
    // The controlled character's side; false without a character.
    bool IsEnemy() const;
    void SetInactive(bool value) { inactive = value; }
    NpcState GetState() const { return state; }
    void SetState(NpcState value) { state = value; }
    bool IsDefensive() const { return defensive; }
    void SetDefensive(bool value) { defensive = value; }

    // The reputation the player needs to recruit this character: the base price, plus 2000 for
    // each level it has over the player's character.
    int GetRecruitCost() const;
    int GetRecruitBaseCost() const { return recruitBaseCost; }
    void SetRecruitBaseCost(int cost) { recruitBaseCost = cost; }
    // A boss's aura: 1 command, 2 rage, 3 regeneration, 4 none but the size. Any kind but 0
    // makes the character half as large again.
    void SetAura(int kind);

    // The lines its speech bubble says, by what the character is.
    const std::vector<std::string>& GetBarkLines() const { return barkLines; }

    KRN::Point GetDestination() const { return destination; }
    KRN::Vector GetReturnOffset() const { return returnOffset; }
    float GetIdleTimer() const { return idleTimer; }
    float GetIdleDuration() const { return idleDuration; }
    float GetRetargetTimer() const { return retargetTimer; }
    float GetPreferredRange() const { return preferredRange; }
    float GetSkillTimer() const { return skillTimer; }
    int GetStrafeDirection() const { return strafeDirection; }

    // Called into a fight (a MUTt's pack mate, one of Jane's guards) rather than placed by
    // the world file: saves leave it out, and the one that called it may call again after a
    // load.
    bool IsReinforcement() const { return reinforcement; }
    void SetReinforcement(bool value) { reinforcement = value; }

    // The order controllers were made in; saves list them in this order.
    uint64_t GetSerial() const { return serial; }
    void SetSerial(uint64_t value) { serial = value; }
    // Where this controller stands in its list, for the list's own bookkeeping.
    size_t GetListSlot() const { return listSlot; }
    void SetListSlot(size_t slot) { listSlot = slot; }

private:
    // NPC.cpp
    // The anchor is a playable-class character with a controller of its own; null otherwise.
    NPC* LeaderController() const;
    void UpdateJanePhases(float elapsedSeconds);
    void SummonForJane(Jane& jane, float elapsedSeconds);
    void Act(float elapsedSeconds);
    void RollForSkill(float elapsedSeconds);
    // NPCFighting.cpp
    void AcquireTarget(bool forced);
    void ConsiderPlayerAsTarget(float rangeFactor);
    void TakeTarget(Character* candidate);
    void RandomisePreferredRange();
    void FaceToward(KRN::Point point);
    void FightFacing();
    void FightFromCover();
    void ApplyAura();
    // NPCMoving.cpp
    bool IsGoodDestination(float x, float y);
    void StartWander();
    void StartReturn();
    void Wander(float elapsedSeconds);
    void WalkBack();
    // The character may be moved and may fire this frame.
    bool CanAct() const;
    // NPCEvents.cpp
    void PushedBack(const void* data);
    void FillBarkLines();

    int recruitBaseCost = 50;
    NpcList* npcList = nullptr;
    bool inactive = false;
    NpcState state = NpcState::Idle;
    bool defensive = false;
    Entity* anchor = nullptr;
    Character* character = nullptr;
    Character* target = nullptr;
    int auraKind = 0;
    std::vector<std::string> barkLines;
    KRN::Point destination;
    KRN::Vector returnOffset;
    float idleTimer = 0.0f;
    float retargetTimer = 0.0f;
    float strafeTimer = 0.0f;
    float wanderTimer = 0.0f;
    float skillTimer = kSkillRollSeconds;
    float aggroRadius = kAggroRadius;
    float preferredRange = kPreferredRange;
    float idleDuration = 0.0f;
    int strafeDirection = 0;

    bool reinforcement = false;
    uint64_t serial = 0;
    size_t listSlot = 0;
    // Set while this controller's target search runs: leaders and followers ask each other,
    // and a world file may make two follow each other.
    bool searching = false;
};
