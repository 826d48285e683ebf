/*
 * Reduces the running game to a list of tagged byte strings with one 64-bit hash over them, and
 * puts into words what differs between two such lists. CaptureStateDigest fills the list with one
 * writer per part. DescribeDigestDifferences pairs entries by part and passes unequal ones to
 * DescribePart, which picks the decoding and the wording. A writer and its reader agree on field
 * order and encoding only by hand, so both have to change together. Entities and ground weapons
 * are kept as counts and hashes, so a message can say where they differ but not by which field.
 */
#include "replay/StateDigest.h"

#include <bit>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <typeinfo>

#include "actors/Player.h"
#include "app/Game.h"
#include "app/IGameState.h"
#include "entities/Character.h"
#include "entities/Entity.h"
#include "entities/EntityManager.h"
#include "entities/Weapon.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"
#include "gameplay/ObjectiveTracker.h"
#include "replay/ByteStream.h"

namespace {

// FNV-1a, 64 bits: enough to tell two states apart, and the same on every machine.
class Hasher {
public:
    void Bytes(std::span<const uint8_t> bytes) {
        for (const uint8_t byte : bytes) {
            // XOR first, then multiply: each step mixes in all the bytes before it, so the order
            // of the bytes counts. The product wraps modulo 2^64, which unsigned arithmetic
            // defines.
            value = (value ^ byte) * 0x100000001B3ull;
        }
    }
    void U32(uint32_t number) {
        // Low byte first by shifting, not by reading memory, so the machine's byte order plays no
        // part: 0x01020304 is fed as 04, 03, 02, 01.
        for (int i = 0; i < 4; ++i) {
            const uint8_t byte = static_cast<uint8_t>(number >> (8 * i));
            Bytes(std::span(&byte, 1));
        }
    }
    // The conversion is modulo 2^32, so -1 is fed as four FF bytes and negative numbers need no
    // case of their own.
    void Int(int number) { U32(static_cast<uint32_t>(number)); }
    // By its bits, so the hash tells what a comparison of the values might not (−0 and 0).
    void Float(float number) { U32(std::bit_cast<uint32_t>(number)); }
    void Rect(const KRN::Rectangle& rect) {
        Float(rect.left);
        Float(rect.top);
        Float(rect.right);
        Float(rect.bottom);
    }
    // A hasher that was fed nothing returns the start value below, not 0.
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xCBF29CE484222325ull;
};

// The class name the compiler gives the screen ("13MainMenuState" → "MainMenuState").
std::string ScreenName(const IGameState* state) {
    // Checked first because typeid on a dereferenced null pointer throws std::bad_typeid.
    if (state == nullptr) {
        return "none";
    }
    // Dereferencing makes typeid report the object's real class instead of the interface. The
    // spelling is up to the compiler, so recordings compare by it only between builds that spell
    // names alike.
    std::string name = typeid(*state).name();
    size_t digits = 0;
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])) != 0) {
        ++digits;
    }
    // A name without a leading number, or made of digits alone, is returned whole, so the result
    // is not cut down to nothing.
    return digits > 0 && digits < name.size() ? name.substr(digits) : name;
}

// Gives the screen, the one kept under it if there is one, and the gameplay flags that are on, for
// example "GameplayState (paused, tutorial step 3)". The text itself is what gets compared, so
// rewording it makes older recordings differ.
std::string ScreenText(const Game& game) {
    std::string text = ScreenName(game.GetCurrentState());
    if (game.GetKeptState() != nullptr) {
        text += " over " + ScreenName(game.GetKeptState());
    }
    const GameplayState* gameplay = GameplayState::GetInstance();
    // The flags describe a game in progress, so they are read only when the gameplay state is on
    // screen or kept beneath it.
    if (game.GetCurrentState() != gameplay && game.GetKeptState() != gameplay) {
        return text;
    }
    const struct {
        bool on;
        const char* name;
    } flags[] = {
        {gameplay->GetPaused(), "paused"},
        {gameplay->GetSaveScreenOpen(), "save screen"},
        {gameplay->GetStatsOpen(), "statistics"},
        {gameplay->GetPartySwitchOpen(), "party switch"},
        {gameplay->GetRecruitPromptOpen(), "recruit prompt"},
        {gameplay->GetWon(), "won"},
        {gameplay->GetLost(), "lost"},
    };
    std::string details;
    // Table order fixes the order of the words, so the same set of flags gives the same text.
    for (const auto& flag : flags) {
        if (flag.on) {
            details += std::string(details.empty() ? "" : ", ") + flag.name;
        }
    }
    if (gameplay->GetTutorialActive()) {
        details += std::string(details.empty() ? "" : ", ") + "tutorial step " +
                   std::to_string(gameplay->GetTutorialStep());
    }
    return details.empty() ? text : text + " (" + details + ")";
}

