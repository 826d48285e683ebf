#pragma once

#include "actors/Razard.h"

// The giant of the radiation crater: a Razard grown huge, with fixed statistics (those of
// level 16) and an area burst. The burst glows about it for 6 s; after its first 1.5 s,
// every frame until its end, the player's character and the player's companions within
// 235.5 px of its centre are irradiated and set alight. Its controller's skill roll sets it
// off once 10 s of its skill clock have passed; a burst leaves the clock at 15 s, so the
// next roll that lands may set off another.
class Radzilla : public Razard {
public:
    static constexpr int kFixedLevel = 16;
    static constexpr float kBurstCooldown = 10.0f;
    static constexpr float kBurstSeconds = 6.0f;
    // The burst harms once this little of it is left (after its first 1.5 s).
    static constexpr float kBurstHarmsBelow = 4.5f;
    static constexpr float kBurstReach = 235.5f;
    static constexpr float kBurstGlowSeconds = 12.0f;
    static constexpr float kClockAfterBurst = 15.0f;
    static constexpr const char* kBurstEffect = "radzilla_AOE";

    Radzilla();

    // The Razard's frame, then the burst's.
    void Update(float elapsedSeconds) override;
    // The burst, when its skill clock allows.
    void UseAbility() override;
    int GetMutantKind() const override;
    // Radzilla's numbers are its own whatever the level: 850 health, 135 strength, 100
    // accuracy, 45 dexterity, 175 defence, speed 345.
    void SetStatsForLevel(int newLevel) override;

    bool IsBurstActive() const { return burstActive; }
    float GetBurstTimer() const { return burstTimer; }

protected:
    ~Radzilla() override = default;

private:
    void BurnNearby();

    float burstTimer = kBurstSeconds;
    bool burstActive = false;
};
