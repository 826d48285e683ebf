/*
 * Checks everything that moves a character or keeps it in place: velocity and timers, blocking
 * tiles, other characters and knockback. A test puts characters at known positions, gives them a
 * velocity or asks CanMoveTo about a rectangle, and runs Update with a chosen frame time.
 * Characters find each other through the host's player and its list of computers, so tests about
 * other characters fill that list first. Tile tests hand each character a small grid instead, and
 * tile events reach the test through an observer registered by name.
 */
#include <cmath>
#include <memory>

#include "CharacterTestSupport.h"
#include "entities/EventRegistry.h"
#include "gameplay/Layer.h"

namespace CharacterTesting {
namespace {

class MovementTest : public CharacterTest {};

TEST_F(MovementTest, CharactersFarFromThePlayerAreFrozen) {
    MakePlayer();
    // The limit itself still counts as near: at 1600 the character moves 10 × 0.5 = 5 and its
    // cooldown runs, while half a pixel further the whole update is skipped, so even the velocity
    // stays uncleared for later.
    for (float x : {1600.0f, 1600.5f}) {
        Character* character = Make({x, 0.0f});
        character->SetPushCooldown(1.0f);
        character->SetVelocity({0.0f, 10.0f});
        character->Update(0.5f);
        const bool frozen = x > 1600.0f;
        SCOPED_TRACE(x);
        EXPECT_EQ(character->GetPosition().y, frozen ? 0.0f : 5.0f);
        EXPECT_FLOAT_EQ(character->GetPushCooldown(), frozen ? 1.0f : 0.5f);
        EXPECT_EQ(character->GetVelocity().y, frozen ? 10.0f : 0.0f);
    }
}

TEST_F(MovementTest, UpdateMovesByTheVelocityThenClearsIt) {
    Character* character = Make({10.0f, 10.0f});
    character->SetVelocity({100.0f, -50.0f});
    character->Update(0.1f);
    EXPECT_EQ(character->GetPosition(), KRN::Point(20.0f, 5.0f));
    EXPECT_EQ(character->GetNextRect(), KRN::Rectangle(20.0f, 5.0f, 84.0f, 53.0f));
    EXPECT_EQ(character->GetLastVelocity().x, 100.0f);
    EXPECT_EQ(character->GetVelocity().x, 0.0f);
    // The first update cleared the velocity, so neither an empty nor a negative frame has anything
    // left to move the character by.
    character->Update(0.0f);
    character->Update(-1.0f);
    EXPECT_EQ(character->GetPosition(), KRN::Point(20.0f, 5.0f));
}

TEST_F(MovementTest, TimersCountDownAndTheSkillComesBackWhenItsCooldownIsOver) {
    Character* character = Make();
    character->SetSkillActive(true);
    character->SetSkillCooldownRemaining(0.3f);
    character->SetBearTrapTimer(0.1f);
    character->SetSkillHitTimer(0.1f);
    character->Update(0.2f);
    // The previous value is the one from before this frame's countdown: 0.3 is kept here while the
    // remaining time has dropped to 0.1. The second update takes that below 0, which releases the
    // skill.
    EXPECT_FLOAT_EQ(character->GetPreviousCooldownRemaining(), 0.3f);
    EXPECT_TRUE(character->IsSkillActive());
    EXPECT_FLOAT_EQ(character->GetBearTrapTimer(), -0.1f);
    EXPECT_FLOAT_EQ(character->GetSkillHitTimer(), -0.1f);
    character->Update(0.2f);
    EXPECT_FALSE(character->IsSkillActive());
    EXPECT_FLOAT_EQ(character->GetBearTrapTimer(), -0.1f) << "stops once below 0";
    EXPECT_FLOAT_EQ(character->GetSkillHitTimer(), -0.1f);
}

TEST_F(MovementTest, WithoutASkillUsingItStartsNoCooldown) {
    Character* character = Make();
    character->SetSkillCooldown(10.0f);
    character->UseAbility();
    EXPECT_FALSE(character->IsSkillActive());
    EXPECT_EQ(character->GetSkillCooldownRemaining(), 0.0f);
}

TEST_F(MovementTest, MovingAddsFullSpeedAndAZeroDirectionLeavesTheVelocity) {
    Character* character = Make({100.0f, 100.0f});
    character->SetStatEntry(StatIndex::Speed, 0.0f, 200.0f);
    // Velocity is added to rather than replaced, so the −200 on y from this call survives the
    // sideways move that follows.
    character->MoveToward({100.0f, 0.0f});
    EXPECT_EQ(character->GetVelocity().y, -200.0f);
    EXPECT_TRUE(character->IsMoving());
    // The direction is normalised first: a length of 3 still gives 200, not 600.
    character->MoveAlong({3.0f, 0.0f});
    EXPECT_EQ(character->GetVelocity().x, 200.0f);
    // The target is the character's own position, so the direction has no length; it must be
    // skipped, because normalising it would divide by zero.
    character->MoveToward({100.0f, 100.0f});
    character->MoveAlong({0.0f, 0.0f});
    EXPECT_EQ(character->GetVelocity().x, 200.0f);
    EXPECT_EQ(character->GetVelocity().y, -200.0f);
}

// A 3 × 3 grid of 64-pixel tiles, all passable until a test says otherwise.
class TileMovementTest : public MovementTest {
protected:
    // The base fixture is set up before the layer is built and torn down after the layer is gone,
    // so the layer exists only within the base fixture's lifetime. Its cells are pointers into the
    // tiles array, which a test can therefore change at any time through At.
    void SetUp() override {
        MovementTest::SetUp();
        layer = std::make_unique<Layer>(KRN::Size(64.0f, 64.0f), 3, 3, "tiles.png", "tiles.png", 1, 1);
        for (Tile& tile : tiles) {
            layer->GetCells().push_back(&tile);
        }
    }
    void TearDown() override {
        layer.reset();
        MovementTest::TearDown();
    }
    // Cells lie row by row, the order in which SetUp pushes them: column 2 of row 1 is index 5.
    Tile& At(int column, int row) { return tiles[static_cast<size_t>(row * 3 + column)]; }