// The save file's name enters only while a save is being loaded; at other times a differing name
// changes nothing here.
std::string ChoicesText(const Game& game) {
    return "class \"" + game.GetClassName() + "\", difficulty " + std::to_string(game.GetDifficulty()) +
           (game.GetIsLoadingSave() ? ", loading \"" + game.GetSaveFileName() + "\"" : "");
}

// Feeds one entity into its bucket's hash. Every entity gives its types and rectangle; the casts
// below add what an Entity and then a Character has on top. The order of the calls is part of the
// result, so moving or adding one changes the hash of an unchanged world.
void HashEntity(Hasher& hash, const IEntity& entity) {
    hash.Int(entity.GetType());
    hash.Int(entity.GetAbilityType());
    hash.Rect(entity.GetRect());
    // The pointer form of dynamic_cast gives null for other classes, which then simply skip these
    // fields.
    if (const auto* common = dynamic_cast<const Entity*>(&entity)) {
        hash.Float(common->GetPosition().x);
        hash.Float(common->GetPosition().y);
        hash.Float(common->GetVelocity().x);
        hash.Float(common->GetVelocity().y);
        hash.Float(common->GetRotation());
    }
    if (const auto* character = dynamic_cast<const Character*>(&entity)) {
        hash.Float(character->GetHealth());
        hash.Float(character->GetMaxHealth());
        hash.Int(character->GetLevel());
        hash.Int(character->GetExperience());
        // Status effects enter by their number, not by their kind or remaining time.
        hash.U32(static_cast<uint32_t>(character->GetStatusEffects().Count()));
        const Weapon* weapon = character->GetWeapon();
        // Without a weapon three times -1 is hashed, so a character feeds the same number of
        // values armed or not.
        hash.Int(weapon != nullptr ? weapon->GetWeaponKind() : -1);
        hash.Int(weapon != nullptr ? weapon->GetModel() : -1);
        hash.Int(weapon != nullptr ? weapon->GetQuality() : -1);
    }
}

// Bucket by bucket: how many entities, and the hash of them all in bucket order.
std::vector<uint8_t> EntitiesBytes(const EntityManager* entities) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // With no entity manager the result is just a bucket count of 0, which ReadBuckets accepts as
    // an empty list.
    const size_t buckets = entities != nullptr ? entities->BucketCount() : 0;
    out.Varint(buckets);
    for (size_t bucket = 0; bucket < buckets; ++bucket) {
        const std::vector<IEntity*> list = entities->GetEntities(static_cast<unsigned>(bucket));
        // A fresh hasher for each bucket keeps a change in one from touching the hashes of the
        // others; DescribeEntities relies on this to name the right one.
        Hasher hash;
        for (const IEntity* entity : list) {
            // Each pointer is dereferenced unchecked, so the buckets must hold no null.
            HashEntity(hash, *entity);
        }
        out.Varint(list.size());
        out.U64(hash.Value());
    }
    return bytes;
}

// How many weapons lie on the ground, and the hash of them all (kind, model, quality, place)
// in the order they were laid down.
std::vector<uint8_t> GroundWeaponsBytes(const std::vector<Weapon*>* weapons) {
    Hasher hash;
    size_t count = 0;
    if (weapons != nullptr) {
        for (const Weapon* weapon : *weapons) {
            // Null entries are neither hashed nor counted, which is why the count is kept by hand
            // instead of taken from the vector's size.
            if (weapon == nullptr) {
                continue;
            }
            ++count;
            hash.Int(weapon->GetWeaponKind());
            hash.Int(weapon->GetModel());
            hash.Int(weapon->GetQuality());
            hash.Rect(weapon->GetRect());
        }
    }
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // No list and a list without weapons give the same bytes: 0 and the hasher's start value.
    out.Varint(count);
    out.U64(hash.Value());
    return bytes;
}

