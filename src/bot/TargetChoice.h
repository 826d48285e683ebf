#pragma once

#include <optional>
#include <span>

// What the bot knows of one hostile character when it picks whom to fight.
struct TargetCandidate {
    // From the bot's character, centre to centre, in pixels.
    float distance = 0.0f;
    // Health left as a fraction of the maximum (0 to 1).
    float healthFraction = 1.0f;
    // Its controller has the bot's character (or one of its party) as its target.
    bool attacking = false;
    // A boss or Jane: fought when it is the objective or when it attacks, never sought out.
    bool boss = false;
    // Parked (out of the world), dead or otherwise not there to be fought.
    bool gone = false;
};

// The rules the bot fights by, with the distances from its weapon.
struct TargetRules {
    // Beyond this an enemy that is not attacking is left alone.
    float seekDistance = 250.0f;
    // An attacker farther than this is out of reach and not chased.
    float defendDistance = 900.0f;
};

// The enemy to fight now, by index into `candidates`, or none:
// 1. gone candidates never count;
// 2. those attacking come first, the nearest of them; among nearly equal distances (within
//    kSameDistance) the one with the least health left, so a wounded one is finished off;
// 3. with none attacking, the nearest that is not a boss within the seek distance;
// 4. attackers beyond the defend distance and others beyond the seek distance are ignored.
std::optional<size_t> ChooseTarget(std::span<const TargetCandidate> candidates, const TargetRules& rules);

inline constexpr float kSameDistance = 64.0f;
