/*
 * Reads a bitmap font from XML and draws text with it, either at once or from a queue. Parse turns
 * the XML into a Description, from which the constructor takes size and glyphs and loads the page
 * texture. Draw and DrawQueued both walk their text through DrawCharacter, which moves a pen they
 * own. QueueText gathers coloured characters until DrawQueued wraps, draws and clears them, so
 * queued text has to be queued again for each drawing. One suppression check, shared by all fonts,
 * can shut the queue.
 */
#include "app/BitmapFont.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "framework/GraphicsManager.h"
#include "framework/MathFunctions.h"
#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

// Page images live beside the font files; the name comes from the file's "page" element.
constexpr const char* kPageFolder = "resources\\graphics\\fonts\\";
// Pure opaque black around the glyphs is transparent.
constexpr KRN::Color kPageColorKey(255, 0, 0, 0);
// Lines are wrapped before the first word that reaches this column.
constexpr int kWrapColumn = 32;
// Beyond any real font; keeps the size's absolute value and halves well defined.
constexpr int kLargestSize = 4096;
// Also keeps x + width well within int: at most 131072.
constexpr int kLargestPageCoordinate = 65536;

constexpr const char* kReader = "BitmapFont::BitmapFont";

BitmapFont::QueueSuppressedCheck queueSuppressedCheck = nullptr;

bool QueueSuppressed() {
    return queueSuppressedCheck != nullptr && queueSuppressedCheck();
}

// A glyph element, or nothing with why it was skipped.
std::optional<Glyph> ReadGlyph(const tinyxml2::XMLElement& element, std::string& reason) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int id = 0;
    float yOffset = 0.0f;
    if (element.QueryIntAttribute("x", &x) != tinyxml2::XML_SUCCESS ||
        element.QueryIntAttribute("y", &y) != tinyxml2::XML_SUCCESS ||
        element.QueryIntAttribute("width", &width) != tinyxml2::XML_SUCCESS ||
        element.QueryIntAttribute("height", &height) != tinyxml2::XML_SUCCESS ||
        element.QueryIntAttribute("id", &id) != tinyxml2::XML_SUCCESS ||
        element.QueryFloatAttribute("yoffset", &yOffset) != tinyxml2::XML_SUCCESS) {
        reason = "needs integers x, y, width, height and id and a number yoffset";
        return std::nullopt;
    }
    const auto inPage = [](int value) { return value >= 0 && value <= kLargestPageCoordinate; };
    // yOffset == yOffset is false only for NaN, which the range test alone would let through.
    if (!inPage(x) || !inPage(y) || !inPage(width) || !inPage(height) || !(yOffset == yOffset) ||
        std::abs(yOffset) > kLargestPageCoordinate) {
        reason = "lies outside any page";
        return std::nullopt;
    }
    Glyph glyph;
    glyph.source = KRN::Rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                                  static_cast<float>(y + height));
    glyph.yOffset = yOffset;
    // Only the low byte is kept, so the key matches a char of the text even where char is signed:
    // 233 becomes -23 there, as the byte 0xE9 does.
    glyph.id = static_cast<char>(static_cast<uint8_t>(id & 0xFF));
    return glyph;
}

}  // namespace

