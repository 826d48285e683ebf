#pragma once

#include <string>
#include <vector>

#include "common/Image.h"

// The window icon: a sunset over a mesa with a saguaro, on a round badge. Painted separately
// at each size so that small icons stay sharp.
Image PaintIcon(int size);

// Writes a Windows icon file holding the images (32-bit BGRA bitmaps with their AND masks),
// in the order given.
[[nodiscard]] bool WriteIco(const std::string& path, const std::vector<Image>& images);
