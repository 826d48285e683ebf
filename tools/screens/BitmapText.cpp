/*
 * Draws text from a bitmap font: an XML file saying where each character sits on a PNG page, and
 * the page itself. Load fills the size, page and glyph table that Measure and Draw read, so it
 * must succeed first. Draw tints and scales the glyphs as it blends them into the target.
 */
#include "BitmapText.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

bool BitmapText::Load(const std::string& fontFile) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(fontFile.c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        return false;
    }
    const tinyxml2::XMLElement* font = document.RootElement();
    const tinyxml2::XMLElement* info = font->FirstChildElement("info");
    const tinyxml2::XMLElement* pages = font->FirstChildElement("pages");
    const tinyxml2::XMLElement* chars = font->FirstChildElement("chars");
    if (!info || !pages || !chars || !pages->FirstChildElement() ||
        info->QueryIntAttribute("size", &size) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    const char* pageName = pages->FirstChildElement()->Attribute("file");
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the folder is empty;
    // "fonts/a.fnt" gives "fonts/".
    const std::string folder = fontFile.substr(0, fontFile.find_last_of('/') + 1);
    if (!pageName || !Image::LoadPng(folder + pageName, page)) {
        return false;
    }
    // The game loads font pages with opaque black as the colour key.
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            if (page.Get(x, y) == Palette::Rgba{0, 0, 0, 255}) {
                page.Set(x, y, Palette::Transparent);
            }
        }
    }
    glyphs.clear();
    for (const tinyxml2::XMLElement* c = chars->FirstChildElement(); c; c = c->NextSiblingElement()) {
        Glyph glyph;
        int id = 0;
        // These queries return zero on success, so one missing or malformed attribute skips the
        // character.
        if (c->QueryIntAttribute("id", &id) || c->QueryIntAttribute("x", &glyph.x) ||
            c->QueryIntAttribute("y", &glyph.y) || c->QueryIntAttribute("width", &glyph.width) ||
            c->QueryIntAttribute("height", &glyph.height) ||
            c->QueryFloatAttribute("yoffset", &glyph.yOffset)) {
            continue;
        }
        glyphs[char(id)] = glyph;
    }
    return !glyphs.empty();
}

float BitmapText::Measure(const std::string& text) const {
    float width = 0;
    for (char c : text) {
        const auto found = glyphs.find(c);
        if (c != '\n' && found != glyphs.end()) {
            width += float(found->second.width);
        }
    }
    return width;
}

void BitmapText::Draw(Image& target, const std::string& text, int x, int y, float scale,
                      Palette::Rgba colour) const {
    int penX = x, penY = y;
    for (char c : text) {
        if (c == ' ') {
            // Dropping the sign lets a font size of 32 or -32 advance the pen by 16.
            penX += std::abs(size / 2);
            continue;
        }
        if (c == '\n') {
            penX = x;
            penY += std::abs(size);
            continue;
        }
        const auto found = glyphs.find(c);
        if (found == glyphs.end()) {
            continue;
        }
        const Glyph& g = found->second;
        const int top = penY + int(std::lround(g.yOffset * scale));
        const int w = int(std::lround(g.width * scale));
        const int h = int(std::lround(g.height * scale));
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                // Takes the nearest page pixel: at scale 2, columns 0 and 1 both read glyph column
                // 0; at 0.5 they read 0 and 2.
                Palette::Rgba p = page.Get(g.x + int(i / scale), g.y + int(j / scale));
                if (p.a == 0) {
                    continue;
                }
                // White on the page takes the colour unchanged; a grey of 128 under a channel of
                // 200 gives 100.
                p = {uint8_t(p.r * colour.r / 255), uint8_t(p.g * colour.g / 255),
                     uint8_t(p.b * colour.b / 255), uint8_t(p.a * colour.a / 255)};
                target.Blend(penX + i, top + j, p);
            }
        }
        penX += int(float(g.width) * scale);
    }
}
