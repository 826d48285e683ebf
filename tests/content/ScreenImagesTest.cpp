// The menu pictures, pointers and icon: present, at the sizes the layouts draw them at, with the
// alpha channel the game needs (only font pages use a colour key), in the game's palette.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/IconFile.h"

namespace {

// Decodes each shipped picture into a flat array of ARGB values, so that sizes, alpha and colours
// are checked in one format whatever the PNG stores. One table of files and sizes drives both the
// size test and the palette test, and the pointer test loads two of those files again by name. The
// icon is checked three ways: from its raw bytes, through the window code's choice of image and
// through SDL's own reader. SDL's image library is started once for the suite and shut down after
// its last test; otherwise the tests share only constants.
const std::string Resources = std::string(TARNHOLM_SOURCE_DIR) + "/resources/";

// The 32 colours every shipped image is drawn from.
const std::set<uint32_t> PaletteColours = {
    0x1a1214, 0x2b1f24, 0x4a3328, 0x6b4a32, 0x8c6239, 0xa87b4f, 0xc99a62, 0xe0bf84,
    0xf2dfb0, 0x6e2e1f, 0x9c4a2a, 0xc46e3c, 0xe89a4a, 0x3b4a2f, 0x5e7040, 0x8a9a5b,
    0x33404f, 0x52657a, 0x7fa3b8, 0xbcd3d9, 0x2f6b1f, 0x5fbf2a, 0xb8f25a, 0x5a1016,
    0xa3222b, 0x8a5a3c, 0xc88f64, 0xe8bd94, 0x5c5c5c, 0x9a9a9a, 0xcfcfcf, 0xffffff};

// Pixels lie row after row without padding: in a 48-wide picture, (2, 1) is element 50. At does
// not check its arguments, so callers must stay inside width and height.
struct Picture {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Returns false when either decoding or conversion fails. Each surface is freed as soon as it has
// been used, on the failing paths too.
bool LoadPicture(const std::string& path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return false;
    }
    // Must be read before the conversion: an ARGB8888 surface has an alpha mask whatever the
    // source had. Indexed surfaces have no channel masks, so a paletted picture counts as having
    // no alpha.
    picture.hasAlpha = loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        return false;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(size_t(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one by one because pitch counts bytes and may be larger than four times
        // the width; the offset is therefore added to a byte pointer before the cast.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, picture.pixels.begin() + size_t(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

class ScreenImagesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

struct ImageSize {
    const char* file;
    int width;
    int height;  // 0: any height
};

const ImageSize Images[] = {
    {"graphics/background.png", 1720, 1080},
    {"graphics/cursorTex.png", 32, 32},
    {"graphics/crossHairs.png", 50, 50},
    {"graphics/tarnholmIcon.png", 48, 48},
    // Drawn at (0, 0) over the whole screen, its panel round the class and difficulty slots.
    {"graphics/Tarnholm New Game Screen.png", 800, 600},
    {"graphics/Tarnholm PC Controls Screen.png", 800, 600},
    {"graphics/Tarnholm Character Classes Screen.png", 800, 600},
    // Drawn at x -50, so 900 wide covers the screen; any height.
    {"graphics/Credits Screen.png", 900, 0},
};

TEST_F(ScreenImagesTest, EveryImageHasItsLayoutSizeAndAnAlphaChannel) {
    for (const ImageSize& expected : Images) {
        SCOPED_TRACE(expected.file);
        Picture picture;
        // A picture that cannot be loaded ends the whole test here, while a wrong size is noted
        // and the loop goes on to the next file.
        ASSERT_TRUE(LoadPicture(Resources + expected.file, picture));
        EXPECT_EQ(picture.width, expected.width);
        if (expected.height > 0) {
            EXPECT_EQ(picture.height, expected.height);
        }
        EXPECT_TRUE(picture.hasAlpha) << "loaded without a colour key, so it needs its own alpha";
    }
}

TEST_F(ScreenImagesTest, EveryVisiblePixelIsAPaletteColour) {
    for (const ImageSize& expected : Images) {
        SCOPED_TRACE(expected.file);
        Picture picture;
        ASSERT_TRUE(LoadPicture(Resources + expected.file, picture));
        int strays = 0;
        for (uint32_t p : picture.pixels) {
            // The top byte is alpha. Fully transparent pixels pass with any colour, but a
            // half-transparent one counts as visible: 0x80FFFFFF is looked up as 0xFFFFFF.
            if ((p >> 24) != 0 && !PaletteColours.count(p & 0xFFFFFF)) {
                ++strays;
            }
        }
        EXPECT_EQ(strays, 0);
    }
}

TEST_F(ScreenImagesTest, PointersHaveTheirHotspots) {
    Picture cursor, crosshair;
    ASSERT_TRUE(LoadPicture(Resources + "graphics/cursorTex.png", cursor));
    ASSERT_TRUE(LoadPicture(Resources + "graphics/crossHairs.png", crosshair));
    // The cursor is drawn with its top-left at the mouse: the arrow's tip is pixel (0, 0).
    EXPECT_EQ(cursor.At(0, 0) >> 24, 0xFFu);
    // The crosshair is drawn at mouse - (25, 25): its drawing must be centred on the image.
    int left = crosshair.width, right = -1, top = crosshair.height, bottom = -1;
    // The bounds start inside out, so the first visible pixel sets all four and later ones can
    // only widen the box.
    for (int y = 0; y < crosshair.height; ++y) {
        for (int x = 0; x < crosshair.width; ++x) {
            if (crosshair.At(x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Columns 0 to 49 have their middle at 24.5. The tolerance allows one odd pixel: a drawing
    // over columns 10 to 38 has its middle at 24 and passes, one over 10 to 37 has it at 23.5 and
    // fails.
    EXPECT_NEAR((left + right) / 2.0, 24.5, 0.5);
    EXPECT_NEAR((top + bottom) / 2.0, 24.5, 0.5);
}

// A file that cannot be opened gives an empty vector, which callers notice by its size or content.
// Binary mode keeps line ends as they are stored.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(ScreenImagesTest, WindowIconIsAnIcoWithA48PixelImage) {
    const std::vector<uint8_t> bytes = ReadBytes(Resources + "graphics/tarnholmIcon.ico");
    ASSERT_GE(bytes.size(), 6u);
    // Numbers are stored low byte first, so the bytes 30 00 read as 48. Neither helper checks
    // bounds, so the size assertions have to come before the reads they cover.
    auto u16 = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(0), 0u);
    EXPECT_EQ(u16(2), 1u) << "type 1 is an icon";
    const unsigned count = u16(4);
    // Six header bytes and 16 for each directory entry: three images need at least 54 bytes.
    ASSERT_GE(bytes.size(), 6 + 16 * size_t(count));
    bool has48 = false;
    for (unsigned i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        const unsigned width = bytes[entry], height = bytes[entry + 1];
        const unsigned size = u32(entry + 8), offset = u32(entry + 12);
        // The sum is made in size_t so that, where that is 64 bits wide, a huge offset cannot wrap
        // round and look small.
        EXPECT_LE(size_t(offset) + size, bytes.size()) << "image " << i << " runs past the end of the file";
        has48 = has48 || (width == 48 && height == 48 && u16(entry + 6) == 32);
    }
    EXPECT_TRUE(has48);
    // The window code's own choice of image.
    const auto chosen = KRN::Platform::SelectIconImage(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 48);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->width, 48);
    EXPECT_EQ(chosen->bitsPerPixel, 32);
    // SDL's icon reader on the whole file also picks the 48-pixel image.
    SDL_Surface* icon = IMG_Load((Resources + "graphics/tarnholmIcon.ico").c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 48);
    EXPECT_EQ(icon->h, 48);
    SDL_FreeSurface(icon);
}

TEST_F(ScreenImagesTest, OptionsFileHoldsTheDefaultsWithoutALineEnd) {
    const std::vector<uint8_t> bytes = ReadBytes(Resources + "Options.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "50,50,0");
}

}  // namespace
