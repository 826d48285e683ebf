#pragma once

#include "actors/PlayableCharacter.h"

// The quick class: a bullet storm for its skill, a .357 Magnum to start with. After three
// seconds without firing its next shot starts rapid fire (Quick Draw, counted here and
// started by the weapon); from level 6 each shot may be critical (2 × level + 10 %); from
// level 18 its skill gives rapid fire at once (Reload).
class Gunslinger : public PlayableCharacter {
public:
    static constexpr const char* kTextureFile = "resources//graphics//normalv2.png";
    // Reload: seconds of rapid fire the skill gives from level kReloadLevel on.
    static constexpr int kReloadLevel = 18;
    static constexpr float kReloadSeconds = 1.5f;

    Gunslinger();

    void Update(float elapsedSeconds) override;
    void ClassUpdate() override;

protected:
    // Hands its entity texture back.
    ~Gunslinger() override;

    void OnSkillStarted() override;

private:
    // The frame of a gunslinger inside its storm: nothing else of a character's frame runs
    // (it neither walks nor cools its skill down), so the cooldown starts after the storm.
    void Spin(float elapsedSeconds);
};
