#pragma once

#include "actors/PlayableCharacter.h"

class Emitter;

// The heavy class: a nuke launcher for its skill, a sawed-off shotgun to start with, and an
// energy shield worth a quarter of its maximum health. The shield takes every blow whole
// while it holds (even one larger than what is left of it); once it is down, blows reach
// health. Ten seconds without damage fill it again, whether it was broken or only dented.
// The "cyborg_shield" effect shows it, growing and shrinking with what is left.
class Cyborg : public PlayableCharacter {
public:
    static constexpr const char* kShieldEffect = "cyborg_shield";
    // Seconds without damage before the shield fills again.
    static constexpr float kShieldRechargeSeconds = 10.0f;

    Cyborg();

    void Update(float elapsedSeconds) override;
    void ClassUpdate() override;
    void ChangeHealth(float delta) override;

    float GetShield() const { return shield; }
    float GetShieldRegenTimer() const { return shieldRegenTimer; }
    bool IsShieldRechargePending() const { return shieldRechargePending; }
    // Null when no game was running as the cyborg was made.
    Emitter* GetShieldEffect() const { return shieldEffect; }

protected:
    // The shield effect stops and leaves the world once its last ring has faded.
    ~Cyborg() override;

private:
    // A full shield: a quarter of the maximum-health statistic.
    float FullShield() const;
    // Lets the effect fade out and go.
    void RetireShieldEffect();

    float shieldRegenTimer = 0.0f;
    float shield = 0.0f;
    // One counted reference, so the cyborg never points at an effect the world has let go.
    Emitter* shieldEffect = nullptr;
    bool shieldRechargePending = true;
};
