#pragma once

#include <string>
#include <vector>

#include "common/Image.h"
#include "sprites/AnimationFile.h"

// Review sheets for docs/: every animation's frames in rows under their names, zoomed, with
// the frame data drawn over them (anchor, weapon point and, where the game reads them, the
// hit box and the flame area), so the art and the numbers can be checked at a glance.

struct SheetSection {
    const AnimationFile* file = nullptr;
    int zoom = 3;
    // Draw the hit box (collision rectangle as the game places it) and the active area.
    bool hitBoxes = false;
    // Background under the frames: sand for what walks on sand, dark for effects.
    Palette::Rgba backdrop = Palette::Sand;
};

Image ContactSheet(const std::string& title, const std::vector<SheetSection>& sections, int maxWidth = 1600);

// A picture with a caption under it, for the sheets of single images.
struct CaptionedPicture {
    std::string caption;
    const Image* picture = nullptr;
    int zoom = 1;
    Palette::Rgba backdrop = Palette::Sand;
};

Image PictureSheet(const std::string& title, const std::vector<CaptionedPicture>& pictures,
                   int maxWidth = 1600);
