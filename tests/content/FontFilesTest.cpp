// The shipped bitmap fonts: loaded and measured by the game's own BitmapFont, and checked
// strictly against what its reader relies on (the XML declaration first, the font element as
// the root, the page as the first child of "pages", every child of "chars" a complete glyph).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "support/RecordingGraphicsManager.h"

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string FontFolder = std::string(TARNHOLM_SOURCE_DIR) + "/resources/graphics/fonts/";

// The glyph's rectangle on the page, and how far below the top of the line it is drawn; yOffset +
// height is where its lowest row ends.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;
    float yOffset = 0;
};

struct Page {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    // Rows are stored one after another without padding: on a page 256 wide, (3, 2) is pixel 2 *
    // 256 + 3 = 515. The coordinates are not checked, so callers must keep them on the page.
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Opaque black. The comparison includes the alpha byte, so a fully transparent black pixel,
// 0x00000000, does not match.
constexpr uint32_t ColourKey = 0xFF000000;

// Decodes an image into `page`, converting it to ARGB8888 first so that a pixel reads as one
// 0xAARRGGBB number whatever the file's own format. On failure it returns false and leaves the
// page as it was.
bool LoadPage(const std::string& path, Page& page) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The first surface is released before the conversion is checked, so both outcomes free it.
    SDL_FreeSurface(loaded);
    if (!argb) {
        return false;
    }
    page.width = argb->w;
    page.height = argb->h;
    page.pixels.resize(size_t(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // A surface row may be padded, so its start is found in bytes through the pitch; the copy
        // then packs the rows to exactly the image's width.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, page.pixels.begin() + size_t(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

// One font file parsed strictly, so that any deviation from what the game's reader expects fails.
struct FontFile {
    // May be negative, which is why the tests take its absolute value before comparing it with
    // pixel heights.
    int size = 0;
    std::string pageFile;
    std::map<char, Glyph> glyphs;
    Page page;
    // Deviations are gathered here instead of stopping at the first, so one run can report
    // several.
    std::vector<std::string> problems;
};

// Returns early where nothing further can be read: an unparsable document, a wrong root or no
// <chars>. After other problems it carries on, so the result may be partly filled, for example
// with a page of size 0 when the image does not load.
FontFile ReadFont(const std::string& name) {
    FontFile font;
    tinyxml2::XMLDocument document;
    if (document.LoadFile((FontFolder + name).c_str()) != tinyxml2::XML_SUCCESS) {
        font.problems.push_back("does not parse");
        return font;
    }
    if (!document.FirstChild() || !document.FirstChild()->ToDeclaration()) {
        font.problems.push_back("the first node is not the XML declaration");
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != "font") {
        font.problems.push_back("the root element is not <font>");
        return font;
    }
    const tinyxml2::XMLElement* info = root->FirstChildElement("info");
    if (!info || info->QueryIntAttribute("size", &font.size) != tinyxml2::XML_SUCCESS) {
        font.problems.push_back("no <info size>");
    }
    const tinyxml2::XMLElement* pages = root->FirstChildElement("pages");
    // Takes the first node of whatever kind, not the first element, so a comment placed before the
    // page is reported as a problem.
    const tinyxml2::XMLNode* firstPage = pages ? pages->FirstChild() : nullptr;
    if (!firstPage || !firstPage->ToElement() || !firstPage->ToElement()->Attribute("file")) {
        font.problems.push_back("the first child of <pages> is not a page with a file");
    } else {
        font.pageFile = firstPage->ToElement()->Attribute("file");
        if (!LoadPage(FontFolder + font.pageFile, font.page)) {
            font.problems.push_back("page image " + font.pageFile + " does not load");
        }
    }
    const tinyxml2::XMLElement* chars = root->FirstChildElement("chars");
    if (!chars) {
        font.problems.push_back("no <chars>");
        return font;
    }
    for (const tinyxml2::XMLNode* node = chars->FirstChild(); node; node = node->NextSibling()) {
        const tinyxml2::XMLElement* c = node->ToElement();
        Glyph g;
        int id = 0;
        // The queries return XML_SUCCESS, which is zero, when they work. The first missing or
        // non-numeric attribute therefore makes the condition true, and the glyph is reported and
        // left out of the map.
        if (!c || c->QueryIntAttribute("id", &id) || c->QueryIntAttribute("x", &g.x) ||
            c->QueryIntAttribute("y", &g.y) || c->QueryIntAttribute("width", &g.width) ||
            c->QueryIntAttribute("height", &g.height) || c->QueryFloatAttribute("yoffset", &g.yOffset)) {
            font.problems.push_back("a child of <chars> is not a complete glyph");
            continue;
        }
        // An id out of range is reported but still stored under its value cut down to a char: 288
        // (0x120) lands on 0x20, the space, and is then also reported as a duplicate if a space
        // came before it.
        if (id < 0x20 || id > 0x7E) {
            font.problems.push_back("glyph id " + std::to_string(id) + " is not printable ASCII");
        }
        // emplace keeps the first glyph of an id and drops the later one.
        if (!font.glyphs.emplace(char(id), g).second) {
            font.problems.push_back("glyph id " + std::to_string(id) + " appears twice");
        }
    }
    return font;
}

class FontFilesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
    // The recording manager must be installed before GameFont builds a font. Each test gets a
    // fresh one, so reference counts do not carry over between tests.
    void SetUp() override {
        graphics = new TestSupport::RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
    }
    void TearDown() override {
        // The fonts are destroyed first, while the manager they were loaded through is still
        // installed.
        fonts.clear();
        KRN::GraphicsManager::SetInstance(nullptr);
    }
    // The font as the game loads it, by the path the game uses.
    BitmapFont& GameFont(const std::string& file) {
        // The lookup inserts an empty pointer on the first request, which is then filled. Later
        // requests in the same test return the same font, so its page is not loaded again.
        auto& font = fonts[file];
        if (!font) {
            font = std::make_unique<BitmapFont>(("resources/graphics/fonts/" + file).c_str());
        }
        return *font;
    }

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    std::map<std::string, std::unique_ptr<BitmapFont>> fonts;
};

struct FontExpectation {
    const char* file;
    int minSize, maxSize;  // line height guidance of the layouts that use the font
};

const FontExpectation Fonts[] = {
    {"font.fnt", 14, 16},
    {"fontThick.fnt", 18, 20},
    {"button.fnt", 30, 36},
    {"title.fnt", 40, 48},
};

TEST_F(FontFilesTest, EveryFontReadsCleanlyAndCoversPrintableAscii) {
    for (const FontExpectation& expected : Fonts) {
        SCOPED_TRACE(expected.file);
        const FontFile font = ReadFont(expected.file);
        for (const std::string& problem : font.problems) {
            ADD_FAILURE() << problem;
        }
        BitmapFont& game = GameFont(expected.file);
        // Compared with the sign kept, so the game must read the same number as the strict reader,
        // not just the same height.
        EXPECT_EQ(game.GetSize(), font.size);
        EXPECT_GE(std::abs(game.GetSize()), expected.minSize);
        EXPECT_LE(std::abs(game.GetSize()), expected.maxSize);
        EXPECT_TRUE(game.GetTexture().IsValid()) << "the page was not loaded";
        // One reference shows that the game loaded the very page named in the font file, and did
        // so once.
        EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\fonts\\" + font.pageFile), 1);
        for (int code = 0x20; code <= 0x7E; ++code) {
            EXPECT_NE(game.FindGlyph(char(code)), nullptr) << "no glyph for '" << char(code) << "'";
        }
        // Measuring a space must agree with drawing one, which advances by half the size.
        EXPECT_EQ(game.Measure(" "), float(std::abs(game.GetSize()) / 2));
    }
}

TEST_F(FontFilesTest, GlyphsLieOnTheirPageAndInsideTheirLine) {
    for (const FontExpectation& expected : Fonts) {
        SCOPED_TRACE(expected.file);
        const FontFile font = ReadFont(expected.file);
        // Without this, an empty page would make the next look at pixel (0, 0) read past the end
        // of the vector. The assertion ends the whole test, so the remaining fonts are not
        // examined.
        ASSERT_GT(font.page.width, 0);
        // The page background is the colour key, so the game sees it as transparent.
        EXPECT_EQ(font.page.At(0, 0), ColourKey);
        for (const auto& [id, g] : font.glyphs) {
            SCOPED_TRACE(std::string("glyph '") + id + "'");
            // These four bounds are assertions because the pixel loop below reads the page
            // unchecked.
            ASSERT_GE(g.x, 0);
            ASSERT_GE(g.y, 0);
            ASSERT_LE(g.x + g.width, font.page.width);
            ASSERT_LE(g.y + g.height, font.page.height);
            EXPECT_GE(g.yOffset, 0);
            // Two pixels of overhang are allowed: at size 16, an offset of 3 with height 15 ends
            // at 18 and passes, while height 16 fails.
            EXPECT_LE(g.yOffset + g.height, std::abs(font.size) + 2);
            // A space has nothing to show, so it is held to the bounds above but not to the white
            // pixel.
            if (id == ' ') {
                continue;
            }
            // Something visible and white (the game tints glyphs by multiplying).
            bool white = false;
            // One fully opaque white pixel is enough, so softened edges in other shades do not
            // fail the glyph.
            for (int y = g.y; y < g.y + g.height; ++y) {
                for (int x = g.x; x < g.x + g.width; ++x) {
                    white = white || font.page.At(x, y) == 0xFFFFFFFF;
                }
            }
            EXPECT_TRUE(white);
        }
    }
}

struct WidthLimit {
    const char* file;
    const char* text;
    float maxWidth;
    const char* why;
};

// The limits are compared with the plain Measure result, without a menu's scale: a marker
// measuring 10 takes 8 px at 0.8 scale.
const WidthLimit WidthLimits[] = {
    {"title.fnt", "Tarnholm", 200, "the main menu draws it 200 px from the right edge"},
    {"title.fnt", "Load Game", 250, "load screen title"},
    {"title.fnt", "I", 10, "the marker sits 10 px left of menu items at 0.8 scale"},
    {"button.fnt", "Instructions", 250, "main menu row, mouse area ends at x 300"},
    {"button.fnt", "FullScreen", 180, "options row"},
    {"button.fnt", "NO SAVED GAMES", 400, "load screen message"},
    {"fontThick.fnt", "Weapons will occasionally drop from ", 375, "tutorial box"},
    {"fontThick.fnt", "There's a bandit up ahead!", 375, "tutorial box"},
    {"fontThick.fnt", "Right-click to use your active skill", 375, "tutorial box"},
    {"fontThick.fnt", "Sometimes traps will be laying on the", 375, "tutorial box"},
    {"fontThick.fnt", "Your partymates have skills, too!", 375, "tutorial box"},
    {"font.fnt", "Passive: Favorite Gun, Reload, Trick", 280, "class details column"},
};

// Expectations rather than assertions, so one run lists every text that is too wide.
TEST_F(FontFilesTest, LayoutTextsFitTheirSpace) {
    for (const WidthLimit& limit : WidthLimits) {
        EXPECT_LE(GameFont(limit.file).Measure(limit.text), limit.maxWidth)
            << limit.file << " \"" << limit.text << "\": " << limit.why;
    }
}

TEST_F(FontFilesTest, MenuButtonsFitTheirRows) {
    BitmapFont& button = GameFont("button.fnt");
    for (const char* label : {"Play", "Instructions", "Options", "Credits", "Exit", "New Game", "Load Game",
                              "Back", "Begin", "Delete", "Load", "Music", "SFX", "Next", "Resume"}) {
        // Buttons are 170 x 50 and menu rows 50 px apart.
        EXPECT_LE(button.Measure(label), 170) << label;
    }
    // The size stands for the height of a line here, and must not exceed the 50 px of a button or
    // row.
    EXPECT_LE(std::abs(button.GetSize()), 50);
}

}  // namespace
