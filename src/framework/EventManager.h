#pragma once

#include "framework/Event.h"
#include "framework/EventListener.h"

namespace KRN {

// Delivers events to the listeners registered for their id, at once (DispatchEvent) or
// through a queue drained by Update. Listeners are not owned; a posted event is owned by the
// manager from then on, a dispatched one stays with the caller. A listener removed while an
// event is being delivered is not called afterwards. Every operation answers false, and does
// nothing, when refused.
class EventManager {
public:
    static EventManager* GetInstance();
    static void DeleteInstance();

    [[nodiscard]] virtual bool Initialize() = 0;
    // Delivers every queued event, also those posted by handlers meanwhile, oldest first.
    virtual bool Update() = 0;
    // Deletes the queued events and forgets every listener.
    virtual bool Terminate() = 0;
    // Registering a pair twice keeps one registration.
    virtual bool AddListener(Listener* listener, const char* id) = 0;
    // Without an id, every registration of the listener goes.
    virtual bool RemoveListener(Listener* listener, const char* id = nullptr) = 0;
    // With a destination, only the first listener of the id owned by it receives the event.
    [[nodiscard]] virtual bool PostEvent(Event* event, const void* destination = nullptr) = 0;
    virtual bool DispatchEvent(const Event* event, const void* destination = nullptr) = 0;
    // Deletes the queued events undelivered.
    virtual bool DiscardEvents() = 0;
    virtual ~EventManager() = default;

protected:
    static EventManager* instance;
};

}  // namespace KRN
