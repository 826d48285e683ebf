#pragma once

#include <string>

// A listener of the game's named events (see EventRegistry). The data is whatever the sender
// attached for that name (GameEventNames.h lists what each name carries), or null.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void HandleEvent(std::string eventName, void* data) = 0;
};
