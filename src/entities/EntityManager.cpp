#include "entities/EntityManager.h"

#include <algorithm>
#include <cstdint>

#include "framework/Color.h"
#include "framework/GraphicsManager.h"

class EntityManager::WalkScope {
public:
    explicit WalkScope(EntityManager& manager) : manager(manager) { ++manager.walkDepth; }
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

EntityManager::EntityManager() {
    passableTileTexture =
        KRN::GraphicsManager::GetInstance()->LoadTexture(kPassableTileTexturePath, KRN::Color());
}

EntityManager::~EntityManager() {
    RemoveAll();
    if (passableTileTexture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(passableTileTexture);
    }
}

void EntityManager::AddEntity(IEntity* entity, unsigned bucket) {
    if (entity == nullptr) {
        return;
    }
    if (bucket >= buckets.size()) {
        buckets.resize(static_cast<size_t>(bucket) + 1);
    }
    buckets[bucket].push_back(entity);
    entity->AddRef();
}

void EntityManager::RemoveEntity(IEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    for (std::vector<IEntity*>& bucket : buckets) {
        const auto it = std::find(bucket.begin(), bucket.end(), entity);
        if (it == bucket.end()) {
            continue;
        }
        if (walkDepth > 0) {
            *it = nullptr;
            slotsEmptied = true;
            pendingReleases.push_back(entity);
        } else {
            bucket.erase(it);
            entity->Release();
        }
        return;
    }
}

void EntityManager::RemoveAll() {
    if (walkDepth > 0) {
        for (std::vector<IEntity*>& bucket : buckets) {
            for (IEntity*& slot : bucket) {
                if (slot != nullptr) {
                    pendingReleases.push_back(slot);
                    slot = nullptr;
                }
            }
        }
        slotsEmptied = true;
        discardBucketsAfterWalk = true;
        return;
    }
    // Taken out first, so a destructor that reaches back into the manager finds it empty.
    std::vector<std::vector<IEntity*>> released;
    released.swap(buckets);
    for (std::vector<IEntity*>& bucket : released) {
        for (IEntity* entity : bucket) {
            entity->Release();
        }
    }
}

void EntityManager::FinishWalk() {
    if (discardBucketsAfterWalk) {
        // Entities added after the RemoveAll of this pass go the same way.
        discardBucketsAfterWalk = false;
        for (std::vector<IEntity*>& bucket : buckets) {
            for (IEntity* entity : bucket) {
                if (entity != nullptr) {
                    pendingReleases.push_back(entity);
                }
            }
        }
        buckets.clear();
    } else if (slotsEmptied) {
        for (std::vector<IEntity*>& bucket : buckets) {
            std::erase(bucket, nullptr);
        }
    }
    slotsEmptied = false;
    std::vector<IEntity*> releases;
    releases.swap(pendingReleases);
    for (IEntity* entity : releases) {
        entity->Release();
    }
}

IEntity* EntityManager::SlotAt(size_t bucket, size_t index) const {
    if (bucket >= buckets.size() || index >= buckets[bucket].size()) {
        return nullptr;
    }
    return buckets[bucket][index];
}

size_t EntityManager::BucketLength(size_t bucket) const {
    return bucket < buckets.size() ? buckets[bucket].size() : 0;
}

// The walks index the buckets afresh at every step and re-read every length: entities may be
// appended (and visited if they land behind the current place) or removed while a handler
// runs, and a new bucket may move the others in memory.

void EntityManager::UpdateAll(float elapsedSeconds) {
    WalkScope walk(*this);
    for (size_t b = 0; b < buckets.size(); ++b) {
        for (size_t i = 0; i < BucketLength(b); ++i) {
            if (IEntity* entity = SlotAt(b, i)) {
                entity->Update(elapsedSeconds);
            }
        }
    }
}

void EntityManager::RenderAll() {
    WalkScope walk(*this);
    for (size_t b = 0; b < buckets.size(); ++b) {
        for (size_t i = 0; i < BucketLength(b); ++i) {
            if (IEntity* entity = SlotAt(b, i)) {
                entity->Render();
            }
        }
    }
}

void EntityManager::CheckCollisions(unsigned a, unsigned b) {
    if (BucketLength(a) == 0 || BucketLength(b) == 0) {
        return;
    }
    if (a == b) {
        CollideWithin(a);
    } else if (BucketLength(b) < BucketLength(a)) {
        CollideBetween(b, a);
    } else {
        CollideBetween(a, b);
    }
}

void EntityManager::CheckCollisionsOrdered(unsigned a, unsigned b) {
    if (BucketLength(a) == 0 || BucketLength(b) == 0) {
        return;
    }
    if (a == b) {
        CollideWithin(a);
    } else {
        CollideBetween(a, b);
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

EntityManager::SlotView EntityManager::View(size_t bucket) const {
    if (bucket >= buckets.size()) {
        return {nullptr, 0};
    }
    return {buckets[bucket].data(), buckets[bucket].size()};
}

// Both passes look at the slots through a view taken again after every contact: only a
// handler can append to a bucket, empty a slot or make the buckets move in memory, so this is
// the same as reading every slot and every length afresh at each step.

void EntityManager::CollideWithin(unsigned bucket) {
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

void EntityManager::CollideBetween(unsigned outer, unsigned inner) {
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

std::vector<IEntity*> EntityManager::GetEntities(unsigned bucket) const {
    std::vector<IEntity*> entities;
    if (bucket < buckets.size()) {
        for (IEntity* entity : buckets[bucket]) {
            if (entity != nullptr) {
                entities.push_back(entity);
            }
        }
    }
    return entities;
}

size_t EntityManager::EntityCount(unsigned bucket) const {
    return GetEntities(bucket).size();
}

bool EntityManager::Contains(const IEntity* entity) const {
    if (entity == nullptr) {
        return false;
    }
    for (const std::vector<IEntity*>& bucket : buckets) {
        if (std::find(bucket.begin(), bucket.end(), entity) != bucket.end()) {
            return true;
        }
    }
    return false;
}
