// The collision passes. Both kinds make the same calls in the same order: for every leading
// entity in bucket order, every entity it meets in bucket order (behind it, within one
// bucket), both ways round. The indexed pass asks a spatial index which slots the leading
// entity may meet; the all-pairs pass, kept as the reference, tests them all.
#include <algorithm>
#include <cstdint>

#include "entities/Entity.h"
#include "entities/EntityManager.h"

void EntityManager::CheckCollisions(unsigned a, unsigned b) {
    if (BucketLength(a) == 0 || BucketLength(b) == 0) {
        return;
    }
    if (a != b && BucketLength(b) < BucketLength(a)) {
        Collide(b, a);
    } else {
        Collide(a, b);
    }
}

void EntityManager::CheckCollisionsOrdered(unsigned a, unsigned b) {
    if (BucketLength(a) == 0 || BucketLength(b) == 0) {
        return;
    }
    Collide(a, b);
}

void EntityManager::Collide(unsigned outer, unsigned inner) {
    // A handful of leading entities (the skills, the traps) test every slot faster than an
    // index of the other bucket could be built.
    const bool indexed =
        collisionMethod == CollisionMethod::Indexed ||
        (collisionMethod == CollisionMethod::Automatic && BucketLength(outer) >= kLeadingEntitiesForIndex);
    if (indexed) {
        CollideIndexed(outer, inner);
    } else if (outer == inner) {
        CollideWithinAllPairs(outer);
    } else {
        CollideBetweenAllPairs(outer, inner);
    }
}

// The rectangles of one bucket's entities as the pass last read them. Only a collision
// handler can move an entity while a pass runs, so after every contact the pass forgets them
// all (Forget) and reads each again from its entity when it next needs it. The pass thus sees
// what GetRect answers at every step while asking each entity once per row, not once per pair.
class EntityManager::RectCache {
public:
    const KRN::Rectangle& Get(const IEntity* entity, size_t index) {
        if (index >= entries.size()) {
            entries.resize(index + 1);
        }
        Entry& entry = entries[index];
        if (entry.epoch != epoch) {
            entry = {epoch, entity->GetRect()};
        }
        return entry.rect;
    }
    void Forget() { ++epoch; }

private:
    struct Entry {
        uint64_t epoch = 0;
        KRN::Rectangle rect;
    };
    std::vector<Entry> entries;
    uint64_t epoch = 1;
};

namespace {

// The edge comparisons of Rectangle::Intersects, inline: most pairs of a pass are far apart,
// and this settles them without a call. Pairs that pass still go through Intersects.
inline bool MayIntersect(const KRN::Rectangle& a, const KRN::Rectangle& b) {
    return b.right > a.left && a.right > b.left && b.bottom > a.top && a.bottom > b.top;
}

}  // namespace

// The reference passes test every pair. They look at the slots through a view taken again
// after every contact: only a handler can append to a bucket, empty a slot or make the
// buckets move in memory, so this is the same as reading every slot and every length afresh
// at each step.

void EntityManager::CollideWithinAllPairs(unsigned bucket) {
    WalkScope walk(*this);
    RectCache rects;
    for (size_t k = 0; k < BucketLength(bucket); ++k) {
        IEntity* first = SlotAt(bucket, k);
        if (first == nullptr) {
            continue;
        }
        KRN::Rectangle firstRect = rects.Get(first, k);
        SlotView view = View(bucket);
        for (size_t l = k + 1; l < view.length; ++l) {
            IEntity* second = view.slots[l];
            if (second == nullptr || second == first) {
                continue;
            }
            const KRN::Rectangle& secondRect = rects.Get(second, l);
            if (!MayIntersect(firstRect, secondRect) || !firstRect.Intersects(secondRect)) {
                continue;
            }
            first->HandleCollision(second);
            if (SlotAt(bucket, k) == first && SlotAt(bucket, l) == second) {
                second->HandleCollision(first);
            }
            rects.Forget();
            if (SlotAt(bucket, k) != first) {
                break;
            }
            firstRect = rects.Get(first, k);
            view = View(bucket);
        }
    }
}

