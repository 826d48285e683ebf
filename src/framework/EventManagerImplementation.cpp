/*
 * Keeps listeners in a multimap keyed by event id and posted events in a queue, and sends both
 * kinds of delivery through Deliver. PostEvent leaves an event for Update, while DispatchEvent
 * calls the handlers before it returns. RemoveListener records each pair it drops in `removed`,
 * which Deliver consults before calling a target. Initialize must come first, and is accepted
 * again after Terminate.
 */
#include "framework/EventManagerImplementation.h"

#include <vector>

namespace KRN::KRN_IMPLEMENTATION {

EventManager::~EventManager() {
    state = State::Terminated;
    DiscardQueue();
}

// Scans just the entries of one id and compares pointers. It serves both `listeners` and
// `removed`, and reports a miss as the end of the map it was given, so compare the result with
// that same map.
EventManager::ListenerMap::iterator EventManager::FindPair(ListenerMap& map, const EventId& id,
                                                           const Listener* listener) {
    auto [first, last] = map.equal_range(id);
    for (auto it = first; it != last; ++it) {
        if (it->second == listener) {
            return it;
        }
    }
    return map.end();
}

void EventManager::DiscardQueue() {
    while (!queue.empty()) {
        // The entry is moved out and popped before its event is destroyed, so an event destructor
        // that reaches the queue finds it consistent.
        QueuedEvent entry = std::move(queue.front());
        queue.pop_front();
    }
}

bool EventManager::Initialize() {
    if (state == State::Running) {
        return false;
    }
    state = State::Running;
    return true;
}

bool EventManager::Update() {
    if (state != State::Running) {
        return false;
    }
    // Both conditions are tested again each round, because a handler may post more events or
    // terminate the manager.
    while (state == State::Running && !queue.empty()) {
        // Taking the entry out of the queue first keeps the event alive through its delivery, even
        // when a handler calls DiscardEvents or Terminate.
        QueuedEvent entry = std::move(queue.front());
        queue.pop_front();
        Deliver(*entry.event, entry.destination, true);
    }
    removed.clear();
    return true;
}

bool EventManager::Terminate() {
    if (state != State::Running) {
        return false;
    }
    // The state changes before the queue is emptied, so a PostEvent made from an event's
    // destructor is refused.
    state = State::Terminated;
    DiscardQueue();
    listeners.clear();
    removed.clear();
    return true;
}

bool EventManager::AddListener(Listener* listener, const char* id) {
    if (state != State::Running || listener == nullptr || id == nullptr) {
        return false;
    }
    const EventId eventId(id);
    if (FindPair(listeners, eventId, listener) == listeners.end()) {
        listeners.emplace(eventId, listener);
    }
    return true;
}

bool EventManager::RemoveListener(Listener* listener, const char* id) {
    if (state != State::Running || listener == nullptr) {
        return false;
    }
    if (id != nullptr) {
        const EventId eventId(id);
        const auto it = FindPair(listeners, eventId, listener);
        if (it != listeners.end()) {
            // The pair is copied before the erase, which invalidates the iterator it is read
            // through.
            removed.emplace(it->first, it->second);
            listeners.erase(it);
        }
        return true;
    }
    for (auto it = listeners.begin(); it != listeners.end();) {
        if (it->second == listener) {
            removed.emplace(it->first, it->second);
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

bool EventManager::PostEvent(Event* event, const void* destination) {
    if (state != State::Running || event == nullptr) {
        return false;
    }
    // Ownership passes here. After a refusal above, the event still belongs to the caller.
    queue.push_back({std::unique_ptr<Event>(event), destination});
    return true;
}

bool EventManager::DispatchEvent(const Event* event, const void* destination) {
    if (state != State::Running || event == nullptr) {
        return false;
    }
    Deliver(*event, destination, false);
    return true;
}

bool EventManager::DiscardEvents() {
    if (state != State::Running) {
        return false;
    }
    DiscardQueue();
    removed.clear();
    return true;
}

void EventManager::Deliver(const Event& event, const void* destination, bool inUpdate) {
    const EventId& id = event.GetEventId();
    // The targets are fixed before any handler runs: a listener added by a handler does not
    // receive this event, and one removed by a handler is skipped through `removed`.
    std::vector<Listener*> targets;
    auto [first, last] = listeners.equal_range(id);
    for (auto it = first; it != last; ++it) {
        if (destination == nullptr) {
            targets.push_back(it->second);
        } else if (it->second->GetOwner() == destination) {
            targets.push_back(it->second);
            break;
        }
    }
    for (Listener* target : targets) {
        // A handler that terminated the manager has dropped every listener with it.
        if (state != State::Running) {
            return;
        }
        // The lookup is by id and listener together, so losing a different id does not silence the
        // target. It compares the pointer without dereferencing it, which matters if the listener
        // was unregistered and then deleted by an earlier handler.
        if (!removed.empty()) {
            const auto it = FindPair(removed, id, target);
            if (it != removed.end()) {
                if (inUpdate) {
                    removed.erase(it);
                }
                continue;
            }
        }
        target->HandleEvent(event);
    }
}

}  // namespace KRN::KRN_IMPLEMENTATION
