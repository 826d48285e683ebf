/*
 * Keeps entities in numbered buckets and updates or draws them bucket by bucket, in the order they
 * were added. Each slot holds one reference, taken by AddEntity and given back when the entity is
 * removed. While a walk is under way, as walkDepth tells, removal only empties the slot and queues
 * the reference; FinishWalk then closes the gaps and releases what was queued. Indices therefore
 * stay put, and the manager's reference to a removed entity lasts until the walk is finished.
 */
#include "entities/EntityManager.h"

#include <algorithm>

#include "framework/Color.h"
#include "framework/GraphicsManager.h"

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
        // Creates the buckets in between as well: bucket 5 in an empty manager makes six.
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
        // Takes out the first match alone; an entity added twice keeps its other slot and
        // reference.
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
    // Swapped out first, since a Release may run a destructor that calls back into the manager and
    // queues more, which would upset a loop over pendingReleases itself.
    releases.swap(pendingReleases);
    for (IEntity* entity : releases) {
        entity->Release();
    }
}

// The walks index the buckets afresh at every step and re-read every length: entities may be
// appended (and visited if they land behind the current place) or removed while a handler
// runs, and a new bucket may move the others in memory.

void EntityManager::UpdateAll(float elapsedSeconds) {
    WalkScope walk(*this);
    for (size_t b = 0; b < buckets.size(); ++b) {
        for (size_t i = 0; i < BucketLength(b); ++i) {
            // Null where a handler removed the entity earlier in this walk.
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

// Returns a snapshot without adding references, so a caller that keeps a pointer must call AddRef.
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
    // Leaves out slots emptied during a walk, so it can be lower than the bucket's length.
    return GetEntities(bucket).size();
}

bool EntityManager::Contains(const IEntity* entity) const {
    if (entity == nullptr) {
        return false;
    }
    for (const std::vector<IEntity*>& bucket : buckets) {
        // An entity removed from its slot during a walk is no longer found there, even while its
        // release is still queued.
        if (std::find(bucket.begin(), bucket.end(), entity) != bucket.end()) {
            return true;
        }
    }
    return false;
}
