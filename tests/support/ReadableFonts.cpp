/*
 * Builds a font whose glyph positions encode the character codes, then turns recorded texture
 * sections back into text by the reverse sum. Both directions share the cell size and row length
 * above the functions.
 */
#include "support/ReadableFonts.h"

namespace TestSupport {

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 10;
constexpr int kGlyphsPerRow = 16;

}  // namespace

std::string EvenFont(const std::string& page) {
    std::string xml = "<?xml version=\"1.0\"?>\n<font><info size=\"30\"/><pages><page id=\"0\" file=\"" +
                      page + "\"/></pages><chars>";
    // Codes 33 to 126 leave out the space, so it has no glyph.
    for (int c = 33; c < 127; ++c) {
        xml += "<char id=\"" + std::to_string(c) + "\" x=\"" +
               std::to_string((c % kGlyphsPerRow) * kGlyphWidth) + "\" y=\"" +
               std::to_string((c / kGlyphsPerRow) * kGlyphHeight) +
               "\" width=\"8\" height=\"10\" yoffset=\"0\"/>";
    }
    return xml + "</chars></font>";
}

std::string GlyphText(const RecordingGraphicsManager& graphics, const std::string& page) {
    std::string text;
    for (const auto& call : graphics.CallsOf(RecordingGraphicsManager::Kind::TextureSection)) {
        if (call.fileName == "resources\\graphics\\fonts\\" + page) {
            // Undoes EvenFont's layout: 'A' (65) lies at x 8, y 40, giving column 1, row 4, and 4
            // × 16 + 1 = 65.
            const int column = static_cast<int>(call.section.left) / kGlyphWidth;
            const int row = static_cast<int>(call.section.top) / kGlyphHeight;
            text += static_cast<char>(row * kGlyphsPerRow + column);
        }
    }
    return text;
}

}  // namespace TestSupport
