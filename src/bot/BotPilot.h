#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bot/BotMap.h"
#include "bot/PathFinder.h"
#include "framework/Geometry.h"

class BotHands;
class Character;
class GameplayState;
class Weapon;

// Where the objective the bot works on lies, as the compass shows it.
struct BotObjective {
    // The index of the current objective; equal to `count` once all are done.
    size_t index = 0;
    size_t count = 0;
    // In pixels; meaningless once all are done.
    KRN::Point point;
};

// The objective the running game is at and where the compass points for it.
BotObjective CurrentObjective(const GameplayState& state);

// Plays the running game for one frame through the bot's hands. It reads what a player sees
// (where things are, its health, its weapon, the compass's target) and decides: fight what
// attacks it with its weapon, its skill and the push; pick up a health kit when hurt and a
// better weapon when one lies near; else walk the path over passable tiles to the objective
// and look around there until the objective is done.
class BotPilot {
public:
    explicit BotPilot(uint32_t seed) : randomState(seed == 0 ? 1u : seed) {}

    // One frame of `elapsedSeconds` of game time.
    void Play(GameplayState& state, BotHands& hands, float elapsedSeconds);

    // Forgets the map and the way, for a new game.
    void Reset();

    // What the bot is about, for the summary and for debugging.
    enum class Activity { Walking, Fighting, Healing, FetchingWeapon, LookingAround, Waiting };
    Activity GetActivity() const { return activity; }

    // How good a weapon is to hold: its damage a second, from its base damage, its tier and its
    // rate of fire (a shotgun's pellets counted).
    static float WeaponScore(const Weapon& weapon);
    // The distance the bot fights at with a weapon of that kind, and the farthest it shoots at.
    static float FightingDistance(int weaponKind);
    static float ShootingDistance(int weaponKind);

private:
    struct Goal {
        KRN::Point point;
        // Close enough, in pixels.
        float reach = 24.0f;
    };

    void RefreshMap(GameplayState& state, float elapsedSeconds);
    Character* ChooseEnemy(GameplayState& state, const Character& me);
    void Fight(GameplayState& state, BotHands& hands, Character& me, Character& enemy, float elapsedSeconds);
    // The enemies within `within` of `here`, and the way away from them (nearer ones weigh more).
    int CountThreats(GameplayState& state, KRN::Point here, float within, KRN::Vector& away) const;
    bool FriendInTheWay(GameplayState& state, const Character& me, KRN::Point from, KRN::Point to) const;
    const Weapon* BetterWeaponNearby(const GameplayState& state, const Character& me) const;
    std::optional<KRN::Point> HealthKitNearby(GameplayState& state, const Character& me) const;
    // Walks toward the goal by the path; true once there.
    bool WalkTo(BotHands& hands, const Character& me, KRN::Point goal, float reach, float elapsedSeconds);
    void Steer(BotHands& hands, KRN::Vector direction);
    // Steers that way when the ground a tile ahead is open and free of traps; false if not.
    bool SteerIfOpen(BotHands& hands, KRN::Point here, KRN::Vector direction);
    void AimAt(GameplayState& state, BotHands& hands, KRN::Point worldPoint);
    bool HasClearShot(KRN::Point from, KRN::Point to) const;
    KRN::Point LookAroundPoint(KRN::Point around);
    uint32_t NextRandom();

    BotMap map;
    float mapAge = 1e9f;
    std::vector<GridCell> path;
    size_t pathStep = 0;
    std::optional<GridCell> pathGoal;
    float pathAge = 0.0f;
    // Unstuck: how long the character has not moved while walking, and a way out being tried.
    KRN::Point lastPosition;
    float stillSeconds = 0.0f;
    float wiggleSeconds = 0.0f;
    KRN::Vector wiggleDirection;
    // Looking around the objective's place until its event comes.
    std::optional<KRN::Point> lookPoint;
    size_t lookObjective = SIZE_MAX;
    float lookSeconds = 0.0f;
    // Weapons and kits the bot gave up on (could not reach in time), by where they lay.
    std::vector<KRN::Point> givenUp;
    std::optional<KRN::Point> fetching;
    float fetchSeconds = 0.0f;
    float strafeSeconds = 0.0f;
    float strafeSign = 1.0f;
    Activity activity = Activity::Waiting;
    uint32_t randomState;
};
