#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "entities/CollisionIndex.h"
#include "entities/IEntity.h"
#include "framework/Handles.h"

// The buckets the game puts its entities in. Updating and drawing go in bucket order, so a
// later bucket is drawn over an earlier one.
namespace EntityBucket {
inline constexpr unsigned Emitters = 0;    // particle effects
inline constexpr unsigned Pickups = 1;     // traps and health kits
inline constexpr unsigned Characters = 2;  // characters and hit markers
inline constexpr unsigned Bullets = 3;
inline constexpr unsigned Abilities = 4;  // skills and laser bullets
}  // namespace EntityBucket

// Holds one reference to every live world entity (the weapons on the ground excepted), in
// numbered buckets that grow on demand; updates and draws them bucket by bucket and runs the
// rectangle-overlap collision passes between pairs of buckets.
//
// An entity removed while a pass walks the buckets leaves an empty slot that the walk skips;
// the slots are closed up, and the removed entities released, when the pass ends. So a pass
// never calls an entity that has left the manager, and no entity dies under its own feet.
//
// The collision passes find the pairs that meet through a spatial index of each pass's inner
// bucket (EntityManagerCollisions.cpp) and make exactly the calls, in exactly the order, of
// testing every pair — the all-pairs passes stay as the reference. A handler may move, add
// and remove entities: the pass reads again where the two entities of a contact are, sees
// every entity added or removed, and after a contact during which any entity was moved with
// SetPosition or SetSize, or another walk over the buckets ran, it reads every rectangle
// again. So an entity's rectangle may change during a pass only in its own handlers, in its
// partner's, or through those setters — which is how one entity moves another.
class EntityManager {
public:
    enum class CollisionMethod {
        Automatic,  // the index, but every pair for a handful of leading entities (the game's)
        Indexed,    // always the spatial index
        AllPairs,   // every pair tested: the reference the index is checked against
    };

    static constexpr const char* kPassableTileTexturePath = "resources\\graphics\\passibleTileMinimap.png";

    // Loads the minimap's tile texture.
    EntityManager();
    // Releases whatever is still held and unloads the texture.
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // Appends the entity to the bucket, creating the bucket (and any before it) if needed,
    // and adds a reference. A null entity is ignored.
    void AddEntity(IEntity* entity, unsigned bucket);
    // Takes out the first occurrence of the entity, searching the buckets in order, and
    // releases it. Nothing happens if the manager does not hold it.
    void RemoveEntity(IEntity* entity);
    // Releases every entity and discards the buckets.
    void RemoveAll();

    void UpdateAll(float elapsedSeconds);
    void RenderAll();
    // Calls HandleCollision both ways for every pair of different entities whose rectangles
    // overlap: within one bucket earlier entity first; between two buckets the smaller
    // bucket's entity first (a's on a tie).
    void CheckCollisions(unsigned a, unsigned b);
    // As CheckCollisions, but between two buckets a's entity always comes first.
    void CheckCollisionsOrdered(unsigned a, unsigned b);
    // Draws the walkable tiles around the camera and a mark for every IMinimapVisible
    // entity (EntityManagerMinimap.cpp).
    void RenderMinimap();

    void SetCollisionMethod(CollisionMethod method) { collisionMethod = method; }

    size_t BucketCount() const { return buckets.size(); }
    // The entities a bucket holds, in insertion order (empty for a bucket that does not exist).
    std::vector<IEntity*> GetEntities(unsigned bucket) const;
    size_t EntityCount(unsigned bucket) const;
    bool Contains(const IEntity* entity) const;

private:
    // Marks a pass over the buckets for as long as it lives; passes may nest.
    class WalkScope {
    public:
        explicit WalkScope(EntityManager& manager) : manager(manager) {
            ++manager.walkDepth;
            ++manager.walksStarted;
        }
        ~WalkScope() {
            if (--manager.walkDepth == 0) {
                manager.FinishWalk();
            }
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        EntityManager& manager;
    };
    class RectCache;
    // What one indexed pass works with; nested passes each have their own.
    struct IndexedPass {
        CollisionIndex index;
        std::vector<uint32_t> candidates;
    };

    struct SlotView {
        IEntity* const* slots;
        size_t length;
    };

    // Below this many leading entities a pass tests every pair instead of building an index.
    static constexpr size_t kLeadingEntitiesForIndex = 16;

    IEntity* SlotAt(size_t bucket, size_t index) const {
        return bucket < buckets.size() && index < buckets[bucket].size() ? buckets[bucket][index] : nullptr;
    }
    SlotView View(size_t bucket) const {
        return bucket < buckets.size() ? SlotView{buckets[bucket].data(), buckets[bucket].size()}
                                       : SlotView{nullptr, 0};
    }
    size_t BucketLength(size_t bucket) const { return bucket < buckets.size() ? buckets[bucket].size() : 0; }
    // Runs the pass with the outer bucket's entities leading (outer == inner within one bucket).
    void Collide(unsigned outer, unsigned inner);
    void CollideIndexed(unsigned outer, unsigned inner);
    void CollideWithinAllPairs(unsigned bucket);
    void CollideBetweenAllPairs(unsigned outer, unsigned inner);
    // Closes the slots emptied during the pass and releases what was removed.
    void FinishWalk();

    KRN::TextureHandle passableTileTexture;
    std::vector<std::vector<IEntity*>> buckets;

    CollisionMethod collisionMethod = CollisionMethod::Automatic;
    std::vector<std::unique_ptr<IndexedPass>> indexedPasses;
    size_t indexedPassDepth = 0;

    int walkDepth = 0;
    uint64_t walksStarted = 0;
    bool slotsEmptied = false;
    bool discardBucketsAfterWalk = false;
    std::vector<IEntity*> pendingReleases;
};
