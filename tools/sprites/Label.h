#pragma once

#include <string>

#include "common/Image.h"

// Text for the review sheets (not game art): Liberation Sans from the system's fonts,
// rendered with FreeType. Without the font the sheets simply carry no text.
class LabelWriter {
public:
    explicit LabelWriter(int pixelHeight);
    ~LabelWriter();
    LabelWriter(const LabelWriter&) = delete;
    LabelWriter& operator=(const LabelWriter&) = delete;

    // Draws `text` with its top-left at (x, y); returns the width drawn.
    int Draw(Image& image, int x, int y, const std::string& text, Palette::Rgba colour) const;
    int Height() const { return pixelHeight; }

private:
    struct Library;
    Library* library = nullptr;
    int pixelHeight;
};
