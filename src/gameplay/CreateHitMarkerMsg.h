#pragma once

#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Message.h"

// Asks the gameplay state to show a floating damage number.
class CreateHitMarkerMsg : public KRN::Message {
public:
    // `angle` (radians) is the way the number drifts.
    CreateHitMarkerMsg(int amount, KRN::Point position, float angle, KRN::Color color);

    int GetAmount() const { return amount; }
    float GetAngle() const { return angle; }
    KRN::Point GetPosition() const { return position; }
    KRN::Color GetColor() const { return color; }

private:
    int amount;
    float angle;
    KRN::Point position;
    KRN::Color color;
};