// Expects two entries already known to differ. Equal counts therefore mean that the hashes differ,
// which is worded as weapons moved or changed; counts of 3 and 5 read "3 recorded, 5 now". The
// hashes are read to make sure that both entries are complete.
std::string DescribeGroundWeapons(std::span<const uint8_t> recordedBytes,
                                  std::span<const uint8_t> replayedBytes) {
    uint64_t was = 0, now = 0, wasHash = 0, nowHash = 0;
    ByteReader a(recordedBytes), b(replayedBytes);
    if (!a.Varint(was) || !a.U64(wasHash) || !b.Varint(now) || !b.U64(nowHash)) {
        return "the weapons on the ground";
    }
    return was == now ? "the weapons on the ground (" + std::to_string(was) +
                            " as recorded, but not where or as they were)"
                      : "the weapons on the ground (" + std::to_string(was) + " recorded, " +
                            std::to_string(now) + " now)";
}

// The decoded form of what ObjectivesBytes writes, in the same order.
struct ObjectiveValues {
    uint64_t done = 0;
    uint64_t count = 0;
    int64_t reputation = 0;
};

// How many objectives are done of how many, and the player's reputation, which they pay.
std::vector<uint8_t> ObjectivesBytes(bool gameRunning) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    const ObjectiveTracker* objectives = ObjectiveTracker::GetInstance();
    // Stays null outside a game, so the player is not asked for then; the reputation is written as
    // 0.
    const Player* player = gameRunning ? GameplayState::GetInstance()->GetPlayer() : nullptr;
    // Three numbers are written in every case, zeros when no game runs, so DescribeObjectives
    // needs no flag for a missing game.
    out.Varint(gameRunning ? objectives->GetCurrent() : 0);
    out.Varint(gameRunning ? objectives->GetCount() : 0);
    out.Signed(player != nullptr ? player->GetReputation() : 0);
    return bytes;
}

std::string DescribeObjectives(std::span<const uint8_t> bytes) {
    ObjectiveValues values;
    ByteReader in(bytes);
    in.Varint(values.done);
    in.Varint(values.count);
    in.Signed(values.reputation);
    // One check covers all three reads. An entry that ends early and one with bytes left over both
    // become "?", while 2, 5 and -10 become "2 of 5 done, reputation -10".
    if (!in.Ok() || !in.AtEnd()) {
        return "?";
    }
    return std::to_string(values.done) + " of " + std::to_string(values.count) + " done, reputation " +
           std::to_string(values.reputation);
}

// The decoded form of what PlayerBytes writes. The weapon fields start at -1, the value that is
// written for empty hands.
struct PlayerValues {
    bool present = false;
    float x = 0.0f;
    float y = 0.0f;
    float health = 0.0f;
    int64_t level = 0;
    int64_t weaponKind = -1;
    int64_t weaponModel = -1;
    int64_t weaponQuality = -1;
};

// Stores the values themselves instead of a hash, so that Describe can quote them. The first byte
// says whether a character follows; without one it is the whole entry.
std::vector<uint8_t> PlayerBytes(const Character* character) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Byte(character != nullptr ? 1 : 0);
    if (character != nullptr) {
        const Weapon* weapon = character->GetWeapon();
        // Written as bits, so the comparison is exact and no rounding hides a small drift.
        out.FloatBits(character->GetPosition().x);
        out.FloatBits(character->GetPosition().y);
        out.FloatBits(character->GetHealth());
        out.Signed(character->GetLevel());
        out.Signed(weapon != nullptr ? weapon->GetWeaponKind() : -1);
        out.Signed(weapon != nullptr ? weapon->GetModel() : -1);
        out.Signed(weapon != nullptr ? weapon->GetQuality() : -1);
    }
    return bytes;
}

// Mirrors PlayerBytes field by field. It succeeds only if the bytes end exactly where the fields
// do, so a presence byte of 0 followed by anything is refused.
bool ReadPlayer(std::span<const uint8_t> bytes, PlayerValues& values) {
    ByteReader in(bytes);
    uint8_t present = 0;
    if (!in.Byte(present)) {
        return false;
    }
    values.present = present != 0;
    if (values.present) {
        in.FloatBits(values.x);
        in.FloatBits(values.y);
        in.FloatBits(values.health);
        in.Signed(values.level);
        in.Signed(values.weaponKind);
        in.Signed(values.weaponModel);
        in.Signed(values.weaponQuality);
    }
    return in.Ok() && in.AtEnd();
}

