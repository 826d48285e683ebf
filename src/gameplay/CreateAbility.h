#pragma once

#include "framework/Message.h"

class Entity;

// Asks the gameplay state to put a skill's entity into the world. The message holds a
// reference to it, so it lasts until the request is handled.
class CreateAbility : public KRN::Message {
public:
    explicit CreateAbility(Entity* ability);
    ~CreateAbility() override;

    Entity* GetAbility() const { return ability; }

private:
    Entity* ability;
};
