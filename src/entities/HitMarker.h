#pragma once

#include "entities/Entity.h"
#include "framework/Color.h"
#include "framework/Geometry.h"

// A floating damage number: "-" and the amount, drifting away from where the hit landed at
// 100 pixels a second and fading out over about 3.3 s, then gone. Its size stays zero, so it
// meets nothing although it lives among the characters.
class HitMarker : public Entity {
public:
    static constexpr float kSpeed = 100.0f;
    static constexpr float kFadePerSecond = 0.3f;

    // Drifts along `angle` (radians), turned by a random −10° … +9°.
    HitMarker(int amount, KRN::Point position, float angle, KRN::Color color);

    void Update(float elapsedSeconds) override;
    void Render() override;

    int GetAmount() const { return amount; }
    float GetLife() const { return life; }

protected:
    ~HitMarker() override = default;

private:
    float life = 1.0f;
    int amount;
    bool destroyRequested = false;
};
