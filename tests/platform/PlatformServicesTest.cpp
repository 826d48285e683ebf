/*
 * Tests three small services without files or windows: choosing an image from an icon file,
 * converting and checking UTF-8, and the tick clock. The icon tests build their input in memory
 * with IconFile, so a test can state sizes, depths and a bad offset in one line. The clock test
 * replaces the tick source for the process and must put the real one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/Clock.h"
#include "framework/platform/IconFile.h"
#include "framework/platform/TextEncoding.h"

namespace {

using KRN::Platform::SelectIconImage;

// An icon file whose directory lists images of the given sizes and bit depths, each with a
// 4-byte body; `body` may point one image past the end of the file.
std::string IconFile(const std::vector<std::pair<int, int>>& images, bool truncateLast = false) {
    // The explicit length is needed: without it the text would end at its first zero byte.
    std::string bytes("\0\0\1\0", 4);
    bytes.push_back(static_cast<char>(images.size()));
    bytes.push_back('\0');
    // Bodies start after the 6-byte header and one 16-byte entry per image; with four images that
    // is 6 + 64 = 70.
    const size_t bodies = 6 + images.size() * 16;
    for (size_t i = 0; i < images.size(); ++i) {
        std::string entry(16, '\0');
        // A size has one byte in the entry, so 256 does not fit and is written as 0.
        entry[0] = static_cast<char>(images[i].first == 256 ? 0 : images[i].first);
        entry[1] = entry[0];
        entry[6] = static_cast<char>(images[i].second);
        entry[8] = 4;
        // Bodies are 4 bytes each, so 100 more puts the last one beyond the end of the file.
        const size_t offset = bodies + i * 4 + (truncateLast && i + 1 == images.size() ? 100 : 0);
        // The offset is stored low byte first; two bytes are enough for these small files.
        entry[12] = static_cast<char>(offset & 0xFF);
        entry[13] = static_cast<char>(offset >> 8);
        bytes += entry;
    }
    bytes += std::string(images.size() * 4, 'x');
    return bytes;
}

TEST(IconFileTest, PicksTheWantedSizeThenTheLargest) {
    auto chosen = SelectIconImage(IconFile({{16, 32}, {48, 8}, {48, 32}, {256, 32}}), 48);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->width, 48);
    EXPECT_EQ(chosen->bitsPerPixel, 32);
    // The third image: 70 bytes of header and entries plus two bodies of 4 give 78. The 8-bit
    // image of the same size comes earlier and must lose to it.
    EXPECT_EQ(chosen->offset, 6u + 4 * 16 + 2 * 4);

    chosen = SelectIconImage(IconFile({{16, 32}, {256, 32}, {32, 32}}), 48);
    ASSERT_TRUE(chosen);
    // Without a 48, the largest wins, although 32 is nearer.
    EXPECT_EQ(chosen->width, 256);
}

TEST(IconFileTest, RejectsFilesThatAreNotIconsOrPointOutside) {
    EXPECT_FALSE(SelectIconImage("", 48));
    EXPECT_FALSE(SelectIconImage(std::string("\0\0\2\0\1\0", 6), 48));
    // Twelve bytes end inside the first entry, which would run to byte 22.
    EXPECT_FALSE(SelectIconImage(IconFile({{48, 32}}).substr(0, 12), 48));
    EXPECT_FALSE(SelectIconImage(IconFile({{48, 32}}, true), 48));
    // An image pointing outside is skipped; the others still count.
    const auto chosen = SelectIconImage(IconFile({{32, 32}, {48, 32}}, true), 48);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->width, 32);
}

TEST(TextEncodingTest, WideTextBecomesUtf8) {
    std::string out;
    // One character for each UTF-8 length, from one byte to four.
    ASSERT_TRUE(KRN::Platform::WideToUtf8(L"A\u00e9\u20ac\U0001F600", out));
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    const wchar_t surrogate[] = {0xD800, 0};
    EXPECT_FALSE(KRN::Platform::WideToUtf8(surrogate, out));
    EXPECT_FALSE(KRN::Platform::WideToUtf8(nullptr, out));
}

TEST(TextEncodingTest, OnlyWellFormedUtf8Passes) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The refused texts include sequences cut short, an overlong form, an encoded surrogate and a
    // value above U+10FFFF.
    const Case cases[] = {{"plain", true}, {"\xC3\xA9", true},  {"\xF0\x9F\x98\x80", true},
                          {"\xC3", false}, {"\xC0\xAF", false}, {"\xED\xA0\x80", false},
                          {"\xFF", false}, {"\xE2\x82", false}, {"\xF4\x90\x80\x80", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(KRN::Platform::IsValidUtf8(c.text), c.valid) << c.text;
    }
    EXPECT_FALSE(KRN::Platform::IsValidUtf8(nullptr));
}

TEST(ClockTest, ATestCanSetTheTime) {
    uint64_t now = 5000;
    KRN::Platform::SetTickSource([&] { return now; });
    EXPECT_EQ(KRN::Platform::TickCount64(), 5000u);
    // Too large for 32 bits, so a count cut down on the way would show.
    now = 1ull << 40;
    EXPECT_EQ(KRN::Platform::TickCount64(), 1ull << 40);
    // The source reads a local variable by reference and must not outlive it.
    KRN::Platform::SetTickSource(nullptr);
    const uint64_t real = KRN::Platform::TickCount64();
    EXPECT_LE(real, KRN::Platform::TickCount64());
}

}  // namespace
