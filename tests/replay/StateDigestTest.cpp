/*
 * Checks the text that DescribeDigestDifferences gives for a recorded and a replayed digest. The
 * helpers encode single parts as bytes, and Digest() assembles them into a fresh baseline on each
 * call, which a test then alters. After any change to the entries the total has to be computed
 * again, so that it belongs to the entries beside it. The tests then look for names and values in
 * the text, or expect it to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/ByteStream.h"
#include "replay/StateDigest.h"

namespace {

using Part = StateDigest::Part;

std::vector<uint8_t> Text(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Writes the number of buckets, then a count and a fixed 64-bit hash for each. A bucket's number
// is not stored: it is the position in the list, so the empty {0, 0} is needed to keep the third
// pair at bucket 2.
std::vector<uint8_t> Buckets(std::vector<std::pair<uint64_t, uint64_t>> buckets) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Varint(buckets.size());
    for (const auto& [count, hash] : buckets) {
        out.Varint(count);
        out.U64(hash);
    }
    return bytes;
}

// The order of the writes is the format, so it has to match what the description code reads. Only
// position, health and level vary between cases; the other values are the same in each call, so
// they cannot cause a difference.
std::vector<uint8_t> Player(float x, float y, float health, int level) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Byte(1);
    out.FloatBits(x);
    out.FloatBits(y);
    out.FloatBits(health);
    out.Signed(level);
    out.Signed(2);
    out.Signed(1);
    out.Signed(3);
    return bytes;
}

// The reputation is written as a signed number, unlike the two counts before it.
std::vector<uint8_t> Objectives(uint64_t done, uint64_t count, int64_t reputation) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Varint(done);
    out.Varint(count);
    out.Signed(reputation);
    return bytes;
}

StateDigest Digest() {
    StateDigest digest;
    // The order matters to the tests below, which reach the random state as entries[0] and the
    // player as entries[4]. The random state is stored lowest byte first, so 78 56 34 12 is
    // described as 0x12345678.
    digest.entries = {
        {Part::RandomState, {0x78, 0x56, 0x34, 0x12}},
        {Part::Screen, Text("GameplayState (paused)")},
        {Part::Choices, Text("class \"Sniper\", difficulty 1")},
        {Part::Entities, Buckets({{3, 11}, {0, 0}, {2, 22}})},
        {Part::PlayerCharacter, Player(128.0f, 96.5f, 100.0f, 1)},
        {Part::GroundWeapons, {2, 0, 0, 0, 0, 0, 0, 0, 9}},
        {Part::Objectives, Objectives(1, 12, 750)},
    };
    digest.total = StateDigest::Total(digest.entries);
    return digest;
}

TEST(StateDigestTest, EachDifferenceIsNamedWithBothValues) {
    // Each row replaces the bytes of one part and lists what the text must contain. The two
    // Entities rows separate the kinds of difference: 2 against 3 in bucket 2 is a changed count,
    // while hash 11 against 12 in bucket 0 with the count still 3 means the same number of
    // entities in another state.
    const struct {
        Part part;
        std::vector<uint8_t> bytes;
        std::vector<std::string> named;
    } cases[] = {
        {Part::RandomState,
         {0x79, 0x56, 0x34, 0x12},
         {"random generator's state", "0x12345678", "0x12345679"}},
        {Part::Screen,
         Text("MainMenuState"),
         {"the screen", "\"GameplayState (paused)\"", "\"MainMenuState\""}},
        {Part::Choices, Text("class \"Medic\", difficulty 1"), {"choices", "Sniper", "Medic"}},
        {Part::Entities,
         Buckets({{3, 11}, {0, 0}, {3, 23}}),
         {"bucket 2 (characters and hit markers)", "2 entities recorded, 3 now"}},
        {Part::Entities,
         Buckets({{3, 12}, {0, 0}, {2, 22}}),
         {"bucket 0 (particle effects)", "3 entities as recorded, but not where or as they were"}},
        {Part::PlayerCharacter,
         Player(128.0f, 97.0f, 90.0f, 1),
         {"player's character", "at (128, 96.5), health 100", "at (128, 97), health 90"}},
        {Part::Objectives,
         Objectives(2, 12, 1250),
         {"the objectives", "1 of 12 done, reputation 750", "2 of 12 done, reputation 1250"}},
    };
    for (const auto& test : cases) {
        // Starts as an equal copy, so the replaced part is the only thing that can differ.
        StateDigest replayed = Digest();
        for (StateDigest::Entry& entry : replayed.entries) {
            if (entry.part == test.part) {
                entry.bytes = test.bytes;
            }
        }
        replayed.total = StateDigest::Total(replayed.entries);
        const std::string text = DescribeDigestDifferences(Digest(), replayed);
        for (const std::string& name : test.named) {
            EXPECT_NE(text.find(name), std::string::npos) << "'" << name << "' not in: " << text;
        }
        // Only the part that differs is named.
        const char* parts[] = {"random generator", "the screen",         "choices",
                               "entities",         "player's character", "weapons on the ground",
                               "the objectives"};
        // Counts labels, not occurrences: a label adds 1 however often it appears. A sum of 1
        // therefore means that no second part was reported.
        int named = 0;
        for (const char* part : parts) {
            named += text.find(part) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(named, 1) << text;
    }
}

TEST(StateDigestTest, EqualDigestsAgreeAndPartsOnlyOneSideHasAreLeftOut) {
    EXPECT_EQ(DescribeDigestDifferences(Digest(), Digest()), "");

    // A game that checks one thing more than the recording's, or one thing less: what both
    // check agrees, so the game played as recorded.
    StateDigest newer = Digest();
    // 40 is a part number that Digest() does not use, standing in for a check that only one of the
    // two games makes. The total covers it too, so agreement has to be found part by part.
    newer.entries.push_back({static_cast<Part>(40), Text("objectives")});
    newer.total = StateDigest::Total(newer.entries);
    EXPECT_EQ(DescribeDigestDifferences(Digest(), newer), "");
    EXPECT_EQ(DescribeDigestDifferences(newer, Digest()), "");
    // Turns 0x78 into 0x79 in a part both sides have: the extra entry must not hide a real
    // difference.
    newer.entries[0].bytes[0] ^= 1;
    newer.total = StateDigest::Total(newer.entries);
    EXPECT_NE(DescribeDigestDifferences(Digest(), newer).find("random generator"), std::string::npos);
}

TEST(StateDigestTest, PartsThatCannotBeReadStillCountAsDifferences) {
    StateDigest broken = Digest();
    // One byte where the state has four, and below it two bytes where the player's part is much
    // longer. The values cannot be decoded then, but the parts must still be named.
    broken.entries[0].bytes = {1};
    broken.entries[4].bytes = {1, 2};
    broken.total = StateDigest::Total(broken.entries);
    const std::string text = DescribeDigestDifferences(Digest(), broken);
    EXPECT_NE(text.find("the random generator's state"), std::string::npos) << text;
    EXPECT_NE(text.find("the player's character"), std::string::npos) << text;
}

}  // namespace
