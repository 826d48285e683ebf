#pragma once

#include <vector>

#include "entities/Ability.h"

class BuzzsawLauncher;
class Character;

// The brawler's skill: a one-second swing of the chainsaw arm (the brawler's own animation)
// that throws three buzzsaws a tenth of a second in and cuts whoever the arm sweeps over.
// The cutting is done by probes sent along the arm three at a time every frame; each
// character is cut once in each half of the swing.
class Chainsaw : public Ability {
public:
    static constexpr const char* kSoundFile = "resources/audio/Sound Effects/revving.wav";
    static constexpr float kSeconds = 1.0f;
    // The saws fly once this little of the swing is left; the second half starts at the other.
    static constexpr float kThrowAt = 0.9f;
    static constexpr float kSecondHalfAt = 0.65f;
    static constexpr int kSaws = 3;
    static constexpr int kProbesPerFrame = 3;

    Chainsaw();

    void Activate() override;
    void Update(float elapsedSeconds) override;
    // Nothing: the brawler's arm shows the swing.
    void Render() override;
    int GetAbilityType() const override;
    // The owner's: the swing is the owner's arm.
    AnimationPlayback GetAnimation() const override;

    // Whether the swing has already cut `character` in this half, and marking it cut.
    bool HasCut(const Character* character) const;
    void MarkCut(Character* character);

    BuzzsawLauncher* GetLauncher() const { return launcher; }
    bool HasThrown() const { return thrown; }

protected:
    ~Chainsaw() override;
    // The characters cut are forgotten.
    void OnEnd() override;

private:
    void SetLauncher(BuzzsawLauncher* newLauncher);
    void ForgetCuts();
    void ThrowSaws();
    void SendProbes();

    std::vector<Character*> cut;
    BuzzsawLauncher* launcher = nullptr;
    bool thrown = false;
    bool cutsForgotten = false;
    KRN::AudioHandle sound;
};
