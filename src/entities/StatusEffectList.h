#pragma once

#include <cstddef>
#include <vector>

class StatusEffect;

// The status effects a character carries, in the order they were given, owned by the list.
// The effects are walked by index while they run, and running an effect can remove effects
// (a tick that kills its character removes them all): an effect removed during a walk leaves
// an empty slot the walk passes over and is deleted once the outermost walk has ended, so no
// effect is deleted under its own feet.
class StatusEffectList {
public:
    StatusEffectList() = default;
    ~StatusEffectList();
    StatusEffectList(const StatusEffectList&) = delete;
    StatusEffectList& operator=(const StatusEffectList&) = delete;

    // Takes ownership of `effect` (null is ignored).
    void Append(StatusEffect* effect);
    // The first effect of that type, or null.
    StatusEffect* Find(int type) const;
    // Deletes the first effect of that type, if there is one.
    void RemoveFirst(int type);
    // Deletes every effect.
    void RemoveAll();
    // The effects the list holds, not counting those removed during the current walk.
    size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }

    // Calls `visit` with each effect in order, including those appended meanwhile. When
    // `visit` answers true the effect is removed (and deleted after the walk).
    template <typename Visit>
    void Walk(Visit&& visit) {
        ++walkDepth;
        for (size_t index = 0; index < slots.size(); ++index) {
            StatusEffect* effect = slots[index];
            if (effect != nullptr && visit(effect) && slots[index] == effect) {
                RemoveAt(index);
            }
        }
        EndWalk();
    }

    // The effect in a slot; null for a slot emptied during the current walk.
    size_t SlotCount() const { return slots.size(); }
    StatusEffect* SlotAt(size_t index) const { return slots[index]; }

private:
    void RemoveAt(size_t index);
    void EndWalk();

    std::vector<StatusEffect*> slots;
    std::vector<StatusEffect*> removedDuringWalk;
    int walkDepth = 0;
};
