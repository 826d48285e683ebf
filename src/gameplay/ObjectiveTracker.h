#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/Spawn.h"

// The chain of objectives that wins the game, completed strictly in order. Each waits for one
// event name: an area reached, a story character talked to, a named character's death. The
// current one is shown in the bar at the top of the screen and the compass points at its
// place; completing it plays the coin sound, pays 500 reputation and shows a banner for three
// seconds. Talking to the mayor also opens the wall of Jane's compound. The chain comes from
// the world file, which also keeps how far a saved game got.
//
// There is one tracker per process; the gameplay state fills it when a world loads and
// clears it when the game ends.
class ObjectiveTracker {
public:
    static constexpr int kReputationReward = 500;
    // The completion banner shows this long.
    static constexpr float kBannerSeconds = 3.0f;
    // What a save names as done before the first objective is.
    static constexpr const char* kNoneDone = "Tutorial";
    // The story character whose words open Jane's compound.
    static constexpr const char* kMayorObjective = "Talked to the mayor of Jamestown";
    // The tile event of the compound's wall.
    static constexpr const char* kCompoundWallEvent = "Janes Compound Wall";

    static ObjectiveTracker* GetInstance();

    ObjectiveTracker(const ObjectiveTracker&) = delete;
    ObjectiveTracker& operator=(const ObjectiveTracker&) = delete;

    // Appends the objective and has the running game's player listen for its event name, so
    // the player hears it and passes it on to CheckObjective.
    void AddObjective(ObjectiveRow objective);
    // Restores a saved game's progress from the name of the last objective done: the one after
    // the last objective of that name becomes current. A name that matches none ("Tutorial",
    // or nothing) starts at the first.
    void SetCurrent(const std::string& lastDone);
    // Completes the current objective when `eventName` is its event: the coin sound, the
    // reward, the banner. False (and nothing changes) for any other name, a chain already done
    // or a game without a player.
    bool CheckObjective(const std::string& eventName);
    void Update(float elapsedSeconds);
    // The objective bar with the current objective's text, and the completion banner.
    void Render();
    // Forgets every objective; the next world load sets the current one again.
    void Clear();

    size_t GetCurrent() const { return current; }
    size_t GetCount() const { return objectives.size(); }
    // Null past the last.
    const ObjectiveRow* GetObjective(size_t index) const {
        return index < objectives.size() ? &objectives[index] : nullptr;
    }
    const std::vector<ObjectiveRow>& GetObjectives() const { return objectives; }
    // Every objective is done. A chain without objectives is never done: such a world has
    // nothing to win.
    bool IsComplete() const { return !objectives.empty() && current >= objectives.size(); }
    // What a save writes as its current objective: the event of the last objective done,
    // "Tutorial" before the first; nothing once the chain is complete, or for a chain without
    // objectives (such a save starts at the first).
    std::optional<std::string> SavedProgress() const;

    // Time since the last completion; the banner shows while it is below kBannerSeconds.
    float GetMessageTimer() const { return messageTimer; }
    void SetMessageTimer(float seconds) { messageTimer = seconds; }
    bool IsBannerShown() const { return messageTimer < kBannerSeconds; }

private:
    ObjectiveTracker() = default;
    ~ObjectiveTracker() = default;

    // Every cell of the collision layer that belongs to the compound wall becomes open ground:
    // nothing drawn, passable, its tile number and event kept so a save keeps the opening.
    static void OpenCompoundWall();

    std::vector<ObjectiveRow> objectives;
    size_t current = 0;
    float messageTimer = kBannerSeconds;
};
