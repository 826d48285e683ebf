#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "entities/IObserver.h"

// The game's dispatcher of named events: observers register under a name and every sender
// of that name calls them at once, in registration order. Names are compared exactly. The
// registry does not own its observers; an observer registered twice is called twice.
class EventRegistry {
public:
    static EventRegistry* GetInstance();

    EventRegistry(const EventRegistry&) = delete;
    EventRegistry& operator=(const EventRegistry&) = delete;

    void Register(IObserver* observer, const std::string& eventName);
    // Removes the first registration of the observer under the name, if there is one.
    void Unregister(IObserver* observer, const std::string& eventName);

    void SendEvent(const std::string& eventName);
    // The data pointer is handed to every listener as it is; the registry never frees it.
    void SendEvent(const std::string& eventName, void* data);
    // When deleteData is set, the data is deleted (as the type it was sent as) after the
    // last listener has seen it.
    template <typename T>
    void SendEvent(const std::string& eventName, T* data, bool deleteData) {
        SendEvent(eventName, static_cast<void*>(data));
        if (deleteData) {
            delete data;
        }
    }
    // Untyped data cannot be deleted soundly: send it typed.
    void SendEvent(const std::string& eventName, void* data, bool deleteData) = delete;

    // Registrations currently held under the name.
    size_t ListenerCount(const std::string& eventName) const;

private:
    EventRegistry() = default;
    ~EventRegistry() = default;

    // The listeners of one name. While a delivery walks them, a listener taken out leaves an
    // empty slot, so no other listener moves and every one still registered is called; the
    // slots are closed up when the outermost delivery of the name is done.
    struct Listeners {
        std::vector<IObserver*> list;
        int deliveries = 0;
        bool hasEmptySlots = false;
    };
    std::map<std::string, Listeners> observers;
};
