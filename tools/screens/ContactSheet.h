#pragma once

#include "common/Image.h"

// One sheet to review the menu content at a glance: every font's character set at 1x and 2x,
// the cursor and crosshair on sand and on night, the icon at its sizes, and thumbnails of the
// backdrop and the screens. Missing files are left out.
Image PaintContactSheet();
