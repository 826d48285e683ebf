#pragma once

#include <string>

#include "support/RecordingGraphicsManager.h"

namespace TestSupport {

// A font file in which every printable character is an 8 × 10 glyph at a place of its own in
// the page, so the text a frame drew can be read back from the glyphs' sections.
std::string EvenFont(const std::string& page);

// The characters the recorded calls drew with the font of page `page` (as EvenFont made it),
// in drawing order. Spaces and line breaks draw nothing, so "You Lose" reads "YouLose".
std::string GlyphText(const RecordingGraphicsManager& graphics, const std::string& page);

}  // namespace TestSupport