// Fills description with whatever can be read and returns true only when a usable size, a page
// file and a chars element were all found. Skipped glyphs are reported without making the result
// false.
bool BitmapFont::Parse(const std::string& xml, Description& description, const std::string& source) {
    using KRN::Platform::DataPlace;
    const auto placeOf = [](const tinyxml2::XMLElement* element) {
        return DataPlace{element->Name(), element->GetLineNum()};
    };
    const auto reject = [&](const DataPlace& place, const std::string& reason) {
        KRN::Platform::RejectData(kReader, source, place, reason);
    };
    description = Description();
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::RejectMalformedXml(kReader, source, document.ErrorLineNum(), document.ErrorName());
        return false;
    }
    const tinyxml2::XMLElement* font = document.RootElement();
    if (font == nullptr) {
        reject(DataPlace{"document", 1}, "no font element");
        return false;
    }
    bool complete = true;
    const tinyxml2::XMLElement* info = font->FirstChildElement("info");
    // A negative size is accepted, and the drawing code takes its absolute value. The check below
    // widens to long long first, because the smallest int has no positive counterpart.
    int size = 0;
    if (info == nullptr) {
        reject(placeOf(font), "no info element");
        complete = false;
    } else if (info->QueryIntAttribute("size", &size) != tinyxml2::XML_SUCCESS ||
               std::abs(static_cast<long long>(size)) > kLargestSize) {
        reject(placeOf(info), "no size of at most " + std::to_string(kLargestSize) + " pixels");
        complete = false;
    } else {
        description.size = size;
    }
    const tinyxml2::XMLElement* pages = font->FirstChildElement("pages");
    const tinyxml2::XMLElement* page = pages != nullptr ? pages->FirstChildElement() : nullptr;
    const char* pageFile = page != nullptr ? page->Attribute("file") : nullptr;
    if (pageFile != nullptr && pageFile[0] != '\0') {
        description.pageFile = pageFile;
    } else {
        // The report points at the innermost element that exists: page, then pages, then font.
        reject(page != nullptr ? placeOf(page) : placeOf(pages != nullptr ? pages : font), "no page file");
        complete = false;
    }
    const tinyxml2::XMLElement* chars = font->FirstChildElement("chars");
    if (chars == nullptr) {
        reject(placeOf(font), "no chars element");
        return false;
    }
    // A damaged file may skip many glyphs: the first is named, the others counted.
    std::optional<DataPlace> firstSkipped;
    std::string firstReason;
    size_t skipped = 0;
    size_t index = 0;
    // index counts skipped elements too, so it gives the element's place among all children of
    // chars.
    for (const tinyxml2::XMLElement* element = chars->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement(), ++index) {
        std::string reason;
        if (const std::optional<Glyph> glyph = ReadGlyph(*element, reason)) {
            // A repeated id replaces the earlier glyph.
            description.glyphs[glyph->id] = *glyph;
        } else if (skipped++ == 0) {
            firstSkipped = DataPlace::Numbered(element->Name(), index, element->GetLineNum());
            firstReason = reason;
        }
    }
    // With three glyphs skipped, the report gives the first one's reason and adds "; skipped with
    // 2 more glyphs".
    if (firstSkipped) {
        reject(*firstSkipped,
               firstReason + "; skipped" +
                   (skipped > 1 ? " with " + std::to_string(skipped - 1) + " more glyphs" : ""));
    }
    return complete;
}

BitmapFont::BitmapFont(const char* fileName) {
    if (fileName == nullptr) {
        return;
    }
    const std::optional<std::string> xml = KRN::Platform::ReadWholeFile(fileName);
    if (!xml) {
        KRN::Platform::DebugOutput("!!! BitmapFont::BitmapFont - cannot read %s !!!\n", fileName);
        return;
    }
    // What could be read is kept: a font missing its size still draws its glyphs.
    Description description;
    (void)Parse(*xml, description, fileName);
    size = description.size;
    glyphs = std::move(description.glyphs);
    if (!description.pageFile.empty()) {
        const std::string page = std::string(kPageFolder) + description.pageFile;
        texture = KRN::GraphicsManager::GetInstance()->LoadTexture(page.c_str(), kPageColorKey);
    }
}

BitmapFont::~BitmapFont() {
    Unload();
}

void BitmapFont::Unload() {
    if (texture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
        // Resetting the handle makes a second Unload, such as the destructor's, do nothing.
        texture = KRN::TextureHandle();
    }
}

const Glyph* BitmapFont::FindGlyph(char id) const {
    const auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}

