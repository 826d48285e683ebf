#pragma once

#include <map>
#include <string>

#include "entities/IObserver.h"

class Character;
class Emitter;

// The effect types GetType answers. The character keeps at most one effect per type, so the
// three boss auras (command, rage and regeneration all answer Aura) replace one another.
namespace StatusEffectType {
inline constexpr int Aura = 0;
inline constexpr int Radiation = 1;
inline constexpr int Bleeding = 2;
inline constexpr int Burning = 3;
inline constexpr int Slow = 4;
inline constexpr int Stun = 5;
inline constexpr int Transfusion = 6;
inline constexpr int Allure = 7;
}  // namespace StatusEffectType

// A timed condition on one character: damage or healing over time, changed statistics or a
// loss of control. The character it afflicts owns it (AddStatusEffect), updates it while alive,
// applies its statistic modifiers every frame and deletes it once it has finished. It holds a
// reference to its target, shows a particle effect that follows the target, and lets go of
// both when the target dies.
class StatusEffect : public IObserver {
public:
    // Afflicts `target` (a reference is added) for `duration` seconds, showing the particle
    // effect `visualName` in the world (none when null).
    StatusEffect(Character* target, float duration, const char* visualName);
    // Lets go of the target and takes the particle effect out of the world.
    ~StatusEffect() override;
    StatusEffect(const StatusEffect&) = delete;
    StatusEffect& operator=(const StatusEffect&) = delete;

    // On "NPC_DEAD" for its target the effect drops the target and its particle effect; it
    // stays in the dead character's list and does nothing more.
    void HandleEvent(std::string eventName, void* data) override;
    virtual int GetType() const;
    // Subclasses run their own step (a tick reads `tickTimer` before this adds to it), then
    // this: counts the time down, keeps the particle effect on the target, finishes once the
    // time has run out.
    virtual void Update(float elapsedSeconds);
    // The time has run out; the character's own update uses IsFinished instead.
    virtual bool IsExpired() const;
    // Effects that stack (radiation) count their stacks; every other effect is one stack and
    // ignores SetCount.
    virtual int GetCount() const;
    virtual void SetCount(int count);

    // Adds a reference to the new target before releasing the old one.
    void SetTarget(Character* newTarget);
    Character* GetTarget() const { return target; }
    // Takes the current particle effect out of the world and keeps `emitter` instead. The
    // effect does not hold a reference: the entity manager does.
    void SetVisual(Emitter* emitter);
    Emitter* GetVisual() const { return visual; }
    void SetDuration(float seconds) { timeLeft = seconds; }
    float GetDuration() const { return timeLeft; }
    float GetTickTimer() const { return tickTimer; }
    bool IsFinished() const { return finished; }
    // Statistic index → the fraction of it taken away while the effect runs.
    const std::map<int, float>& GetModifiers() const { return modifiers; }

protected:
    float timeLeft;
    float tickTimer = 0.0f;
    Character* target = nullptr;
    Emitter* visual = nullptr;
    std::map<int, float> modifiers;
    bool finished = false;
};