std::string Describe(const PlayerValues& values) {
    if (!values.present) {
        return "none";
    }
    char text[200];
    // Nine significant digits are enough to tell any two different floats apart: 0.1f prints as
    // 0.100000001. Fewer could show two differing values as the same number.
    std::snprintf(text, sizeof text, "at (%.9g, %.9g), health %.9g, level %" PRId64, values.x, values.y,
                  values.health, values.level);
    // Copied out because the buffer is written again for the weapon.
    std::string described = text;
    if (values.weaponKind < 0) {
        return described + ", no weapon";
    }
    std::snprintf(text, sizeof text, ", weapon kind %" PRId64 " model %" PRId64 " quality %" PRId64,
                  values.weaponKind, values.weaponModel, values.weaponQuality);
    return described + text;
}

struct BucketValues {
    uint64_t count = 0;
    uint64_t hash = 0;
};

// Reads what EntitiesBytes wrote. The count is checked against the bytes left before it is used:
// 44 bytes can hold at most 44 / 9 = 4 buckets, so a count of 5 is refused.
bool ReadBuckets(std::span<const uint8_t> bytes, std::vector<BucketValues>& buckets) {
    ByteReader in(bytes);
    uint64_t count = 0;
    // A bucket costs at least nine bytes: more than the bytes hold is not a count.
    if (!in.Varint(count) || count > in.Remaining() / 9) {
        return false;
    }
    // Comes after the check above, so a damaged count cannot ask for a huge allocation.
    buckets.resize(static_cast<size_t>(count));
    for (BucketValues& bucket : buckets) {
        in.Varint(bucket.count);
        in.U64(bucket.hash);
    }
    return in.Ok() && in.AtEnd();
}

// Words for messages only. A bucket without a case here gets the general name, and
// DescribeEntities prints its number beside it.
const char* BucketName(size_t bucket) {
    switch (bucket) {
        case EntityBucket::Emitters:
            return "particle effects";
        case EntityBucket::Pickups:
            return "traps and health kits";
        case EntityBucket::Characters:
            return "characters and hit markers";
        case EntityBucket::Bullets:
            return "bullets";
        case EntityBucket::Abilities:
            return "skills";
        default:
            return "more entities";
    }
}

std::string DescribeEntities(std::span<const uint8_t> recordedBytes, std::span<const uint8_t> replayedBytes) {
    std::vector<BucketValues> recorded, replayed;
    if (!ReadBuckets(recordedBytes, recorded) || !ReadBuckets(replayedBytes, replayed)) {
        return "the entities differ";
    }
    std::string text;
    const size_t buckets = std::max(recorded.size(), replayed.size());
    for (size_t bucket = 0; bucket < buckets; ++bucket) {
        // The shorter list is filled up with zero counts and hashes, so buckets that only one side
        // has are looked at too.
        const BucketValues was = bucket < recorded.size() ? recorded[bucket] : BucketValues{};
        const BucketValues now = bucket < replayed.size() ? replayed[bucket] : BucketValues{};
        if (was.count == now.count && was.hash == now.hash) {
            continue;
        }
        text += text.empty() ? "" : "; ";
        text += "bucket " + std::to_string(bucket) + " (" + BucketName(bucket) + "): ";
        // With equal counts only the hash can differ, so the message speaks of place or condition;
        // otherwise it gives both counts.
        text += was.count == now.count
                    ? std::to_string(was.count) + " entities as recorded, but not where or as they were"
                    : std::to_string(was.count) + " entities recorded, " + std::to_string(now.count) + " now";
    }
    // The caller already knows that the entries differ, so it gets words even if no bucket stands
    // out.
    return text.empty() ? "the entities differ" : text;
}

// Undoes TextBytes: the bytes are the characters, with no length or terminator stored.
std::string AsText(std::span<const uint8_t> bytes) {
    return "\"" + std::string(bytes.begin(), bytes.end()) + "\"";
}

