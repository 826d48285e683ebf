#pragma once

#include <map>
#include <string>

#include "common/Image.h"

// Reads one of the game's bitmap fonts (.fnt and its page) and draws text exactly as the game
// does: the pen advances by each glyph's width, a space by half the size, a line feed by the
// size; glyphs are scaled, tinted and placed at their y offset under the line top.
// The contact sheet and the menu mock-up use it, so they show the shipped font files.
class BitmapText {
public:
    [[nodiscard]] bool Load(const std::string& fontFile);

    int Size() const { return size; }
    float Measure(const std::string& text) const;
    void Draw(Image& target, const std::string& text, int x, int y, float scale,
              Palette::Rgba colour = Palette::White) const;

private:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        float yOffset = 0;
    };
    int size = 0;
    std::map<char, Glyph> glyphs;
    Image page;
};
