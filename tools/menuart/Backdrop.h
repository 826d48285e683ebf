#pragma once

#include "common/Image.h"

// The menu backdrop: a wasteland at dusk. 1720 x 1080, painted at half resolution and doubled
// so it reads as pixel art. The game anchors it to the bottom-right corner of the 800 x 600
// screen, so the scene is composed for that corner: a calm dark sky top-left for the menu rows,
// the title's sky top-right, the setting sun between a mesa and a ruined town on the horizon,
// and the road, cacti and wrecks of the foreground below.
Image PaintBackdrop();

// The part of the backdrop the menus show (its bottom-right 800 x 600).
constexpr int BackdropWidth = 1720;
constexpr int BackdropHeight = 1080;
constexpr int VisibleLeft = BackdropWidth - 800;
constexpr int VisibleTop = BackdropHeight - 600;
