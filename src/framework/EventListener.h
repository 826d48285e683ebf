#pragma once

#include "framework/Event.h"

namespace KRN {

// A receiver of events. Its owner is an opaque pointer fixed when the listener is made; an
// event posted to a destination reaches the first listener whose owner is that destination.
class Listener {
public:
    explicit Listener(const void* owner = nullptr) : owner(owner) {}
    virtual ~Listener() = default;
    virtual void HandleEvent(const Event& event) = 0;

    const void* GetOwner() const { return owner; }

private:
    const void* owner;
};

}  // namespace KRN