// Draws one character and advances the pen. Spaces and line breaks move it by size alone, without
// scale: a size of -32 gives 16 pixels for a space and 32 for a line. A character the font lacks
// draws nothing and leaves the pen in place.
void BitmapFont::DrawCharacter(char id, int originX, int& penX, int& penY, float scale, KRN::Color color) {
    if (id == ' ') {
        penX += std::abs(size / 2);
        return;
    }
    // A carriage return gets here only from the queue, because Draw drops it.
    if (id == '\n' || id == '\r') {
        penX = originX;
        penY += std::abs(size);
        return;
    }
    const Glyph* glyph = FindGlyph(id);
    if (glyph == nullptr) {
        return;
    }
    const float width = glyph->source.Width();
    const float height = glyph->source.Height();
    KRN::GraphicsManager::GetInstance()->DrawTextureSection(
        texture, KRN::Point(static_cast<float>(penX), static_cast<float>(penY) + glyph->yOffset * scale),
        glyph->source, 0.0f, KRN::Vector(width / 2.0f, height / 2.0f), color, KRN::Size(scale, scale));
    // The scaled width is truncated for each glyph, which keeps the pen on whole pixels: 13 at
    // scale 0.75 is 9.75 and advances 9.
    penX = KRN::TruncateToInt(static_cast<double>(penX) + KRN::TruncateToInt(width * scale));
}

void BitmapFont::Draw(const char* text, int x, int y, float scale, KRN::Color color) {
    if (text == nullptr) {
        return;
    }
    int penX = x;
    int penY = y;
    for (const char* c = text; *c != '\0'; ++c) {
        // Draw treats only the line feed as a line break.
        if (*c == '\r') {
            continue;
        }
        DrawCharacter(*c, x, penX, penY, scale, color);
    }
}

// Adds up unscaled glyph widths over the whole string, so the lines of a multi-line text are
// summed, not compared. Characters without a glyph add nothing, and null gives 0.
float BitmapFont::Measure(const char* text) const {
    float width = 0.0f;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (*c == '\n') {
            continue;
        }
        if (const Glyph* glyph = FindGlyph(*c)) {
            width += glyph->source.Width();
        }
    }
    return width;
}

void BitmapFont::SetQueueSuppressedCheck(QueueSuppressedCheck check) {
    queueSuppressedCheck = check;
}

void BitmapFont::SetQueueColor(KRN::Color color) {
    // While the queue is suppressed, the colour stays as it was too.
    if (!QueueSuppressed()) {
        queueColor = color;
    }
}

void BitmapFont::QueueText(const char* text) {
    if (text == nullptr || QueueSuppressed()) {
        return;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        // Each character keeps the colour set at the time, so a later SetQueueColor does not
        // repaint it.
        queuedText.push_back(QueuedGlyph{queueColor, *c});
    }
}

// Wraps in place by turning spaces into line feeds. wordLength counts the current word with the
// space that ends it, and column the place in the line; a break is considered only at a space or
// at the last entry. With seven-letter words the spaces fall at 7, 15, 23, 31 and 39. At 31 the
// column is still below 32; at 39 breakAt is 39 - 8 = 31, so that space becomes the line feed and
// column restarts at 8.
void BitmapFont::WrapQueued(std::vector<QueuedGlyph>& entries) {
    int column = 0;
    int wordLength = 0;
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        ++wordLength;
        if (entries[i].id == '\n') {
            column = 0;
            wordLength = 0;
        }
        if (entries[i].id == ' ' || i == count - 1) {
            if (column >= kWrapColumn) {
                // The space before the current word, if there is one, ends the line.
                const int breakAt = i - wordLength;
                // breakAt is -1 for the very first word and lands on the line feed for a word that
                // follows one; such a word stays whole, however long.
                if (breakAt >= 0 && entries[breakAt].id == ' ') {
                    entries[breakAt].id = '\n';
                }
                column = wordLength;
                // The next word is measured from this break, so the next line wraps too.
                wordLength = 0;
            } else {
                wordLength = 0;
            }
        }
        ++column;
    }
}

void BitmapFont::DrawQueued(int x, int y, float scale) {
    // Wrapping comes first, as DrawCharacter starts a new line only at breaks already in the text.
    WrapQueued(queuedText);
    int penX = x;
    int penY = y;
    for (const QueuedGlyph& entry : queuedText) {
        DrawCharacter(entry.id, x, penX, penY, scale, entry.color);
    }
    queuedText.clear();
}
