#pragma once

#include <deque>
#include <map>
#include <memory>

#include "framework/EventManager.h"

namespace KRN::KRN_IMPLEMENTATION {

class EventManager final : public KRN::EventManager {
public:
    enum class State { NotInitialized = 0, Running = 1, Terminated = 2 };

    bool Initialize() override;
    bool Update() override;
    bool Terminate() override;
    bool AddListener(Listener* listener, const char* id) override;
    bool RemoveListener(Listener* listener, const char* id = nullptr) override;
    bool PostEvent(Event* event, const void* destination = nullptr) override;
    bool DispatchEvent(const Event* event, const void* destination = nullptr) override;
    bool DiscardEvents() override;
    ~EventManager() override;

    State GetState() const { return state; }

private:
    struct QueuedEvent {
        std::unique_ptr<Event> event;
        const void* destination;
    };
    using ListenerMap = std::multimap<EventId, Listener*>;

    // inUpdate: a skipped pair is also struck from `removed`, as Update empties it anyway.
    void Deliver(const Event& event, const void* destination, bool inUpdate);
    void DiscardQueue();
    static ListenerMap::iterator FindPair(ListenerMap& map, const EventId& id, const Listener* listener);

    State state = State::NotInitialized;
    std::deque<QueuedEvent> queue;
    // Equal ids keep registration order (a multimap inserts behind its equal keys).
    ListenerMap listeners;
    // Pairs unregistered since the last Update, so that a delivery in progress skips them.
    ListenerMap removed;
};

}  // namespace KRN::KRN_IMPLEMENTATION
