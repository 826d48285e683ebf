#pragma once

#include "framework/Geometry.h"

// What the player's knockback push tells the computer controllers ("PushBack"): where the
// pushing character stands, whether its class's knockback passive applies, and its class.
// It lives on the sender's stack while the event is delivered.
struct PushBackInfo {
    KRN::Point position;
    bool empowered = false;
    // The pushing character's CharacterKind.
    int classKind = 0;
};
