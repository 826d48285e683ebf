#pragma once

#include "common/Image.h"

// The five classes as a player meets them: on sand, holding a weapon, turned to a few
// facings, as townsfolk (untinted) and as bandits (tinted red the way the game tints enemies).
Image ClassLineup();