// Both entries must be of the same part, as the switch looks only at the recorded one. Parts that
// can't be decoded still get a general name instead of an error.
std::string DescribePart(const StateDigest::Entry& recorded, const StateDigest::Entry& replayed) {
    switch (recorded.part) {
        case StateDigest::Part::RandomState: {
            uint32_t was = 0, now = 0;
            ByteReader a(recorded.bytes), b(replayed.bytes);
            if (!a.U32(was) || !b.U32(now)) {
                return "the random generator's state";
            }
            char text[100];
            std::snprintf(text, sizeof text, "the random generator's state (recorded 0x%08X, now 0x%08X)",
                          was, now);
            return text;
        }
        case StateDigest::Part::Screen:
            return "the screen (recorded " + AsText(recorded.bytes) + ", now " + AsText(replayed.bytes) + ")";
        case StateDigest::Part::Choices:
            return "the player's choices (recorded " + AsText(recorded.bytes) + ", now " +
                   AsText(replayed.bytes) + ")";
        case StateDigest::Part::Entities:
            return "the entities in the world: " + DescribeEntities(recorded.bytes, replayed.bytes);
        case StateDigest::Part::PlayerCharacter: {
            PlayerValues was, now;
            if (!ReadPlayer(recorded.bytes, was) || !ReadPlayer(replayed.bytes, now)) {
                return "the player's character";
            }
            return "the player's character (recorded " + Describe(was) + "; now " + Describe(now) + ")";
        }
        case StateDigest::Part::GroundWeapons:
            return DescribeGroundWeapons(recorded.bytes, replayed.bytes);
        case StateDigest::Part::Objectives:
            return "the objectives (recorded " + DescribeObjectives(recorded.bytes) + "; now " +
                   DescribeObjectives(replayed.bytes) + ")";
    }
    // Reached for a part number that has no case above, as a recording may carry: number 9 gives
    // "check 9".
    return "check " + std::to_string(static_cast<int>(recorded.part));
}

std::vector<uint8_t> TextBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

uint64_t StateDigest::Total(const std::vector<Entry>& entries) {
    Hasher hash;
    for (const Entry& entry : entries) {
        // The part and the length go in ahead of the bytes to mark where entries end. Without the
        // length, an entry whose bytes happened to contain the next entry's part number and
        // contents would hash the same as the two entries apart.
        hash.U32(static_cast<uint32_t>(entry.part));
        hash.U32(static_cast<uint32_t>(entry.bytes.size()));
        hash.Bytes(entry.bytes);
    }
    return hash.Value();
}

StateDigest CaptureStateDigest() {
    const Game& game = *Game::GetInstance();
    const GameplayState* gameplay = GameplayState::GetInstance();
    // A game kept beneath another screen still counts as running, so its world stays in the digest
    // while that screen is open.
    const bool gameRunning = game.GetCurrentState() == gameplay || game.GetKeptState() == gameplay;

    StateDigest digest;
    std::vector<uint8_t> random;
    // The temporary writer appends to the vector it was given, which is then moved into the entry.
    ByteWriter(random).U32(KRN::Random::State());
    digest.entries.push_back({StateDigest::Part::RandomState, std::move(random)});
    digest.entries.push_back({StateDigest::Part::Screen, TextBytes(ScreenText(game))});
    digest.entries.push_back({StateDigest::Part::Choices, TextBytes(ChoicesText(game))});
    // Outside a game the world's writers get null or false and write their empty form, so all
    // seven parts are there in every digest and a missing world shows up as a difference.
    digest.entries.push_back(
        {StateDigest::Part::Entities, EntitiesBytes(gameRunning ? gameplay->GetEntityManager() : nullptr)});
    digest.entries.push_back({StateDigest::Part::PlayerCharacter,
                              PlayerBytes(gameRunning ? gameplay->GetPlayerCharacter() : nullptr)});
    digest.entries.push_back({StateDigest::Part::GroundWeapons,
                              GroundWeaponsBytes(gameRunning ? &gameplay->GetGroundWeapons() : nullptr)});
    digest.entries.push_back({StateDigest::Part::Objectives, ObjectivesBytes(gameRunning)});
    // Comes last, since the total covers only the entries already in the list.
    digest.total = StateDigest::Total(digest.entries);
    return digest;
}

std::string DescribeDigestDifferences(const StateDigest& recorded, const StateDigest& replayed) {
    if (recorded == replayed) {
        return {};
    }
    std::string text;
    for (const StateDigest::Entry& was : recorded.entries) {
        // Entries are matched by part and not by position, so the two lists may differ in length
        // or order.
        for (const StateDigest::Entry& now : replayed.entries) {
            if (now.part == was.part) {
                if (now.bytes != was.bytes) {
                    text += (text.empty() ? "" : "; ") + DescribePart(was, now);
                }
                break;
            }
        }
    }
    // Can be empty for unequal digests too, when the parts they share agree and only the set of
    // parts differs.
    return text;
}
