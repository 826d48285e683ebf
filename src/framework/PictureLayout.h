#pragma once

namespace KRN {

// Where the fixed-size picture the game draws (800 × 600) lands in a window or screen of
// another size: scaled to the largest size that fits with its aspect kept, centred, with
// black bars on the sides that are left over. A monitor showing an 800 × 600 mode does the
// same, so full screen looks like the game's own display mode.
struct PictureLayout {
    // The picture's rectangle in output pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Output pixels per picture pixel (width ÷ picture width, height ÷ picture height).
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // The layout for an output of outputWidth × outputHeight; an empty output or picture
    // gives the picture unscaled at the top-left corner.
    static PictureLayout Fit(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);
    // The picture lies unscaled at the output's top-left corner.
    bool IsUnscaledAtOrigin(int pictureWidth, int pictureHeight) const {
        return x == 0 && y == 0 && width == pictureWidth && height == pictureHeight;
    }
    bool operator==(const PictureLayout&) const = default;
};

}  // namespace KRN
