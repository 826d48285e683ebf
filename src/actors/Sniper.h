#pragma once

#include "actors/PlayableCharacter.h"

// The marksman class: a laser for its skill, a Dragunov to start with. Every shot may be
// critical, truncate(level × 2.6 + 10) percent of the time (12 % at level 1, 75 % at 25).
class Sniper : public PlayableCharacter {
public:
    Sniper();

    void ClassUpdate() override;

protected:
    ~Sniper() override = default;
};
