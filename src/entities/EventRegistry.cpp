#include "entities/EventRegistry.h"

#include <algorithm>

EventRegistry* EventRegistry::GetInstance() {
    static EventRegistry registry;
    return &registry;
}

void EventRegistry::Register(IObserver* observer, const std::string& eventName) {
    observers[eventName].list.push_back(observer);
}

void EventRegistry::Unregister(IObserver* observer, const std::string& eventName) {
    const auto found = observers.find(eventName);
    if (found == observers.end() || observer == nullptr) {
        return;
    }
    Listeners& listeners = found->second;
    const auto it = std::find(listeners.list.begin(), listeners.list.end(), observer);
    if (it == listeners.list.end()) {
        return;
    }
    if (listeners.deliveries > 0) {
        *it = nullptr;
        listeners.hasEmptySlots = true;
    } else {
        listeners.list.erase(it);
    }
}

void EventRegistry::SendEvent(const std::string& eventName) {
    SendEvent(eventName, static_cast<void*>(nullptr));
}

void EventRegistry::SendEvent(const std::string& eventName, void* data) {
    // Listeners may register and unregister while this runs: walk by index and re-read the
    // length before every call. A listener registered meanwhile behind the current place is
    // called too; one taken out is not called again, and leaves its slot empty so that the
    // others keep their places (a character freed while "GameExit" is delivered must not make
    // the next one miss it). Map nodes never move, so the name and the list stay valid
    // whatever the listeners do, also when the caller's string goes away with a listener.
    auto& [name, listeners] = *observers.try_emplace(eventName).first;
    ++listeners.deliveries;
    for (size_t i = 0; i < listeners.list.size(); ++i) {
        if (IObserver* observer = listeners.list[i]) {
            observer->HandleEvent(name, data);
        }
    }
    if (--listeners.deliveries == 0 && listeners.hasEmptySlots) {
        std::erase(listeners.list, nullptr);
        listeners.hasEmptySlots = false;
    }
}

size_t EventRegistry::ListenerCount(const std::string& eventName) const {
    const auto it = observers.find(eventName);
    if (it == observers.end()) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(it->second.list.begin(), it->second.list.end(),
                                             [](const IObserver* o) { return o != nullptr; }));
}
