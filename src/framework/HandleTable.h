/*
 * Keeps records in a vector of slots and finds one by a handle whose index is the slot. Store
 * takes the oldest released slot, or appends one when none is waiting; Remove blanks a slot and
 * queues its old handle for reuse. Find admits a handle only if it equals the one stored in its
 * slot. Store may move the records, so a pointer from Lookup must not be kept across it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/Handles.h"

namespace KRN {

// Stores one record per live handle. A removed handle's slot is reused, first-in first-out,
// only under the next generation (255 wraps to 1), so a stale copy never finds the new record.
template <typename HandleType, typename Record>
class HandleTable {
public:
    using Visitor = bool (*)(HandleType handle, Record* record, void* userData);

    explicit HandleTable(size_t initialCapacity = 4) { entries.reserve(initialCapacity); }

    HandleType Store(Record record) {
        if (released.empty()) {
            // Make masks the index to 24 bits, so one more slot would share index 0; a full table
            // returns the invalid handle instead.
            if (entries.size() >= HandleType::kMaxSlots) {
                return HandleType();
            }
            // Generation 0 with index 0 would be the invalid handle, so generations start at 1.
            const HandleType handle = HandleType::Make(1, static_cast<uint32_t>(entries.size()));
            entries.push_back(Entry{handle, std::move(record)});
            return handle;
        }
        const HandleType old = released.front();
        released.pop_front();
        // For slot 3, 0x01000003 is followed by 0x02000003, and 0xFF000003 by 0x01000003.
        const uint32_t generation = old.Generation() >= 255 ? 1 : old.Generation() + 1;
        const HandleType handle = HandleType::Make(generation, old.Index());
        entries[old.Index()] = Entry{handle, std::move(record)};
        return handle;
    }

    Record* Lookup(HandleType handle) {
        Entry* entry = Find(handle);
        return entry ? &entry->record : nullptr;
    }
    const Record* Lookup(HandleType handle) const { return const_cast<HandleTable*>(this)->Lookup(handle); }

    bool Remove(HandleType handle, Record* copyOut = nullptr) {
        Entry* entry = Find(handle);
        if (!entry) {
            return false;
        }
        if (copyOut) {
            *copyOut = std::move(entry->record);
        }
        // The invalid handle marks the slot empty: walks skip it, and a second Remove fails before
        // it can queue the slot twice.
        entry->handle = HandleType();
        // Lets go of what the record held now, not when the slot is reused.
        entry->record = Record();
        released.push_back(handle);
        return true;
    }

    // Visits live entries in slot order until the visitor returns false.
    void ForEach(Visitor visitor, void* userData) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].handle.IsValid() && !visitor(entries[i].handle, &entries[i].record, userData)) {
                return;
            }
        }
    }

    // The same walk for any callable; returning false stops it.
    template <typename Function>
    void Visit(Function&& function) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].handle.IsValid() && !function(entries[i].handle, entries[i].record)) {
                return;
            }
        }
    }

    void Clear() {
        released.clear();
        entries.clear();
    }

    // Counts released slots too, so it can exceed the number of live records.
    size_t SlotCount() const { return entries.size(); }

private:
    struct Entry {
        HandleType handle;
        Record record;
    };

    Entry* Find(HandleType handle) {
        if (!handle.IsValid() || handle.Index() >= entries.size()) {
            return nullptr;
        }
        Entry& entry = entries[handle.Index()];
        return entry.handle == handle ? &entry : nullptr;
    }

    std::vector<Entry> entries;
    // Whole old handles, since Store derives the next generation from them.
    std::deque<HandleType> released;
};

}  // namespace KRN
