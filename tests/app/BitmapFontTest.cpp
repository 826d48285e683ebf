/*
 * Follows BitmapFont from its XML description to the glyph draws it sends to the graphics manager.
 * The drawing tests install a recording manager, call Draw or the pair QueueText and DrawQueued,
 * and read positions and colours back from the recorded calls. Wrapping is checked by turning each
 * glyph's y position into a line number, which relies on drawing from y = 0. The parser tests feed
 * short broken documents to Parse and compare what survives and how each debug line begins. A font
 * loads and releases its page through the manager, so the manager has to be installed before the
 * font is built and removed after it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using TestSupport::RecordingGraphicsManager;

const std::string kFontFile = std::string(TARNHOLM_FIXTURE_DIR) + "/fonts/test.fnt";
constexpr const char* kPage = "resources\\graphics\\fonts\\test_0.png";
// The section of 'A' runs from x = 1 to x = 11, hence 10.
constexpr float kWidthA = 10.0f;
constexpr float kWidthB = 12.0f;
// The fixture's size is −32: lines are 32 pixels apart and a space is 16 wide.
constexpr int kLine = 32;
constexpr int kSpace = 16;

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        // Must come before the font is built, because the constructor already loads the page
        // texture.
        KRN::GraphicsManager::SetInstance(graphics);
        font = std::make_unique<BitmapFont>(kFontFile.c_str());
    }
    void TearDown() override {
        // The font goes first, while there is still a manager to take its page back.
        font.reset();
        // The check belongs to the class and not to one font, so leaving it set would affect later
        // tests.
        BitmapFont::SetQueueSuppressedCheck(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // Keeps only the section draws, one per visible glyph in drawing order.
    std::vector<RecordingGraphicsManager::DrawCall> Glyphs() const {
        return graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection);
    }

    RecordingGraphicsManager* graphics = nullptr;
    std::unique_ptr<BitmapFont> font;
};

TEST_F(BitmapFontTest, ReadsTheGlyphTableAndLoadsThePageWithABlackKey) {
    EXPECT_EQ(font->GetSize(), -32);
    // 321 is cut to its low byte, 'A'; the second 'B' replaces the first; 'C' lacks a width.
    ASSERT_EQ(font->GlyphCount(), 3u);
    // 321 is 256 + 65, and 65 is the code of 'A'.
    const Glyph* a = font->FindGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->source, KRN::Rectangle(1, 2, 11, 22));
    EXPECT_EQ(a->yOffset, 3.0f);
    const Glyph* b = font->FindGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->source.Width(), kWidthB);
    EXPECT_EQ(b->yOffset, 4.5f);
    EXPECT_EQ(font->FindGlyph('C'), nullptr);
    EXPECT_EQ(graphics->ReferenceCount(kPage), 1);

    // Unload gives the page back while the font lives on. TearDown still destroys the font
    // afterwards, so the two must not release the page twice.
    font->Unload();
    EXPECT_EQ(graphics->ReferenceCount(kPage), 0);
    EXPECT_FALSE(font->GetTexture().IsValid());
}

TEST_F(BitmapFontTest, SpacesAndLineFeedsMoveThePenUnscaled) {
    font->Draw("A B\nA", 10, 20, 1.0f, KRN::Colors::Red);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].position, KRN::Point(10, 23));
    EXPECT_EQ(glyphs[0].section, KRN::Rectangle(1, 2, 11, 22));
    // The glyph turns about its middle: half of the section's 10 by 20.
    EXPECT_EQ(glyphs[0].rotationOffset.x, kWidthA / 2);
    EXPECT_EQ(glyphs[0].rotationOffset.y, 10.0f);
    EXPECT_EQ(glyphs[0].color, KRN::Colors::Red);
    // The pen moves past 'A' (10) and the space (16) to x = 36; y is 20 plus the 4.5 offset of
    // 'B'.
    EXPECT_EQ(glyphs[1].position, KRN::Point(10 + kWidthA + kSpace, 24.5f));
    // A line feed puts x back to the starting 10 and adds 32 to y, giving 20 + 32 + 3 = 55.
    EXPECT_EQ(glyphs[2].position, KRN::Point(10, 20 + kLine + 3));

    // At scale 2 glyphs advance twice as far and their offsets scale; spaces and lines do not.
    graphics->ClearCalls();
    font->Draw("AB A\nB", 10, 20, 2.0f, KRN::Colors::White);
    const auto scaled = Glyphs();
    ASSERT_EQ(scaled.size(), 4u);
    EXPECT_EQ(scaled[0].position, KRN::Point(10, 26));
    EXPECT_EQ(scaled[0].scale.width, 2.0f);
    EXPECT_EQ(scaled[1].position, KRN::Point(10 + 2 * kWidthA, 29));
    // 10 + 20 + 24 + 16 = 70: both glyph widths are doubled, the space is not.
    EXPECT_EQ(scaled[2].position.x, 10 + 2 * kWidthA + 2 * kWidthB + kSpace);
    // The line step stays 32 while the offset of 'B' doubles to 9, so y is 61.
    EXPECT_EQ(scaled[3].position, KRN::Point(10, 20 + kLine + 9));
}

TEST_F(BitmapFontTest, UnknownCharactersAreSkippedWithoutAdvancing) {
    // The fixture has no glyph for '~', so 'B' lands directly after 'A' at x = 10.
    font->Draw("A~B", 0, 0, 1.0f, KRN::Colors::White);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].position.x, kWidthA);
}

TEST_F(BitmapFontTest, MeasureAddsGlyphWidthsAndIgnoresLineFeeds) {
    // The result is the sum over the whole text, 10 + 12 = 22, and not the width of the longest
    // line.
    EXPECT_EQ(font->Measure("A\nB"), kWidthA + kWidthB);
    EXPECT_EQ(font->Measure("A B"), kWidthA + kSpace + kWidthB);
    EXPECT_EQ(font->Measure(""), 0.0f);
}

// The line of every queued glyph after DrawQueued at y = 0.
std::vector<int> LinesOf(const std::vector<RecordingGraphicsManager::DrawCall>& glyphs) {
    std::vector<int> lines;
    for (const auto& glyph : glyphs) {
        // Whole-number division removes the glyph offset: 'B' on the second line sits at 36.5, cut
        // to 36, and 36 ÷ 32 gives 1. This holds as long as offsets stay below the line height.
        lines.push_back(static_cast<int>(glyph.position.y) / kLine);
    }
    return lines;
}

TEST_F(BitmapFontTest, QueuedTextWrapsAtTheSpaceBeforeTheWordReachingColumn32) {
    // Four nine-letter words: the fourth ends past column 32 and moves to the next line.
    font->QueueText("AAAAAAAAA BBBBBBBBB AAAAAAAAA BBBBBBBBB");
    font->DrawQueued(5, 0, 1.0f);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 36u);
    const std::vector<int> lines = LinesOf(glyphs);
    for (size_t i = 0; i < 27; ++i) {
        EXPECT_EQ(lines[i], 0) << i;
    }
    for (size_t i = 27; i < 36; ++i) {
        EXPECT_EQ(lines[i], 1) << i;
    }
    // The first glyph of the new line starts at the left edge, so the space at the break is used
    // up and does not indent it.
    EXPECT_EQ(glyphs[27].position.x, 5.0f);
    // Drawing empties the queue, so the same text does not appear again on the next call.
    EXPECT_EQ(font->QueuedCount(), 0u);
}

TEST_F(BitmapFontTest, AWordWithNoSpaceBeforeItIsNeverBroken) {
    font->QueueText(std::string(40, 'A').c_str());
    font->DrawQueued(0, 0, 1.0f);
    for (int line : LinesOf(Glyphs())) {
        EXPECT_EQ(line, 0);
    }
    // Existing line feeds restart the column count.
    graphics->ClearCalls();
    // The second line reaches only column 22. If the count ran on across the line feed, it would
    // pass 32 and the last 'B' would land on a third line.
    font->QueueText("AAAAAAAAAAAAAAAAAAAA\nBBBBBBBBBBBBBBBBBBBB B");
    font->DrawQueued(0, 0, 1.0f);
    const std::vector<int> lines = LinesOf(Glyphs());
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines.front(), 0);
    EXPECT_EQ(lines.back(), 1);
}

// How many glyphs each line holds after DrawQueued at y = 0 (spaces draw nothing).
std::vector<int> GlyphsPerLine(const std::vector<RecordingGraphicsManager::DrawCall>& glyphs) {
    std::vector<int> counts;
    for (int line : LinesOf(glyphs)) {
        // Grows the list up to the line just met; lines skipped on the way count as 0.
        if (line >= static_cast<int>(counts.size())) {
            counts.resize(static_cast<size_t>(line) + 1, 0);
        }
        ++counts[static_cast<size_t>(line)];
    }
    return counts;
}

std::string Words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        // The space goes in front of every word except the first, so {"A", "B"} gives "A B" with
        // nothing trailing.
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

struct WrapCase {
    const char* name;
    std::string text;
    std::vector<int> glyphsPerLine;
};

// GoogleTest finds this overload through the namespace of WrapCase, so it has to stay beside the
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const WrapCase& wrapCase, std::ostream* out) {
    *out << wrapCase.name;
}

// BitmapFontTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class QueuedWrapTest : public BitmapFontTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(QueuedWrapTest, EveryLongLineBreaks) {
    font->QueueText(GetParam().text.c_str());
    font->DrawQueued(0, 0, 1.0f);
    EXPECT_EQ(GlyphsPerLine(Glyphs()), GetParam().glyphsPerLine);
}

// The number in each name is the word's length. Three nines and two spaces make 29 columns and fit
// in 32, while two twenties and a space make 41 and do not.
const std::string kA9(9, 'A');
const std::string kB9(9, 'B');
const std::string kA20(20, 'A');
const std::string kB20(20, 'B');
const std::string kA25(25, 'A');
const std::string kA40(40, 'A');

INSTANTIATE_TEST_SUITE_P(
    Texts, QueuedWrapTest,
    ::testing::Values(
        // Three nine-letter words reach column 29; the fourth starts each new line.
        WrapCase{"short_words", Words({kA9, kB9, kA9, kB9, kA9, kB9, kA9, kB9, kA9}), {27, 27, 27}},
        // Two long words never share a line, however many follow.
        WrapCase{"long_words", Words({kA20, kB20, kA20, kB20, kA20, kB20}), {20, 20, 20, 20, 20, 20}},
        WrapCase{"four_long_words", Words({kA25, kA25, kA25, kA25}), {25, 25, 25, 25}},
        // A long first word stays whole and the text after it still wraps line by line.
        WrapCase{"long_first_word", Words({kA40, kB9, kB9, kB9, kB9, kB9, kB9}), {40, 27, 27}},
        WrapCase{"long_words_and_a_short_end", Words({kA40, kA40, kA40, "B"}), {40, 40, 40, 1}},
        WrapCase{"after_a_line_feed", kA20 + "\n" + Words({kB20, kA20, kB20}), {20, 20, 20, 20}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(BitmapFontTest, QueuedPiecesKeepTheirColoursAndCarriageReturnsBreakLines) {
    font->SetQueueColor(KRN::Colors::Red);
    font->QueueText("A\r");
    // Changing the colour affects only pieces queued from here on; the 'A' already waiting stays
    // red.
    font->SetQueueColor(KRN::Colors::Blue);
    font->QueueText("B");
    font->DrawQueued(0, 0, 1.0f);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].color, KRN::Colors::Red);
    EXPECT_EQ(glyphs[1].color, KRN::Colors::Blue);
    // The carriage return works like a line feed: x returns to 0 and y is 32 + 4.5.
    EXPECT_EQ(glyphs[1].position, KRN::Point(0, kLine + 4.5f));
}

TEST_F(BitmapFontTest, NothingIsQueuedWhileSuppressed) {
    // Static storage lets the lambda below read the flag without a capture, and changing it takes
    // effect without installing the check again.
    static bool suppressed = true;
    BitmapFont::SetQueueSuppressedCheck([] { return suppressed; });
    font->SetQueueColor(KRN::Colors::Red);
    font->QueueText("AB");
    EXPECT_EQ(font->QueuedCount(), 0u);
    suppressed = false;
    font->QueueText("A");
    font->DrawQueued(0, 0, 1.0f);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    // Red was set while queuing was suppressed and does not carry over to the piece queued later.
    EXPECT_EQ(glyphs[0].color, KRN::Colors::White);
}

// The glyph count and page flag say what must survive parsing, and the places say what must be
// reported.
struct BrokenFont {
    const char* name;
    const char* xml;
    size_t glyphs;
    bool page;
    // Each rejection's place, in the order of the debug lines.
    std::vector<std::string> places;
};

class BrokenFontTest : public ::testing::TestWithParam<BrokenFont> {
protected:
    void SetUp() override {
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { KRN::Platform::SetDebugSink(nullptr); }

    std::vector<std::string> debugLines;
};

TEST_P(BrokenFontTest, KeepsWhatCanBeReadAndNamesEachPlaceItRejects) {
    BitmapFont::Description description;
    const BrokenFont& c = GetParam();
    // Parse returns false as soon as something was rejected, yet still fills the description with
    // the readable parts, which the next checks look at.
    EXPECT_FALSE(BitmapFont::Parse(c.xml, description, "broken.fnt"));
    EXPECT_EQ(description.glyphs.size(), c.glyphs);
    EXPECT_EQ(!description.pageFile.empty(), c.page);
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(debugLines.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
        // Only the start of the line is compared, up to the colon after the place; the wording of
        // the reason is left free.
        EXPECT_EQ(debugLines[i].rfind("!!! BitmapFont::BitmapFont - broken.fnt: " + c.places[i] + ": ", 0),
                  0u)
            << debugLines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontTest,
    ::testing::Values(
        BrokenFont{"empty", "", 0, false, {"document (line 1)"}},
        BrokenFont{"not xml", "<font>\n<info size=\"2\">\n</font>", 0, false, {"document (line 2)"}},
        BrokenFont{
            "no chars",
            "<?xml version=\"1.0\"?>\n<font><info size=\"20\"/><pages><page file=\"a.png\"/></pages></font>",
            0,
            true,
            {"font (line 2)"}},
        BrokenFont{
            "no pages",
            "<font>\n<info size=\"20\"/>\n<chars><char id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
            "yoffset=\"0\"/></chars></font>",
            1,
            false,
            {"font (line 1)"}},
        BrokenFont{"no page file",
                   "<font>\n<info size=\"20\"/>\n<pages>\n<page id=\"0\"/></pages>\n<chars/></font>",
                   0,
                   false,
                   {"page (line 4)"}},
        BrokenFont{"no info",
                   "<font>\n<pages><page file=\"a.png\"/></pages>\n<chars/></font>",
                   0,
                   true,
                   {"font (line 1)"}},
        BrokenFont{"negative width and huge size",
                   "<font>\n<info size=\"-2147483648\"/>\n<pages><page file=\"a.png\"/></pages>\n<chars>\n"
                   "<char id=\"66\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" yoffset=\"0\"/>\n"
                   "<char id=\"65\" x=\"0\" y=\"0\" width=\"-4\" height=\"4\" yoffset=\"0\"/><!-- note -->\n"
                   "<char id=\"67\" x=\"0\" y=\"0\" height=\"4\" yoffset=\"0\"/>\n</chars></font>",
                   1,
                   true,
                   {"info (line 2)", "char 1 (line 6)"}}),
    [](const ::testing::TestParamInfo<BrokenFont>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in parameter names, so "no page
        // file" becomes "no_page_file".
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

TEST(BitmapFontFileTest, AMissingFileDrawsNothing) {
    auto* graphics = new RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    {
        // The inner block ends the font's life before the manager is removed below. Building from
        // a missing path must leave an empty font that can still be drawn with.
        BitmapFont font("no/such/font.fnt");
        EXPECT_EQ(font.GlyphCount(), 0u);
        font.Draw("AB", 0, 0, 1.0f, KRN::Colors::White);
        EXPECT_TRUE(graphics->calls.empty());
        EXPECT_EQ(graphics->LiveTextureCount(), 0);
    }
    KRN::GraphicsManager::SetInstance(nullptr);
}

}  // namespace
