#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What decides the game at one moment, hashed: the random generator's state, the screen, the
// player's choices, every entity in the world (its kind, place, health, level and weapon), the
// player's character, the weapons lying on the ground and the progress through the objectives
// (with the reputation they pay). Kept as parts, so that when a replay's state
// differs from the recording's the message can name what differs.
struct StateDigest {
    enum class Part : uint8_t {
        RandomState = 1,
        Screen = 2,
        Choices = 3,
        Entities = 4,
        PlayerCharacter = 5,
        GroundWeapons = 6,
        Objectives = 7,
    };
    struct Entry {
        Part part;
        std::vector<uint8_t> bytes;
        bool operator==(const Entry&) const = default;
    };

    // The 64-bit hash of every part.
    uint64_t total = 0;
    std::vector<Entry> entries;

    bool operator==(const StateDigest&) const = default;

    // The total of these entries.
    static uint64_t Total(const std::vector<Entry>& entries);
};

// The running game's digest (Game, the current screen, the gameplay state's world).
StateDigest CaptureStateDigest();

// What differs between a recorded digest and the replay's, part by part, in words: empty when
// they agree. Parts only one of the two has are not compared: a game that checks more than the
// one that recorded (or less) differs only where both look.
std::string DescribeDigestDifferences(const StateDigest& recorded, const StateDigest& replayed);
