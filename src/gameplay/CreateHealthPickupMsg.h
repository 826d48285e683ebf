#pragma once

#include "framework/Geometry.h"
#include "framework/Message.h"

// Asks the gameplay state to put a health kit into the world at a point.
class CreateHealthPickupMsg : public KRN::Message {
public:
    explicit CreateHealthPickupMsg(KRN::Point position);

    KRN::Point GetPosition() const { return position; }

private:
    KRN::Point position;
};
