/*
 * Checks an entity manager by comparing the exact log of updates, draws, collisions and
 * destructions that its probes write, along with bucket sizes and reference counts. Probes go into
 * numbered buckets, a pass runs, and an extra, missing or reordered call makes the log comparison
 * fail. Handlers attached to probes change the manager in the middle of a pass, which fixes what
 * that pass still visits and when a removed entity is destroyed. The fixture, its manager and its
 * probes share one log, which has to outlive the probes that write to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "entities/EntityManager.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using Log = std::vector<std::string>;
using TestSupport::RecordingGraphicsManager;

class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The graphics manager must be installed before the entity manager exists, because
        // creating the entity manager loads a texture through it.
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        manager = std::make_unique<EntityManager>();
        // The passes these cases describe run through the index however few entities they hold.
        manager->SetCollisionMethod(EntityManager::CollisionMethod::Indexed);
    }
    void TearDown() override {
        // The manager goes first. Its last probes still write "destroy" lines into log, which as
        // the later member would otherwise be destroyed before the manager, and its texture is
        // given back while a graphics manager is still installed.
        manager.reset();
        KRN::GraphicsManager::SetInstance(nullptr);
    }
    // A probe held by the manager alone.
    Probe* Add(const std::string& name, unsigned bucket, KRN::Rectangle rect = {0, 0, 10, 10}) {
        Probe* probe = Probe::Make(log, name, rect);
        manager->AddEntity(probe, bucket);
        // Make starts the probe at one reference and AddEntity adds a second. Dropping the first
        // leaves the manager's alone, so the returned pointer is borrowed and valid only until the
        // manager lets go of the probe.
        probe->Release();
        return probe;
    }

    RecordingGraphicsManager* graphics = nullptr;
    std::unique_ptr<EntityManager> manager;
    Log log;
};

TEST_F(EntityManagerTest, LoadsTheMinimapTileTextureForItsLifetime) {
    EXPECT_EQ(graphics->ReferenceCount(EntityManager::kPassableTileTexturePath), 1);
    manager.reset();
    EXPECT_EQ(graphics->ReferenceCount(EntityManager::kPassableTileTexturePath), 0);
}

// The bucket count is the highest bucket used plus one, so bucket 4 gives 5 and bucket 6 gives 7.
// Bucket 5 then exists but is empty, a later add to bucket 1 changes nothing, and asking about
// bucket 99 answers 0.
TEST_F(EntityManagerTest, BucketsAreCreatedOnDemand) {
    EXPECT_EQ(manager->BucketCount(), 0u);
    Add("a", 4);
    EXPECT_EQ(manager->BucketCount(), 5u);
    Add("b", 6);
    EXPECT_EQ(manager->BucketCount(), 7u);
    EXPECT_EQ(manager->EntityCount(5), 0u);
    EXPECT_EQ(manager->EntityCount(6), 1u);
    Add("c", 1);
    EXPECT_EQ(manager->BucketCount(), 7u);
    EXPECT_EQ(manager->EntityCount(99), 0u);
}

TEST_F(EntityManagerTest, HoldsOneReferencePerSlot) {
    Probe* probe = Probe::Make(log, "p");
    manager->AddEntity(probe, 2);
    manager->AddEntity(probe, 2);
    manager->AddEntity(probe, 3);
    // One reference from Make and one for each of the three slots, two of them in the same bucket.
    EXPECT_EQ(probe->GetRefCount(), 4u);

    manager->RemoveEntity(probe);  // the first occurrence only
    EXPECT_EQ(probe->GetRefCount(), 3u);
    EXPECT_EQ(manager->EntityCount(2), 1u);
    EXPECT_EQ(manager->EntityCount(3), 1u);

    Probe* stranger = Probe::Make(log, "stranger");
    manager->RemoveEntity(stranger);  // not held: nothing happens
    manager->RemoveEntity(nullptr);
    manager->AddEntity(nullptr, 0);
    EXPECT_EQ(stranger->GetRefCount(), 1u);
    stranger->Release();

    manager->RemoveAll();
    EXPECT_EQ(manager->BucketCount(), 0u);
    // RemoveAll gives back the two slots that were left, taking the count from 3 to 1. The test's
    // own reference keeps the probe alive, so its "destroy" line appears only after the Release
    // below.
    EXPECT_EQ(probe->GetRefCount(), 1u);
    EXPECT_EQ(log, (Log{"destroy stranger"}));
    probe->Release();
    EXPECT_EQ(log, (Log{"destroy stranger", "destroy p"}));
}

TEST_F(EntityManagerTest, EntitiesHeldOnlyByTheManagerDieWithRemovalOrWithTheManager) {
    Add("removed", 0);
    Add("kept", 1);
    manager->RemoveEntity(manager->GetEntities(0)[0]);
    EXPECT_EQ(log, (Log{"destroy removed"}));
    manager.reset();
    EXPECT_EQ(log, (Log{"destroy removed", "destroy kept"}));
}

// Added as c, a, d, b, so neither insertion order alone nor bucket order alone gives the expected
// log. Bucket 2 must keep c ahead of d.
TEST_F(EntityManagerTest, UpdatesAndDrawsInBucketOrderThenInsertionOrder) {
    Add("c", 2);
    Add("a", 0);
    Add("d", 2);
    Add("b", 1);
    manager->UpdateAll(0.1f);
    manager->RenderAll();
    EXPECT_EQ(log, (Log{"update a", "update b", "update c", "update d", "render a", "render b", "render c",
                        "render d"}));
}

// Collision passes: every case lists the entities (name, bucket, rectangle), one pass and the
// calls it must make, "x>y" meaning x.HandleCollision(y).
struct Placement {
    std::string name;
    unsigned bucket;
    KRN::Rectangle rect;
};
enum class Pass { Collisions, Ordered };
struct CollisionCase {
    std::string description;
    std::vector<Placement> entities;
    Pass pass;
    // The bucket numbers in the order they are passed. The order matters to an ordered pass and to
    // buckets of equal length, and equal numbers ask for the pairs within one bucket.
    unsigned a, b;
    Log expected;
};

// The same rectangle as Add's default. It has no point in common with kFar, so a probe here and a
// probe there never make contact.
const KRN::Rectangle kHere{0, 0, 10, 10};
const KRN::Rectangle kFar{500, 500, 510, 510};

std::vector<CollisionCase> CollisionCases() {
    std::vector<CollisionCase> cases = {
        {"same bucket: every overlapping pair once, earlier first, ordered by k then l",
         {{"a", 2, kHere}, {"b", 2, kHere}, {"c", 2, kHere}},
         Pass::Collisions,
         2,
         2,
         {"a>b", "b>a", "a>c", "c>a", "b>c", "c>b"}},
        {"same bucket: pairs that do not overlap are skipped, the last entity included",
         {{"a", 2, kHere}, {"far", 2, kFar}, {"b", 2, {5, 5, 15, 15}}, {"c", 2, {9, 0, 20, 10}}},
         Pass::Collisions,
         2,
         2,
         {"a>b", "b>a", "a>c", "c>a", "b>c", "c>b"}},
        {"rectangles that only touch along an edge or at a corner do not collide",
         {{"a", 2, kHere},
          {"right", 2, {10, 0, 20, 10}},
          {"below", 3, {0, 10, 10, 20}},
          {"corner", 3, {10, 10, 20, 20}}},
         Pass::Ordered,
         2,
         3,
         {}},
        {"two buckets: the smaller bucket is the outer loop",
         {{"c1", 2, kHere}, {"c2", 2, kHere}, {"c3", 2, kFar}, {"s", 4, kHere}},
         Pass::Collisions,
         2,
         4,
         {"s>c1", "c1>s", "s>c2", "c2>s"}},
        {"two buckets of equal length: a is the outer loop",
         {{"x1", 3, kHere}, {"x2", 3, kHere}, {"y1", 1, kHere}, {"y2", 1, kHere}},
         Pass::Collisions,
         3,
         1,
         {"x1>y1", "y1>x1", "x1>y2", "y2>x1", "x2>y1", "y1>x2", "x2>y2", "y2>x2"}},
        {"ordered: a is the outer loop even when it is the larger bucket",
         {{"c1", 2, kHere}, {"c2", 2, kHere}, {"b1", 3, kHere}},
         Pass::Ordered,
         2,
         3,
         {"c1>b1", "b1>c1", "c2>b1", "b1>c2"}},
        {"a bucket that does not exist, or is empty, makes no pass",
         {{"a", 2, kHere}, {"b", 2, kHere}, {"ability", 4, kFar}},
         Pass::Collisions,
         2,
         7,
         {}},
        {"an empty bucket makes no pass", {{"a", 2, kHere}, {"b", 4, kHere}}, Pass::Ordered, 2, 3, {}},
    };
    // Ten characters against one ability: the ability leads every pair.
    CollisionCase tenToOne{"ten characters and one ability", {}, Pass::Collisions, 2, 4, {}};
    // Each character adds two calls, so the expected log has 20 lines in the order of insertion.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "c" + std::to_string(i);
        tenToOne.entities.push_back({name, 2, kHere});
        tenToOne.expected.push_back("s>" + name);
        tenToOne.expected.push_back(name + ">s");
    }
    // The ability is added last, yet it leads every pair, because its bucket of one is shorter
    // than the bucket of ten.
    tenToOne.entities.push_back({"s", 4, kHere});
    cases.push_back(tenToOne);
    return cases;
}

TEST_F(EntityManagerTest, CollisionPassesCallEachOverlappingPairBothWaysInAFixedOrder) {
    for (const CollisionCase& c : CollisionCases()) {
        SCOPED_TRACE(c.description);
        for (const Placement& p : c.entities) {
            Add(p.name, p.bucket, p.rect);
        }
        // Removes the "destroy" lines that the previous case's RemoveAll left behind, so that the
        // log holds this pass alone.
        log.clear();
        if (c.pass == Pass::Collisions) {
            manager->CheckCollisions(c.a, c.b);
        } else {
            manager->CheckCollisionsOrdered(c.a, c.b);
        }
        EXPECT_EQ(log, c.expected);
        manager->RemoveAll();
    }
}

TEST_F(EntityManagerTest, AnEntityHeldTwiceInOneBucketNeverCollidesWithItself) {
    Probe* twice = Add("twice", 2);
    manager->AddEntity(twice, 2);
    Add("other", 2);
    manager->CheckCollisions(2, 2);
    // Bucket 3 does not exist, so this call adds nothing. All four lines come from the first pass:
    // of the slots twice, twice, other, the pair of equal entities is skipped and each slot of
    // twice meets other once.
    manager->CheckCollisions(2, 3);
    EXPECT_EQ(log, (Log{"twice>other", "other>twice", "twice>other", "other>twice"}));
}

TEST_F(EntityManagerTest, EntitiesAppendedDuringAPassAreVisitedBehindTheCurrentPlace) {
    Probe* a = Add("a", 2);
    Add("b", 2);
    a->onCollision = [&] {
        // Adds one probe only: the count is 2 at the first contact and 3 when a meets late. The
        // pass therefore has to notice the longer bucket while it runs, in a's row as well as in
        // b's.
        if (manager->EntityCount(2) == 2) {
            Add("late", 2);
        }
    };
    manager->CheckCollisions(2, 2);
    EXPECT_EQ(log, (Log{"a>b", "b>a", "a>late", "late>a", "b>late", "late>b"}));
}

TEST_F(EntityManagerTest, APassSeesEntitiesWhereHandlersHaveMovedThem) {
    Probe* c1 = Add("c1", 2);
    Add("c2", 2, kFar);
    Probe* b1 = Add("b1", 3, {200, 200, 210, 210});
    Add("b2", 3);
    // b1 has already been looked at (and missed) in c1's row when c1's contact with b2 moves
    // it onto c2: c2's row must find it there.
    c1->onCollision = [&] { b1->SetPosition(kFar.left, kFar.top); };
    // Rectangles taken once at the start of the pass would still have b1 at 200 in c2's row and
    // lose the last two calls.
    manager->CheckCollisionsOrdered(2, 3);
    EXPECT_EQ(log, (Log{"c1>b2", "b2>c1", "c2>b1", "b1>c2"}));
}

TEST_F(EntityManagerTest, AnEntityHeldTwiceIsSeenWhereItMovedAfterLeavingOneOfItsSlots) {
    Probe* a = Add("a", 2);
    Probe* c = Add("c", 2);
    manager->AddEntity(a, 2);
    // a moves itself away in its contact with c, and c takes a's first slot out: a's other
    // slot must be met where a is now, not where it was.
    a->onCollision = [&] { a->Shift({500, 500}); };
    c->onCollision = [&] {
        if (manager->GetEntities(2).size() == 3) {
            manager->RemoveEntity(a);
        }
    };
    // The slots are a, c, a. After the first contact a stands at 500 and only c and a's second
    // slot remain. Meeting that slot at a's old place would add another c and a contact to the
    // log.
    manager->CheckCollisions(2, 2);
    EXPECT_EQ(log, (Log{"a>c", "c>a"}));
}

TEST_F(EntityManagerTest, AnEntityRemovedDuringACollisionPassIsSkippedAndReleasedAfterIt) {
    Probe* a = Add("a", 2);
    Probe* b = Add("b", 2);
    Add("c", 2);
    // a's first contact takes b out of the world: b must not answer that contact, nor meet
    // c, and dies only once the pass is over.
    a->onCollision = [&] {
        if (manager->Contains(b)) {
            manager->RemoveEntity(b);
            // The manager no longer lists b, but the running pass still holds its one reference,
            // so b can be used here.
            log.push_back(b->GetRefCount() == 1 ? "b still alive" : "b count wrong");
        }
    };
    manager->CheckCollisions(2, 2);
    EXPECT_EQ(log, (Log{"a>b", "b still alive", "a>c", "c>a", "destroy b"}));
    EXPECT_EQ(manager->GetEntities(2).size(), 2u);

    // The closed-up bucket collides as usual afterwards.
    log.clear();
    manager->CheckCollisions(2, 2);
    EXPECT_EQ(log, (Log{"a>c", "c>a"}));
}

// The pass keeps the bullet alive until its own handler has returned. Being out of the bucket, it
// is not met again in c2's row, so one bullet makes one contact although it overlaps both
// characters.
TEST_F(EntityManagerTest, AnEntityRemovingItselfInItsOwnHandlerLivesToTheEndOfThePass) {
    Probe* bullet = Add("bullet", 3);
    Add("c1", 2);
    Add("c2", 2);
    bullet->onCollision = [&] { manager->RemoveEntity(bullet); };
    manager->CheckCollisionsOrdered(2, 3);
    EXPECT_EQ(log, (Log{"c1>bullet", "bullet>c1", "destroy bullet"}));
    EXPECT_EQ(manager->EntityCount(3), 0u);
}

// The removal happens in bucket 0, before the pass reaches bucket 2. It must skip second without
// also skipping third, which follows it in the same bucket, and second is destroyed only after the
// last update.
TEST_F(EntityManagerTest, AnEntityRemovedDuringUpdateIsNotUpdated) {
    Probe* first = Add("first", 0);
    Probe* second = Add("second", 2);
    Add("third", 2);
    first->onUpdate = [&] { manager->RemoveEntity(second); };
    manager->UpdateAll(0.016f);
    EXPECT_EQ(log, (Log{"update first", "update third", "destroy second"}));
}

// Clearing during a pass also covers what is added later in that pass: "added after" is destroyed
// with the rest and no bucket remains. Since b is already out when a's handler returns, it does
// not answer the contact.
TEST_F(EntityManagerTest, RemoveAllDuringAPassReleasesEverythingWhenThePassEnds) {
    Probe* a = Add("a", 2);
    Add("b", 2);
    a->onCollision = [&] {
        manager->RemoveAll();
        Add("added after", 2);
    };
    manager->CheckCollisions(2, 2);
    EXPECT_EQ(log, (Log{"a>b", "destroy a", "destroy b", "destroy added after"}));
    EXPECT_EQ(manager->BucketCount(), 0u);
}

}  // namespace
