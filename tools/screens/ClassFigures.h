#pragma once

#include <string>

#include "common/Image.h"

// The five playable classes, in the game's class order.
enum class PlayableClass { Gunslinger, Sniper, Brawler, Medic, Cyborg };
constexpr int PlayableClassCount = 5;
const char* ClassName(PlayableClass playable);

// A standing figure of the class, facing the viewer, on a transparent 40 x 52 canvas with an
// ink outline; lit from the top-left. Screens show it doubled.
// Gunslinger: hat and duster with a revolver; Sniper: long coat, hood and a scoped rifle;
// Brawler: bare arms, broad and bald; Medic: white coat, satchel and red cross;
// Cyborg: chrome plates and a glowing eye.
Image PaintClassFigure(PlayableClass playable);