    Tile tiles[9];
    std::unique_ptr<Layer> layer;
};

TEST_F(TileMovementTest, BlockingNeighboursPushTheCharacterOutAndStopItsWayIn) {
    // Tiles are 64 by 64 and characters 64 by 48. In the first case the blocked tile ends at y 64
    // and the character starts at 60, so it is pushed out by 4 and its upward velocity is dropped;
    // otherwise it would go on to 54. The push counts whole pixels only, so an overlap of 3.5
    // moves it by 3. Velocity away from the tile is kept: 60 + 4 + 10 = 74.
    const struct {
        const char* side;
        int column;
        int row;
        KRN::Point start;
        KRN::Vector velocity;
        KRN::Point end;
    } cases[] = {
        {"up", 1, 0, {64.0f, 60.0f}, {0.0f, -100.0f}, {64.0f, 64.0f}},
        {"up, by whole pixels", 1, 0, {64.0f, 60.5f}, {0.0f, -100.0f}, {64.0f, 63.5f}},
        {"down", 1, 2, {64.0f, 84.0f}, {0.0f, 100.0f}, {64.0f, 80.0f}},
        {"left", 0, 1, {60.0f, 72.0f}, {-100.0f, 0.0f}, {64.0f, 72.0f}},
        {"right", 2, 1, {68.0f, 72.0f}, {100.0f, 0.0f}, {64.0f, 72.0f}},
        {"moving away", 1, 0, {64.0f, 60.0f}, {0.0f, 100.0f}, {64.0f, 74.0f}},
    };
    for (const auto& c : cases) {
        // The tiles are shared by all cases, so the one blocked in the previous round has to be
        // opened again.
        for (Tile& tile : tiles) {
            tile.isPassable = true;
        }
        At(c.column, c.row).isPassable = false;
        Character* character = Make(c.start);
        character->SetCollisionLayer(layer.get());
        character->SetVelocity(c.velocity);
        character->Update(0.1f);
        EXPECT_EQ(character->GetPosition(), c.end) << c.side;
    }
}

// Records the events it is registered for, with name and payload at the same index. Registration
// lasts exactly as long as the object: the destructor unregisters it under its own copy of the
// names, so the registry is not left with a pointer to a dead observer.
class EventLog : public IObserver {
public:
    explicit EventLog(const std::vector<std::string>& names) : names(names) {
        for (const std::string& name : names) {
            EventRegistry::GetInstance()->Register(this, name);
        }
    }
    ~EventLog() override {
        for (const std::string& name : names) {
            EventRegistry::GetInstance()->Unregister(this, name);
        }
    }
    void HandleEvent(std::string eventName, void* data) override {
        received.push_back(eventName);
        payloads.push_back(data);
    }
    std::vector<std::string> received;
    std::vector<void*> payloads;

private:
    std::vector<std::string> names;
};

TEST_F(TileMovementTest, ThePlayersCharacterSendsTheEventsOfTheTilesAroundIt) {
    At(2, 1).event = "Right";
    At(1, 0).event = "Up";
    At(0, 1).event = "GainExp";  // the game's own names are never sent by a tile
    At(1, 2).event = "Down";
    At(1, 1).event = "Here";
    At(0, 0).event = "Corner";
    EventLog log({"Right", "Up", "Down", "Here", "Corner", "GainExp"});

    Character* player = MakePlayer();
    player->SetCollisionLayer(layer.get());
    player->SetPosition(64.0f, 72.0f);
    player->Update(0.1f);
    // The player stands on column 1 of row 1. Its neighbours to the right, above and below report
    // in this order, then its own tile; the corner is not a direct neighbour, and the left one
    // holds a reserved name.
    EXPECT_EQ(log.received, (std::vector<std::string>{"Right", "Up", "Down", "Here"}));
    EXPECT_EQ(log.payloads[0], static_cast<void*>(player));
    player->Update(0.1f);
    EXPECT_EQ(log.received.size(), 8u) << "sent again every frame";

    log.received.clear();
    // Neither a character that is not the player nor a player without health triggers tile events,
    // though both stand on the same tile.
    Character* other = Make({64.0f, 72.0f});
    other->SetCollisionLayer(layer.get());
    other->Update(0.1f);
    player->SetHealth(0.0f);
    player->Update(0.1f);
    EXPECT_TRUE(log.received.empty());
}

TEST_F(TileMovementTest, AGridWithoutTilesOrSizeIsIgnored) {
    Layer empty(KRN::Size(0.0f, 64.0f), 3, 3, "tiles.png", "tiles.png", 1, 1);
    Layer noCells(KRN::Size(64.0f, 64.0f), 3, 3, "tiles.png", "tiles.png", 1, 1);
    for (const Layer* grid : {&empty, &noCells}) {
        // Converting NaN or a number this large to an integer is undefined in C++, so a grid
        // without size or cells has to be rejected before a tile index is computed from the
        // position.
        Character* character = Make({std::nanf(""), -1e30f});
        character->SetCollisionLayer(grid);
        character->SetVelocity({10.0f, 0.0f});
        character->Update(0.1f);
        character->SetPosition(5.0f, 5.0f);
        character->Update(0.1f);
        EXPECT_EQ(character->GetPosition(), KRN::Point(5.0f, 5.0f));
    }
}

TEST_F(MovementTest, CharactersDoNotWalkIntoThePlayerOrTheOtherSide) {
    const KRN::Rectangle overlappingPlayer(10.0f, 10.0f, 74.0f, 58.0f);
    Character* player = MakePlayer();
    Character* enemy = Make({200.0f, 0.0f}, true);
    Character* ally = Make({400.0f, 0.0f});
    Character* mate = Make({600.0f, 0.0f});
    mate->SetInParty(true);
    host.computers = {{enemy, false}, {ally, false}, {mate, false}};

    // Each target rectangle is shifted by 10 from where its occupant stands, so it overlaps that
    // character but not the others.
    const KRN::Rectangle atEnemy(210.0f, 0.0f, 274.0f, 48.0f);
    const KRN::Rectangle atAlly(410.0f, 0.0f, 474.0f, 48.0f);
    EXPECT_FALSE(player->CanMoveTo(atEnemy));
    EXPECT_TRUE(player->CanMoveTo(atAlly));
    EXPECT_FALSE(enemy->CanMoveTo(overlappingPlayer));
    EXPECT_FALSE(ally->CanMoveTo(overlappingPlayer));
    EXPECT_FALSE(ally->CanMoveTo(atEnemy));
    EXPECT_TRUE(mate->CanMoveTo(atAlly));
    EXPECT_FALSE(mate->CanMoveTo(atEnemy));
    EXPECT_TRUE(enemy->CanMoveTo({200.0f, 0.0f, 264.0f, 48.0f})) << "its own place";

    host.computers[0].inactive = true;
    EXPECT_TRUE(player->CanMoveTo(atEnemy)) << "a parked enemy is not in the way";
    host.player = nullptr;
    // The enemy is parked by now, so this checks only that a missing player is tolerated.
    EXPECT_TRUE(ally->CanMoveTo(atEnemy));
}

TEST_F(MovementTest, PassingThroughLastsUntilClearOfThePlayer) {
    const KRN::Rectangle overlappingPlayer(10.0f, 10.0f, 74.0f, 58.0f);
    const KRN::Rectangle clear(300.0f, 0.0f, 364.0f, 48.0f);
    MakePlayer();
    Character* spawned = Make({}, true);
    Character* jane = MakeKind(CharacterKind::Jane, {}, true);
    host.computers = {{spawned, false}, {jane, false}};
    for (Character* character : {spawned, jane}) {
        character->SetPassThrough(true);
        EXPECT_TRUE(character->CanMoveTo(overlappingPlayer));
        EXPECT_TRUE(character->GetPassThrough());
        // CanMoveTo also changes state: the first answer that finds the character clear of the
        // player ends the pass-through. That is why the overlapping place is asked about first and
        // is refused to the spawned enemy afterwards.
        EXPECT_TRUE(character->CanMoveTo(clear));
    }
    EXPECT_FALSE(spawned->GetPassThrough());
    EXPECT_FALSE(spawned->CanMoveTo(overlappingPlayer));
    EXPECT_TRUE(jane->GetPassThrough()) << "Jane keeps walking through";
}

TEST_F(MovementTest, KnockbackPushesTheOtherSideWithinItsRadius) {
    Character* player = MakePlayer();
    Character* near = Make({100.0f, 0.0f}, true);
    Character* far = Make({300.0f, 0.0f}, true);
    Character* friendly = Make({50.0f, 0.0f});
    host.computers = {{near, false}, {far, false}, {friendly, false}, {player, false}};
    // The distance is measured between positions, not centres: the near enemy at (100, 0) gets no
    // push on y. It lies within the radius of 200 and the one at 300 does not. The character on
    // the player's own side is in range but left alone.
    player->KnockbackFrom({0.0f, 0.0f}, 200.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(near->GetVelocity().x, -400.0f);
    EXPECT_FLOAT_EQ(near->GetVelocity().y, 0.0f);
    EXPECT_EQ(far->GetVelocity().x, 0.0f);
    EXPECT_EQ(friendly->GetVelocity().x, 0.0f);

    // The first push is cleared so that the length below belongs to the second push alone; turning
    // the angle must not change its strength.
    near->SetVelocity({});
    player->KnockbackFrom({0.0f, 0.0f}, 200.0f, 2.0f, static_cast<float>(M_PI / 2.0));
    const KRN::Vector push = near->GetVelocity();
    EXPECT_NEAR(push.Length(), 400.0f, 0.01f);
    EXPECT_GT(push.y, 0.0f) << "the angle turns the push";

    // Exactly at the centre there is no direction to push in, so the velocity has to stay as it
    // was.
    Character* atCentre = Make({0.0f, 0.0f}, true);
    host.computers = {{atCentre, false}};
    atCentre->SetVelocity({1.0f, 2.0f});
    player->KnockbackFrom({0.0f, 0.0f}, 200.0f, 2.0f, 0.0f);
    EXPECT_EQ(atCentre->GetVelocity().x, 1.0f);
    EXPECT_EQ(atCentre->GetVelocity().y, 2.0f);
}

}  // namespace
}  // namespace CharacterTesting
