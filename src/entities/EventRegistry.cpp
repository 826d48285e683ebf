#include "entities/EventRegistry.h"

#include <algorithm>

EventRegistry* EventRegistry::GetInstance() {
    static EventRegistry registry;
    return &registry;
}

void EventRegistry::Register(IObserver* observer, const std::string& eventName) {
    observers[eventName].push_back(observer);
}

void EventRegistry::Unregister(IObserver* observer, const std::string& eventName) {
    std::vector<IObserver*>& list = observers[eventName];
    const auto it = std::find(list.begin(), list.end(), observer);
    if (it != list.end()) {
        list.erase(it);
    }
}

void EventRegistry::SendEvent(const std::string& eventName) {
    SendEvent(eventName, static_cast<void*>(nullptr));
}

void EventRegistry::SendEvent(const std::string& eventName, void* data) {
    // Listeners may register and unregister while this runs: walk by index and re-read the
    // length before every call. A listener registered meanwhile behind the current place is
    // called too; removing one shifts the rest down, so the one after it is passed over for
    // this delivery. Map nodes never move, so the name and the list stay valid whatever the
    // listeners do, also when the caller's string goes away with a listener.
    const auto& [name, list] = *observers.try_emplace(eventName).first;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->HandleEvent(name, data);
    }
}

size_t EventRegistry::ListenerCount(const std::string& eventName) const {
    const auto it = observers.find(eventName);
    return it == observers.end() ? 0 : it->second.size();
}
