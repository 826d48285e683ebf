/*
 * Keeps a character's effects and puts off deleting them while a walk runs. `walkDepth` decides
 * how a removal goes: at zero the slot is erased and the effect deleted at once; above zero the
 * slot is only set to null, which keeps the indexes of running walks valid, and the effect waits
 * in `removedDuringWalk`. The end of the outermost walk closes the gaps and deletes what waited.
 */
#include "entities/StatusEffectList.h"

#include <algorithm>

#include "entities/StatusEffect.h"

namespace {

// Deleting an effect releases its target, which may be the last reference to the character
// that owns this list: the effects are taken out of the list first and deleted last, when
// nothing of the list is touched any more.
void DeleteAll(std::vector<StatusEffect*> effects) {
    for (StatusEffect* effect : effects) {
        delete effect;
    }
}

}  // namespace

StatusEffectList::~StatusEffectList() {
    std::vector<StatusEffect*> effects;
    effects.swap(slots);
    // Effects waiting for the end of a walk are no longer in a slot but still belong to the list.
    effects.insert(effects.end(), removedDuringWalk.begin(), removedDuringWalk.end());
    removedDuringWalk.clear();
    std::erase(effects, nullptr);
    DeleteAll(std::move(effects));
}

void StatusEffectList::Append(StatusEffect* effect) {
    if (effect != nullptr) {
        slots.push_back(effect);
    }
}

StatusEffect* StatusEffectList::Find(int type) const {
    for (StatusEffect* effect : slots) {
        if (effect != nullptr && effect->GetType() == type) {
            return effect;
        }
    }
    return nullptr;
}

void StatusEffectList::RemoveFirst(int type) {
    for (size_t index = 0; index < slots.size(); ++index) {
        if (slots[index] != nullptr && slots[index]->GetType() == type) {
            RemoveAt(index);
            return;
        }
    }
}

void StatusEffectList::RemoveAll() {
    if (walkDepth > 0) {
        // RemoveAt only empties slots during a walk, so the size stays put and no index is
        // skipped.
        for (size_t index = 0; index < slots.size(); ++index) {
            if (slots[index] != nullptr) {
                RemoveAt(index);
            }
        }
        return;
    }
    std::vector<StatusEffect*> effects;
    effects.swap(slots);
    DeleteAll(std::move(effects));
}

size_t StatusEffectList::Count() const {
    return static_cast<size_t>(
        std::count_if(slots.begin(), slots.end(), [](StatusEffect* e) { return e != nullptr; }));
}

void StatusEffectList::RemoveAt(size_t index) {
    StatusEffect* effect = slots[index];
    if (walkDepth > 0) {
        removedDuringWalk.push_back(effect);
        slots[index] = nullptr;
        return;
    }
    // Erased before the delete, which may release the last reference to the list's own character.
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(index));
    delete effect;
}

void StatusEffectList::EndWalk() {
    // A walk started inside another brings the depth from 2 to 1 and leaves the cleaning to the
    // outer one, whose index still counts the empty slots.
    if (--walkDepth > 0) {
        return;
    }
    std::erase(slots, nullptr);
    std::vector<StatusEffect*> effects;
    effects.swap(removedDuringWalk);
    DeleteAll(std::move(effects));
}
