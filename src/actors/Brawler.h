#pragma once

#include "actors/PlayableCharacter.h"

// The melee class: a chainsaw arm for its skill, a knife to start with. It shrugs off part of
// every blow (Stubborn: 11 % at level 1, one point more per level up to 25 %) and from
// level 6 slowly heals while hurt (Adrenaline High: 1.5 % of its maximum a second).
class Brawler : public PlayableCharacter {
public:
    static constexpr const char* kSkillAnimation = "BrawlerActive";

    Brawler();

    void Update(float elapsedSeconds) override;
    void ChangeHealth(float delta) override;

    // The chainsaw swing of the skill is playing.
    bool IsChainsawActive() const { return chainsawActive; }

protected:
    ~Brawler() override = default;

    bool IsBusy() const override;
    void EndFinishedSwing() override;
    void OnSkillStarted() override;

private:
    bool chainsawActive = false;
};
