#pragma once

#include "framework/EventId.h"

namespace KRN {

// The base of events carried by the event manager, which reads only the id and deletes
// queued events through the virtual destructor. Payloads are the business of subclasses.
class Event {
public:
    explicit Event(EventId id) : id(id) {}
    explicit Event(const char* id) : id(id) {}
    virtual ~Event() = default;

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const EventId& GetEventId() const { return id; }

private:
    EventId id;
};

}  // namespace KRN
