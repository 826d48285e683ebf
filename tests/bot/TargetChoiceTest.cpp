/*
 * Checks how a target is picked from a list of candidates under given distance rules. Small
 * helpers build candidates, a table pairs each list with the expected choice, and one loop runs
 * the table. The answer is an index into the list, or an empty optional when nobody qualifies.
 */
#include "bot/TargetChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Fields not set here keep TargetCandidate's defaults; health is a fraction, with 1 as full.
TargetCandidate At(float distance, float health = 1.0f) {
    TargetCandidate candidate;
    candidate.distance = distance;
    candidate.healthFraction = health;
    return candidate;
}

TargetCandidate Attacking(float distance, float health = 1.0f) {
    TargetCandidate candidate = At(distance, health);
    candidate.attacking = true;
    return candidate;
}

TargetCandidate Boss(float distance, bool attacking) {
    TargetCandidate candidate = At(distance);
    candidate.boss = true;
    candidate.attacking = attacking;
    return candidate;
}

// Built as an attacker so that only the gone flag can rule it out: at distance 10 it would
// otherwise win.
TargetCandidate Gone(float distance) {
    TargetCandidate candidate = Attacking(distance);
    candidate.gone = true;
    return candidate;
}

struct Case {
    const char* what;
    std::vector<TargetCandidate> candidates;
    std::optional<size_t> chosen;
};

TEST(TargetChoiceTest, FollowsTheRulesInOrder) {
    TargetRules rules;
    rules.seekDistance = 450.0f;
    rules.defendDistance = 900.0f;
    // Idlers count up to 450 and attackers up to 900, so 451 and 901 fall just outside. Attackers
    // at 200 and 240 are near enough to each other for health to decide, those at 100 and 400 are
    // not. Comparisons with a NaN are false, so that row would catch a check that only drops
    // distances greater than the limit.
    const std::vector<Case> cases = {
        {"nobody about", {}, std::nullopt},
        {"one near", {At(200)}, 0},
        {"the nearest of two", {At(300), At(100)}, 1},
        {"an attacker before a nearer idler", {At(50), Attacking(400)}, 1},
        {"the nearest attacker", {Attacking(500), Attacking(250), At(10)}, 1},
        {"of two attackers about as near, the wounded one", {Attacking(200, 0.9f), Attacking(240, 0.2f)}, 1},
        {"of two attackers far apart, the nearer however hurt",
         {Attacking(100, 0.9f), Attacking(400, 0.1f)},
         0},
        {"an idler past the seek distance is left alone", {At(451)}, std::nullopt},
        {"an attacker past the seek distance is fought", {Attacking(800)}, 0},
        {"an attacker past the defend distance is not chased", {Attacking(901)}, std::nullopt},
        {"a boss minding its own business is not sought out", {Boss(100, false), At(300)}, 1},
        {"a boss that attacks is fought", {Boss(300, true), At(100)}, 0},
        {"the gone never count", {Gone(10), At(400)}, 1},
        {"nothing but the gone", {Gone(10), Gone(20)}, std::nullopt},
        {"a distance that is not a number never counts", {At(std::nanf("")), At(300)}, 1},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a failure, and the label tells which row it
        // was.
        EXPECT_EQ(ChooseTarget(c.candidates, rules), c.chosen) << c.what;
    }
}

TEST(TargetChoiceTest, TheWeaponsReachMovesTheSeekDistance) {
    const std::vector<TargetCandidate> candidates = {At(600)};
    TargetRules melee;
    melee.seekDistance = 300.0f;
    TargetRules rifle;
    // The same idler at 600 is beyond a seek distance of 300 but within 700, so only this field
    // changes the answer.
    rifle.seekDistance = 700.0f;
    EXPECT_FALSE(ChooseTarget(candidates, melee).has_value());
    EXPECT_EQ(ChooseTarget(candidates, rifle), 0u);
}

}  // namespace
