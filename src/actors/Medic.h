#pragma once

#include "actors/PlayableCharacter.h"

// The support class: an ambulance for its skill, an Intervention rifle to start with. From
// level 6 it heals itself by 2 % of its maximum-health statistic a second (Drugs). Its other
// passives act on shots, health kits and the knockback push.
class Medic : public PlayableCharacter {
public:
    Medic();

    void Update(float elapsedSeconds) override;

protected:
    ~Medic() override = default;
};
