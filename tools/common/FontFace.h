#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/Image.h"

// One TrueType face at one pixel size, rasterised by FreeType with its hinting.
// Mono rendering gives hard-edged pixel glyphs (coverage 0 or 255); smooth gives grey edges.
// The pixel width and height may differ, which stretches the face with the hinting kept.
class FontFace {
public:
    enum class Rendering { Mono, Smooth };

    struct Glyph {
        int width = 0;                  // bitmap columns
        int height = 0;                 // bitmap rows
        int left = 0;                   // bitmap left edge relative to the pen
        int top = 0;                    // rows of the bitmap above the baseline
        int advance = 0;                // pen advance in whole pixels
        std::vector<uint8_t> coverage;  // width * height, 0 … 255
        uint8_t At(int x, int y) const {
            return x >= 0 && y >= 0 && x < width && y < height ? coverage[size_t(y) * width + x] : 0;
        }
    };

    FontFace(const std::string& path, int pixelWidth, int pixelHeight, Rendering rendering);
    FontFace(const std::string& path, int pixelSize, Rendering rendering)
        : FontFace(path, pixelSize, pixelSize, rendering) {}
    ~FontFace();
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsOpen() const { return state != nullptr; }
    const std::string& Path() const { return path; }
    // Rows above the baseline that the tallest printable ASCII glyph reaches.
    int AsciiTop() const { return asciiTop; }
    // Rows below the baseline that the deepest printable ASCII glyph reaches.
    int AsciiBottom() const { return asciiBottom; }

    Glyph Render(char character) const;
    // Sum of the advances, without kerning.
    int Measure(const std::string& text) const;

private:
    struct State;
    std::unique_ptr<State> state;
    std::string path;
    Rendering rendering = Rendering::Mono;
    int asciiTop = 0;
    int asciiBottom = 0;
};

// How a text is painted: a face colour, with an optional outline and drop shadow around it.
struct TextStyle {
    Palette::Rgba fill = Palette::White;
    Palette::Rgba outline = Palette::Ink;
    int outlineWidth = 0;
    Palette::Rgba shadow = Palette::Ink;
    int shadowOffset = 0;  // down and to the right
    int letterSpacing = 0;
};

enum class Align { Left, Centre, Right };

// Paints text with a face onto an image. Positions are the top of the line box (the baseline
// sits AsciiTop() rows lower) and the left, centre or right edge of the text.
class TextPainter {
public:
    explicit TextPainter(const FontFace& face) : face(face) {}

    int Width(const std::string& text, const TextStyle& style) const;
    int LineHeight() const { return face.AsciiTop() + face.AsciiBottom(); }
    // Draws one line; returns its width.
    int Draw(Image& target, const std::string& text, int x, int y, const TextStyle& style,
             Align align = Align::Left) const;
    // Draws lines separated by '\n', `lineStep` rows apart.
    void DrawLines(Image& target, const std::string& text, int x, int y, int lineStep, const TextStyle& style,
                   Align align = Align::Left) const;

private:
    const FontFace& face;
};

// A coverage mask painted with a style: the dark outline and shadow first, the face over them.
// The result has `pad` = outlineWidth transparent-or-outline columns on the left and top.
Image PaintGlyph(const FontFace::Glyph& glyph, const TextStyle& style);
