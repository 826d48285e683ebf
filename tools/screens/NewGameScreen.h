#pragma once

#include "common/Image.h"

// The new-game picture (750 x 550, drawn at (50, 50)). The game draws the selection frames,
// the class texts and the "Begin" / "Back" labels over it, so in picture coordinates:
//   class cards in slots x 92i-3 … 92i+83, y 60 … 169 (Gunslinger, Sniper, Brawler, Medic, Cyborg),
//   difficulty cards in slots x 92d-3 … 92d+83, y 341 … 450 (Easy, Medium, Hard),
//   clear bands for the summary at (0, 180), the details at (470, 80) and the labels at
//   (450, 350) and (450, 450).
Image PaintNewGameScreen();