void EntityManager::CollideBetweenAllPairs(unsigned outer, unsigned inner) {
    WalkScope walk(*this);
    RectCache outerRects, innerRects;
    for (size_t i = 0; i < BucketLength(outer); ++i) {
        IEntity* first = SlotAt(outer, i);
        if (first == nullptr) {
            continue;
        }
        KRN::Rectangle firstRect = outerRects.Get(first, i);
        SlotView view = View(inner);
        for (size_t j = 0; j < view.length; ++j) {
            IEntity* second = view.slots[j];
            if (second == nullptr || second == first) {
                continue;
            }
            const KRN::Rectangle& secondRect = innerRects.Get(second, j);
            if (!MayIntersect(firstRect, secondRect) || !firstRect.Intersects(secondRect)) {
                continue;
            }
            first->HandleCollision(second);
            if (SlotAt(outer, i) == first && SlotAt(inner, j) == second) {
                second->HandleCollision(first);
            }
            outerRects.Forget();
            innerRects.Forget();
            if (SlotAt(outer, i) != first) {
                break;
            }
            firstRect = outerRects.Get(first, i);
            view = View(inner);
        }
    }
}

// The indexed pass. The index holds the inner bucket's rectangles as they were when it was
// built; between contacts nothing can change, so it answers exactly which slots meet a
// rectangle. After a contact it is built again whenever it may be out of date: one of the
// two entities moved, an entity was moved through SetPosition or SetSize, another walk over
// the buckets ran inside a handler, or the inner bucket grew. A leading entity that moved
// asks again for the slots behind the place its row has reached.
void EntityManager::CollideIndexed(unsigned outer, unsigned inner) {
    WalkScope walk(*this);
    if (indexedPassDepth == indexedPasses.size()) {
        indexedPasses.push_back(std::make_unique<IndexedPass>());
    }
    IndexedPass& pass = *indexedPasses[indexedPassDepth];
    struct DepthScope {
        size_t& depth;
        explicit DepthScope(size_t& depth) : depth(depth) { ++depth; }
        ~DepthScope() { --depth; }
    } depth(indexedPassDepth);

    const bool within = outer == inner;
    const SlotView leading = View(outer);
    const float queryExtent = CollisionIndex::TypicalExtent(leading.slots, leading.length);
    auto rebuild = [&] {
        const SlotView view = View(inner);
        pass.index.Build(view.slots, view.length, queryExtent);
    };
    rebuild();
    std::vector<uint32_t>& candidates = pass.candidates;
    for (size_t i = 0; i < BucketLength(outer); ++i) {
        IEntity* first = SlotAt(outer, i);
        if (first == nullptr) {
            continue;
        }
        KRN::Rectangle firstRect = first->GetRect();
        pass.index.Query(firstRect, within ? i + 1 : 0, candidates);
        for (size_t next = 0; next < candidates.size();) {
            const size_t j = candidates[next++];
            IEntity* second = SlotAt(inner, j);
            if (second == nullptr || second == first) {
                continue;
            }
            const KRN::Rectangle secondRect = pass.index.RectOf(j);
            if (!firstRect.Intersects(secondRect)) {
                continue;
            }
            const uint64_t movesBefore = Entity::GeometryChanges();
            const uint64_t walksBefore = walksStarted;
            first->HandleCollision(second);
            if (SlotAt(outer, i) == first && SlotAt(inner, j) == second) {
                second->HandleCollision(first);
            }
            // Both are asked where they are even when taken out of these slots: an entity may be
            // held in other slots too, and nothing is released before the pass ends.
            const bool firstStays = SlotAt(outer, i) == first;
            const KRN::Rectangle firstNow = first->GetRect();
            const bool secondMoved = !(second->GetRect() == secondRect);
            const bool firstMoved = !(firstNow == firstRect);
            const bool stale = firstMoved || secondMoved || Entity::GeometryChanges() != movesBefore ||
                               walksStarted != walksBefore || BucketLength(inner) != pass.index.SlotCount();
            if (stale) {
                rebuild();
            }
            if (!firstStays) {
                break;
            }
            if (stale) {
                firstRect = firstNow;
                pass.index.Query(firstRect, j + 1, candidates);
                next = 0;
            }
        }
    }
}
