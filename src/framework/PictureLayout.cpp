/*
 * Scales a picture by the smaller of its two side ratios and centres the result in the output.
 */
#include "framework/PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace KRN {

PictureLayout PictureLayout::Fit(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    PictureLayout layout;
    layout.width = std::max(pictureWidth, 0);
    layout.height = std::max(pictureHeight, 0);
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return layout;
    }
    // 800 × 600 in 1920 × 1080 gives ratios 2.4 and 1.8; 1.8 fits both sides, giving 1440 × 1080
    // at x = 240, y = 0.
    const double scale = std::min(static_cast<double>(outputWidth) / pictureWidth,
                                  static_cast<double>(outputHeight) / pictureHeight);
    // The side that limits the scale fills the output exactly; the other is rounded to whole
    // pixels and centred.
    layout.width = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, outputWidth);
    layout.height = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, outputHeight);
    // An odd leftover pixel goes to the right or bottom bar.
    layout.x = (outputWidth - layout.width) / 2;
    layout.y = (outputHeight - layout.height) / 2;
    // Taken from the rounded size, so the two scales can differ slightly.
    layout.scaleX = static_cast<float>(layout.width) / static_cast<float>(pictureWidth);
    layout.scaleY = static_cast<float>(layout.height) / static_cast<float>(pictureHeight);
    return layout;
}

}  // namespace KRN
