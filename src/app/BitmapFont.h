#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

// One character of a font page.
struct Glyph {
    // In page pixels.
    KRN::Rectangle source;
    // Down from the line's top, in unscaled pixels.
    float yOffset = 0.0f;
    char id = 0;
};

// Text drawn from one page image described by a font file in the XML variant of the BMFont
// format. A glyph's advance is its width (no offsets, advances or kerning are read); a space
// advances half the font size and a line feed moves down by the font size, unscaled.
class BitmapFont {
public:
    // Loads the font file and its page; a file that cannot be read gives a font that draws
    // nothing.
    explicit BitmapFont(const char* fileName);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Hands the page texture back to the graphics manager.
    void Unload();
    void Draw(const char* text, int x, int y, float scale, KRN::Color color);
    // Width in unscaled pixels: the glyph widths of every character except line feeds.
    float Measure(const char* text) const;

    void SetQueueColor(KRN::Color color);
    // Collects text to draw word-wrapped, each piece in the queue colour it was given.
    void QueueText(const char* text);
    // Wraps the queued text at the space before the first word that reaches column 32,
    // draws it and empties the queue.
    void DrawQueued(int x, int y, float scale);

    // While the check answers true, SetQueueColor and QueueText do nothing: the gameplay
    // state raises it while it rebuilds its weapon-comparison text, so that text is queued
    // only once.
    using QueueSuppressedCheck = bool (*)();
    static void SetQueueSuppressedCheck(QueueSuppressedCheck check);

    int GetSize() const { return size; }
    KRN::TextureHandle GetTexture() const { return texture; }
    const Glyph* FindGlyph(char id) const;
    size_t GlyphCount() const { return glyphs.size(); }
    size_t QueuedCount() const { return queuedText.size(); }

    // The parsed contents of a font file, without touching the graphics manager.
    struct Description {
        int size = 0;
        std::string pageFile;
        std::map<char, Glyph> glyphs;
    };
    // False when the text is not a font file with "info", "pages" and "chars"; what could be
    // read is kept. Each rejection (of the file, of an element, of skipped glyphs) writes one
    // debug line naming `source`, the element and its line.
    [[nodiscard]] static bool Parse(const std::string& xml, Description& description,
                                    const std::string& source);

private:
    struct QueuedGlyph {
        KRN::Color color;
        char id;
    };

    static void WrapQueued(std::vector<QueuedGlyph>& entries);
    // Draws one character at the pen and advances it.
    void DrawCharacter(char id, int originX, int& penX, int& penY, float scale, KRN::Color color);

    KRN::TextureHandle texture;
    int size = 0;
    std::map<char, Glyph> glyphs;
    KRN::Color queueColor = KRN::Colors::White;
    std::vector<QueuedGlyph> queuedText;
};
