// Texture loading, sharing and drawing, text, and the full-screen letterbox, on real pixels.
#include <cmath>
#include <numbers>

#include "GraphicsTestSupport.h"
#include "framework/platform/GameWindow.h"

namespace {

using KRN::Color;
using KRN::Point;
using KRN::Size;
using KRN::TextureHandle;
using KRN::Vector;

// Colours as At() returns them: 0xAARRGGBB with the alpha byte always FF.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
const Color kNoKey(0, 0, 0, 0);
// With four values alpha comes first, so this is opaque black.
const Color kBlackKey(255, 0, 0, 0);
const Size kUnscaled(1, 1);

// Follows one texture through its whole life: two loads, two unloads, use through a stale handle,
// and a reload.
TEST_F(GraphicsTest, SameNameSharesOneCountedTexture) {
    const std::string path = WritePng("red.png", 2, 2, {kRed, kRed, kRed, kRed});
    TextureHandle first = graphics->LoadTexture(path.c_str(), kNoKey);
    TextureHandle second = graphics->LoadTexture(path.c_str(), kNoKey);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    EXPECT_EQ(graphics->ReferenceCount(first), 2);
    EXPECT_EQ(graphics->GetTextureSize(first).width, 2.0f);

    // UnloadTexture clears the variable passed to it, but copies keep their value. This copy
    // stands for a handle that someone else still holds.
    const TextureHandle kept = first;
    ASSERT_TRUE(graphics->UnloadTexture(first));
    EXPECT_FALSE(first.IsValid());
    // One of the two references is left, so the texture is still alive and the copy still draws.
    EXPECT_TRUE(graphics->DrawTexture(kept, {1, 1}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    ASSERT_TRUE(graphics->UnloadTexture(second));

    // The stale handle now draws nothing, measures nothing and unloads as false.
    TextureHandle stale = kept;
    EXPECT_FALSE(graphics->DrawTexture(stale, {10, 10}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    EXPECT_EQ(graphics->GetTextureSize(stale).width, 0.0f);
    EXPECT_FALSE(graphics->UnloadTexture(stale));
    // A refused unload leaves the handle as it was, while a successful one makes it invalid.
    EXPECT_EQ(stale, kept);
    // Loading again gives a new generation of the slot, so the stale copy stays dead.
    const TextureHandle again = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_NE(again, kept);
    EXPECT_FALSE(graphics->DrawTexture(stale, {10, 10}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));

    const std::vector<uint32_t> pixels = Pixels();
    // The red square was drawn before the last unload and stays in the frame although its texture
    // is gone. The refused draws at (10, 10) left nothing.
    EXPECT_EQ(At(pixels, 1, 1), kRed);
    EXPECT_EQ(At(pixels, 10, 10), kBlack);
}

TEST_F(GraphicsTest, ColourKeyIsAppliedAtLoadAndTheFirstKeyStays) {
    // Black and white; the black pixel becomes transparent under a black key.
    const std::string path = WritePng("keyed.png", 2, 1, {kBlack, kWhite});
    ASSERT_TRUE(graphics->SetClearColor(KRN::Colors::Red));
    // The clear colour fills the frame when Update begins it, so Update must come before the draw
    // for red to show through the transparent pixel.
    ASSERT_TRUE(graphics->Update());
    TextureHandle keyed = graphics->LoadTexture(path.c_str(), kBlackKey);
    // The name is already loaded, so this returns the existing texture, keyed as before, and the
    // key given here has no effect.
    TextureHandle again = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_EQ(keyed, again);
    ASSERT_TRUE(graphics->DrawTexture(again, {4, 4}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    const std::vector<uint32_t> pixels = Pixels();
    // The image's left pixel was black and lets the red ground through; its right pixel lands at x
    // = 5 and stays white.
    EXPECT_EQ(At(pixels, 4, 4), kRed);
    EXPECT_EQ(At(pixels, 5, 4), kWhite);
}

// Both spellings open the same file, yet each name gets its own handle with its own count.
TEST_F(GraphicsTest, NamesMapBackslashesButStayTheirOwnKeys) {
    std::filesystem::create_directories(folder / "sub");
    const std::string forward = WritePng("sub/green.png", 1, 1, {kGreen});
    std::string backward = forward;
    // Only the last separator is replaced, so the two names differ in a single character.
    backward.replace(backward.rfind('/'), 1, "\\");
    const TextureHandle a = graphics->LoadTexture(forward.c_str(), kNoKey);
    const TextureHandle b = graphics->LoadTexture(backward.c_str(), kNoKey);
    ASSERT_TRUE(a.IsValid());
    ASSERT_TRUE(b.IsValid());
    EXPECT_NE(a, b);
    EXPECT_EQ(graphics->ReferenceCount(a), 1);
}

// Handles belong to names, but the decoded image behind them is shared between names that reach
// the same file with the same colour key.
TEST_F(GraphicsTest, EverySpellingOfAFileSharesOneImage) {
    std::filesystem::create_directories(folder / "sub" / "deep");
    const std::string forward = WritePng("sub/deep/green.png", 1, 1, {kGreen});
    // The same file with one or both of its last separators written as backslashes.
    const auto spelled = [&forward](bool first, bool second) {
        std::string name = forward;
        const size_t last = name.rfind('/');
        // The search starts one place before the last slash, so it finds the separator in front of
        // it.
        const size_t before = name.rfind('/', last - 1);
        if (second) {
            name[last] = '\\';
        }
        if (first) {
            name[before] = '\\';
        }
        return name;
    };
    TextureHandle a = graphics->LoadTexture(spelled(false, false).c_str(), kNoKey);
    TextureHandle b = graphics->LoadTexture(spelled(false, true).c_str(), kNoKey);
    TextureHandle c = graphics->LoadTexture(spelled(true, true).c_str(), kNoKey);
    ASSERT_TRUE(a.IsValid());
    ASSERT_TRUE(b.IsValid());
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(graphics->LoadedImageCount(), 1u) << "decoded once for three names";
    // The same file under another colour key is another image.
    TextureHandle keyed = graphics->LoadTexture(spelled(true, false).c_str(), kBlackKey);
    EXPECT_EQ(graphics->LoadedImageCount(), 2u);

    ASSERT_TRUE(graphics->UnloadTexture(a));
    ASSERT_TRUE(graphics->UnloadTexture(b));
    // Two images remain: the keyed one, and the plain one that c alone still holds.
    EXPECT_EQ(graphics->LoadedImageCount(), 2u) << "the third name still holds it";
    EXPECT_TRUE(graphics->DrawTexture(c, {3, 3}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    EXPECT_EQ(At(Pixels(), 3, 3), kGreen);
    ASSERT_TRUE(graphics->UnloadTexture(c));
    ASSERT_TRUE(graphics->UnloadTexture(keyed));
    // An image is freed with the last name that uses it, so nothing is left once c and keyed are
    // unloaded.
    EXPECT_EQ(graphics->LoadedImageCount(), 0u);
}

// Compares the texture's format with that of a direct IMG_Load of the same file, so a conversion
// on the way to the renderer would show.
TEST_F(GraphicsTest, TexturesKeepThePixelFormatTheDecoderGives) {
    const std::string path = WritePng("format.png", 2, 1, {kBlack, kWhite});
    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_NE(decoded, nullptr);
    const uint32_t decoderFormat = decoded->format->format;
    SDL_FreeSurface(decoded);
    // A PNG with alpha decodes to R, G, B, A bytes, which the renderer takes as they are.
    ASSERT_EQ(decoderFormat, static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32));
    const TextureHandle plain = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_EQ(graphics->TexturePixelFormat(plain), decoderFormat);
    // A colour key is cleared in place, in that format too.
    ASSERT_TRUE(graphics->SetClearColor(KRN::Colors::Red));
    ASSERT_TRUE(graphics->Update());
    // The added "./" makes this a different name for the same file. Under the first name the load
    // would return the plain texture and ignore the key.
    const TextureHandle keyed = graphics->LoadTexture((folder / "./format.png").c_str(), kBlackKey);
    EXPECT_EQ(graphics->TexturePixelFormat(keyed), decoderFormat);
    ASSERT_TRUE(graphics->DrawTexture(keyed, {0, 0}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 0, 0), kRed) << "the black pixel is transparent";
    EXPECT_EQ(At(pixels, 1, 0), kWhite);
}

TEST_F(GraphicsTest, FailedLoadsGiveTheInvalidHandleAndOneLineNamingTheFile) {
    const std::string missing = (folder / "missing.png").string();
    EXPECT_FALSE(graphics->LoadTexture(missing.c_str(), kNoKey).IsValid());
    // One failed load gives exactly one line, so a message that is repeated or split would fail
    // here.
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::LoadTexture - cannot read \"" + missing + "\" !!!\n");

    const std::string notAnImage = (folder / "text.png").string();
    FILE* file = std::fopen(notAnImage.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_FALSE(graphics->LoadTexture(notAnImage.c_str(), kNoKey).IsValid());
    ASSERT_EQ(debugLines.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // text after the bracket is not compared, only printed if the check fails.
    EXPECT_EQ(
        debugLines[1].rfind("!!! GraphicsManager::LoadTexture - \"" + notAnImage + "\" is not an image (", 0),
        0u)
        << debugLines[1];

    // No name is no file: nothing to report.
    EXPECT_FALSE(graphics->LoadTexture("", kNoKey).IsValid());
    // LoadTexture takes both narrow and wide names, so a bare nullptr would be ambiguous; the cast
    // picks the narrow one.
    EXPECT_FALSE(graphics->LoadTexture(static_cast<const char*>(nullptr), kNoKey).IsValid());
    EXPECT_EQ(debugLines.size(), 2u);
    // An over-long name fails instead of opening a shortened one.
    EXPECT_FALSE(graphics->LoadTexture(std::string(2000, 'a').c_str(), kNoKey).IsValid());
    // The list is emptied so that the next checks count from zero, whatever the over-long name has
    // reported.
    debugLines.clear();

    // In UTF-8 the byte C3 must be followed by a continuation byte from 80 to BF. The bracket is
    // 28, so the name is malformed.
    EXPECT_FALSE(graphics->LoadTexture("bad\xC3(name.png", kNoKey).IsValid());
    // For an invalid name the message and its line feed reach the sink as two separate entries.
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0],
              "!!! GraphicsManager::LoadTexture - invalid filename \"bad\xC3(name.png\" (0x54) !!!");
    EXPECT_EQ(debugLines[1], "\n");
}

// Pictures decoded on other threads ahead of their loads come out as a direct load makes
// them, in whatever order they are loaded, and a load that fails says what a direct one says.
TEST_F(GraphicsTest, PicturesDecodedAheadLoadAsDirectLoadsDo) {
    const std::vector<uint32_t> colours = {kRed, kGreen, kWhite, 0xFF0000FFu, 0xFF808080u, 0xFFFFFF00u};
    std::vector<std::string> files;
    for (size_t i = 0; i < colours.size(); ++i) {
        // Picture i is a single pixel of colour i and is later drawn at x = i, so a mix-up between
        // pictures shows as a wrong colour in row 0.
        files.push_back(WritePng("ahead" + std::to_string(i) + ".png", 1, 1, {colours[i]}));
    }
    const std::string keyed = WritePng("keyed.png", 2, 1, {kBlack, kWhite});
    const std::string missing = (folder / "missing.png").string();
    const std::string notAnImage = (folder / "text.png").string();
    FILE* file = std::fopen(notAnImage.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);

    // The keys given here match those of the loads further down. The missing and the unreadable
    // file are queued as well and must not disturb the others.
    graphics->DecodeAhead(files, kNoKey);
    graphics->DecodeAhead({keyed}, kBlackKey);
    graphics->DecodeAhead({missing, notAnImage}, kNoKey);
    ASSERT_TRUE(graphics->SetClearColor(KRN::Colors::Black));
    ASSERT_TRUE(graphics->Update());
    // The condition compares before it decrements, so i runs from 5 down to 0 without the unsigned
    // index wrapping inside the loop. Loading backwards asks for the pictures in the opposite
    // order to the hints.
    for (size_t i = colours.size(); i-- > 0;) {
        const TextureHandle texture = graphics->LoadTexture(files[i].c_str(), kNoKey);
        ASSERT_TRUE(texture.IsValid()) << files[i];
        EXPECT_TRUE(graphics->DrawTexture(texture, {static_cast<float>(i), 0}, 0.0f, Vector(),
                                          KRN::Colors::White, kUnscaled));
    }
    // No Update follows, so the frame is not cleared again and the row of pixels drawn above
    // survives.
    ASSERT_TRUE(graphics->SetClearColor(KRN::Colors::Red));
    const TextureHandle keyedTexture = graphics->LoadTexture(keyed.c_str(), kBlackKey);
    EXPECT_TRUE(graphics->DrawTexture(keyedTexture, {0, 5}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    const std::vector<uint32_t> pixels = Pixels();
    for (size_t i = 0; i < colours.size(); ++i) {
        EXPECT_EQ(At(pixels, static_cast<int>(i), 0), colours[i]) << files[i];
    }
    EXPECT_EQ(At(pixels, 0, 5), kBlack) << "the keyed pixel is transparent over the black frame";
    EXPECT_EQ(At(pixels, 1, 5), kWhite);

    EXPECT_FALSE(graphics->LoadTexture(missing.c_str(), kNoKey).IsValid());
    EXPECT_FALSE(graphics->LoadTexture(notAnImage.c_str(), kNoKey).IsValid());
    // The hints themselves report nothing: both lines come from the two loads, one each and in the
    // order of the loads.
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::LoadTexture - cannot read \"" + missing + "\" !!!\n");
    EXPECT_EQ(
        debugLines[1].rfind("!!! GraphicsManager::LoadTexture - \"" + notAnImage + "\" is not an image (", 0),
        0u)
        << debugLines[1];
    // Six coloured pictures and the keyed one make 7; failed loads leave no image behind.
    EXPECT_EQ(graphics->LoadedImageCount(), colours.size() + 1);
}

// A hint given before the renderer starts is taken once it runs; pictures asked for and never
// loaded go with the manager (the leak checker watches this one).
TEST_F(GraphicsTest, PicturesDecodedAheadMayBeAskedForEarlyAndNeverLoaded) {
    const std::string early = WritePng("early.png", 1, 1, {kGreen});
    const std::string never = WritePng("never.png", 64, 64, std::vector<uint32_t>(64 * 64, kRed));
    // SetUp's manager is already running, so it is replaced by a fresh one to have a time before
    // Initialize. The window stays and serves the new manager.
    graphics.reset();
    graphics = std::make_unique<KRN::KRN_IMPLEMENTATION::GraphicsManager>();
    graphics->DecodeAhead({early, never}, kNoKey);
    ASSERT_TRUE(graphics->Initialize(false));
    const TextureHandle texture = graphics->LoadTexture(early.c_str(), kNoKey);
    ASSERT_TRUE(texture.IsValid());
    EXPECT_TRUE(graphics->DrawTexture(texture, {2, 2}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    EXPECT_EQ(At(Pixels(), 2, 2), kGreen);
    // Only loaded pictures count. The second one, merely asked for ahead, is not among them.
    EXPECT_EQ(graphics->LoadedImageCount(), 1u);
    // Terminate runs while a picture asked for ahead has not been loaded, and it still has to
    // succeed.
    EXPECT_TRUE(graphics->Terminate());
    // Terminated, it takes no more hints.
    graphics->DecodeAhead({never}, kNoKey);
}

TEST_F(GraphicsTest, WideNamesFindTheSameTexture) {
    const std::string path = WritePng("wide.png", 1, 1, {kGreen});
    // Each char is widened by itself, which gives the right name only as long as the path is plain
    // ASCII.
    const std::wstring wide(path.begin(), path.end());
    const TextureHandle narrow = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_EQ(graphics->LoadTexture(wide.c_str(), kNoKey), narrow);
    // The wide load found the narrow one's texture and added a reference to it instead of making a
    // second one.
    EXPECT_EQ(graphics->ReferenceCount(narrow), 2);
}

TEST_F(GraphicsTest, SpritesScaleTintAndTurnAboutTheirPivot) {
    const std::string path = WritePng("pair.png", 2, 1, {kRed, kGreen});
    const TextureHandle pair = graphics->LoadTexture(path.c_str(), kNoKey);
    // Scaled by 4 at (2, 2): red fills 2…5, green 6…9.
    ASSERT_TRUE(graphics->DrawTexture(pair, {2, 2}, 0.0f, Vector(), KRN::Colors::White, Size(4, 4)));
    // Half-grey tint halves every channel.
    ASSERT_TRUE(graphics->DrawTexture(pair, {2, 10}, 0.0f, Vector(), Color(128, 128, 128), Size(4, 4)));
    // A quarter turn clockwise about the top-left corner, scaled by 4 at (30, 12): red lands
    // on x 26…29, y 12…15 and green below it on y 16…19.
    ASSERT_TRUE(graphics->DrawTexture(pair, {30, 12}, std::numbers::pi_v<float> / 2, Vector(0, 0),
                                      KRN::Colors::White, Size(4, 4)));
    const std::vector<uint32_t> pixels = Pixels();
    // The checks take opposite corners of each colour's 4 by 4 block, then the pixels just past
    // the right and the bottom edge.
    EXPECT_EQ(At(pixels, 2, 2), kRed);
    EXPECT_EQ(At(pixels, 5, 5), kRed);
    EXPECT_EQ(At(pixels, 6, 2), kGreen);
    EXPECT_EQ(At(pixels, 9, 5), kGreen);
    EXPECT_EQ(At(pixels, 10, 2), kBlack);
    EXPECT_EQ(At(pixels, 2, 6), kBlack);
    // A tint of 128 scales a full channel to 255 * 128 / 255 = 128, which is 80 in hex. Channels
    // that were zero stay zero.
    EXPECT_EQ(At(pixels, 3, 11), 0xFF800000u);
    EXPECT_EQ(At(pixels, 7, 11), 0xFF008000u);
    EXPECT_EQ(At(pixels, 27, 13), kRed);
    EXPECT_EQ(At(pixels, 27, 18), kGreen);
    // Without the turn the image would reach from x = 30 to 37, so a lit pixel here would mean the
    // angle was ignored.
    EXPECT_EQ(At(pixels, 32, 13), kBlack);
}

// The pivot is given in texels and must grow with the scale. Left unscaled it would be only (2,
// 0.5) pixels from the corner, and the turned image would land elsewhere.
TEST_F(GraphicsTest, PivotScalesWithTheImage) {
    const std::string path = WritePng("pair.png", 2, 1, {kRed, kGreen});
    const TextureHandle pair = graphics->LoadTexture(path.c_str(), kNoKey);
    // A half turn about the texture's right edge (pivot (2, 0.5) texels = (8, 2) pixels at
    // scale 4) mirrors the image to the right of the position: green 10…13, red 14…17.
    ASSERT_TRUE(graphics->DrawTexture(pair, {2, 4}, std::numbers::pi_v<float>, Vector(2, 0.5f),
                                      KRN::Colors::White, Size(4, 4)));
    // Unturned, the image covers x 2 to 9 and y 4 to 7, with the pivot at (10, 6). The half turn
    // maps that span to x 10 to 17 and leaves the rows as they are.
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 11, 5), kGreen);
    EXPECT_EQ(At(pixels, 16, 5), kRed);
    // (5, 5) is inside the area of the unturned image, which must now be empty.
    EXPECT_EQ(At(pixels, 5, 5), kBlack);
}

TEST_F(GraphicsTest, SectionsDrawTheirPartAtThePosition) {
    // Two red texels and then two green ones, so the colour drawn tells which part of the strip
    // was taken.
    const std::string path = WritePng("strip.png", 4, 1, {kRed, kRed, kGreen, kGreen});
    const TextureHandle strip = graphics->LoadTexture(path.c_str(), kNoKey);
    // Edges are cut to whole texels: 2.7 → 2.
    ASSERT_TRUE(graphics->DrawTextureSection(strip, {5, 5}, KRN::Rectangle(2.7f, 0, 4, 1), 0.0f, Vector(),
                                             KRN::Colors::White, Size(1, 1)));
    // The section drawn at (5, 5) now lands at (15, 15), which shows that sections follow the
    // current transform too.
    graphics->SetTransform(KRN::Transform::Translation(10, 10));
    ASSERT_TRUE(graphics->DrawTextureSection(strip, {5, 5}, KRN::Rectangle(0, 0, 2, 1), 0.0f, Vector(),
                                             KRN::Colors::White, Size(1, 1)));
    const std::vector<uint32_t> pixels = Pixels();
    // The section begins at texel 2, yet its first pixel is at the position itself and not two
    // pixels further right.
    EXPECT_EQ(At(pixels, 5, 5), kGreen);
    EXPECT_EQ(At(pixels, 6, 5), kGreen);
    // The section is two texels wide, so the third pixel must be free.
    EXPECT_EQ(At(pixels, 7, 5), kBlack);
    EXPECT_EQ(At(pixels, 15, 15), kRed);
    EXPECT_EQ(At(pixels, 16, 15), kRed);
    EXPECT_EQ(At(pixels, 17, 15), kBlack);
}

TEST_F(GraphicsTest, StringsDrawInTheirColourAndRejectBadText) {
    ASSERT_TRUE(graphics->DrawString("88", {2, 2}, KRN::Colors::Red, 0.0f));
    int lit = 0;
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t pixel = At(pixels, x, y);
            if (pixel != kBlack) {
                // Counting the lit pixels keeps the test from passing on an empty picture, where
                // none of the checks inside the loop would run.
                ++lit;
                // Only the red channel shows; text starts at the position and is 23 pixels tall.
                EXPECT_EQ(pixel & 0x0000FFFFu, 0u);
                EXPECT_GE(x, 2);
                EXPECT_GE(y, 2);
                EXPECT_LT(y, 2 + 23);
            }
        }
    }
    EXPECT_GT(lit, 20);
    // The wide string holds a character beyond ASCII, which has to be accepted without a report.
    EXPECT_TRUE(graphics->DrawString(L"wide \u00e9", {2, 2}, KRN::Colors::White, 0.0f));
    // An empty string is refused quietly, whereas the malformed one below is reported.
    EXPECT_FALSE(graphics->DrawString("", {0, 0}, KRN::Colors::White, 0.0f));
    EXPECT_TRUE(debugLines.empty());
    // The byte FF occurs nowhere in valid UTF-8, so this text is malformed whatever comes before
    // it.
    EXPECT_FALSE(graphics->DrawString("bad\xFF", {0, 0}, KRN::Colors::White, 0.0f));
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::DrawString - invalid string (\"bad\xFF\") !!!");
    EXPECT_EQ(debugLines[1], "\n");
}

TEST_F(GraphicsTest, WindowedResizeSizesTheWindowAndKeepsNoMargins) {
    ASSERT_TRUE(graphics->Resize(Size(32, 24), true));
    EXPECT_EQ(graphics->GetActualSize().width, 32.0f);
    EXPECT_EQ(graphics->GetBaseTransform(), KRN::Transform::Identity());
    int width = 0;
    int height = 0;
    // Asks SDL for the real window, so the test does not rely on the manager's own idea of its
    // size.
    SDL_GetWindowSize(KRN::Platform::GetGameWindow(), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    // Asking again for the size in use changes nothing (the window is not centred again).
    SDL_SetWindowPosition(KRN::Platform::GetGameWindow(), 5, 7);
    ASSERT_TRUE(graphics->Resize(Size(32, 24), true));
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(KRN::Platform::GetGameWindow(), &x, &y);
    // The position set by hand has survived. A resize that centred the window again would have
    // moved it.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EXPECT_FALSE(graphics->Resize(Size(0, 24), true));
    // A height of 0.4 comes to no whole pixel, so it is refused just like a width of zero.
    EXPECT_FALSE(graphics->Resize(Size(32, 0.4f), true));
}

// The window's pixels after ComposeFrame, with their size.
struct WindowPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    // Indexes by this picture's own width. The fixture's At() assumes kWidth and would read the
    // wrong pixels from a window of another size.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] | 0xFF000000u; }
};

// The parameter says whether the manager may draw into a picture texture. Both settings have to
// give the same window, so each test runs with either one.
class PictureScalingTest : public GraphicsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The manager exists only after the base SetUp, so the setting has to follow it.
        GraphicsTest::SetUp();
        graphics->SetPictureTexturesAllowed(GetParam());
    }
    WindowPixels Composed() {
        WindowPixels window;
        // ComposeFrame comes first, so what is read back is the finished window with its bars, at
        // window size. Pixels() would not do here, as it insists on 40 by 30.
        EXPECT_TRUE(graphics->ComposeFrame());
        EXPECT_TRUE(graphics->ReadPixels(window.pixels, window.width, window.height));
        return window;
    }
};

// The expected values are worked out from the desktop's size, so the test holds on any desktop
// that is wider than high.
TEST_P(PictureScalingTest, FullScreenScalesThePictureToFitBetweenBlackBars) {
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // A square picture on a wide desktop: as high as the desktop, bars left and right.
    ASSERT_GT(desktop.w, desktop.h);
    ASSERT_TRUE(graphics->Resize(Size(40, 40), false));
    // Lets SDL handle the events that the change of window has queued before the results are
    // examined.
    SDL_PumpEvents();
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::Resize - Fullscreen resolution 40x40 is enlarged to " +
                                 std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + " !!!\n");
    const int side = desktop.h;
    // On a 1024 by 768 desktop, for example, side is 768, left is (1024 - 768) / 2 = 128 and scale
    // is 768 / 40 = 19.2.
    const int left = (desktop.w - side) / 2;
    const float scale = static_cast<float>(side) / 40.0f;
    EXPECT_EQ(graphics->GetPictureLayout(), (KRN::PictureLayout{left, 0, side, side, scale, scale}));
    EXPECT_EQ(KRN::Platform::GetPictureMapping(),
              (KRN::Platform::PictureMapping{static_cast<float>(left), 0.0f, scale, scale}));

    // The next frame is drawn at picture size and scaled as a whole.
    ASSERT_TRUE(graphics->Update());
    // The texture is used exactly when it is allowed; otherwise each draw is scaled on its own,
    // straight into the window.
    EXPECT_EQ(graphics->IsDrawingToPictureTexture(), GetParam());
    ASSERT_TRUE(graphics->DrawRectangle(KRN::Rectangle(0, 0, 10, 10), KRN::Colors::White, Color(), 0, 0.0f));
    // One picture pixel wide, spilling out of the picture's right edge.
    ASSERT_TRUE(
        graphics->DrawRectangle(KRN::Rectangle(39, 20, 60, 21), KRN::Colors::White, Color(), 0, 0.0f));
    const WindowPixels window = Composed();
    ASSERT_EQ(window.width, desktop.w);
    ASSERT_EQ(window.height, desktop.h);
    // With a scale of 19.2 this is 192. The checks read the last pixel inside and one a step
    // beyond the edge, skipping the edge pixel itself, where a fractional scale may round either
    // way.
    const int tenPixels = static_cast<int>(10 * scale);
    EXPECT_EQ(window.At(left, 0), kWhite);
    EXPECT_EQ(window.At(left + tenPixels - 1, tenPixels - 1), kWhite);
    EXPECT_EQ(window.At(left + tenPixels + 1, 5), kBlack);
    EXPECT_EQ(window.At(left - 1, 5), kBlack) << "the left bar";
    // Aims at the middle of picture row 20. With a scale of 19.2 that is 393, well inside the 384
    // to 403 the row covers.
    const int row = static_cast<int>(20.5f * scale);
    EXPECT_EQ(window.At(left + side - 1, row), kWhite);
    // The rectangle runs on to x = 60 while the picture ends at 40, so without the bar or a clip
    // at the edge this pixel would be white.
    EXPECT_EQ(window.At(left + side, row), kBlack) << "the right bar covers what spills out";
    EXPECT_EQ(window.At(desktop.w - 1, row), kBlack);
    // Nearest sampling: every pixel is white or black, none in between.
    for (int x = 0; x < window.width; ++x) {
        const uint32_t pixel = window.At(x, row);
        ASSERT_TRUE(pixel == kWhite || pixel == kBlack) << x;
    }

    // Back to a window of the picture's size: drawn unscaled, straight into the window.
    ASSERT_TRUE(graphics->Resize(Size(kWidth, kHeight), true));
    // The frame begun here is the first at the new size, so the way of drawing is checked after
    // it.
    ASSERT_TRUE(graphics->Update());
    EXPECT_FALSE(graphics->IsDrawingToPictureTexture());
    EXPECT_EQ(graphics->GetPictureLayout(), (KRN::PictureLayout{0, 0, kWidth, kHeight, 1.0f, 1.0f}));
    EXPECT_EQ(KRN::Platform::GetPictureMapping(), KRN::Platform::PictureMapping{});
    // The picture fills the window, so there are no bars to draw and the call returns false.
    EXPECT_FALSE(graphics->DrawLetterbox());
}

TEST_P(PictureScalingTest, AResizedWindowScalesThePictureTheSameWay) {
    // The player drags the window to twice its size, then to a wider one.
    SDL_SetWindowSize(KRN::Platform::GetGameWindow(), 2 * kWidth, 2 * kHeight);
    // Update notices that the window has changed size and works out the layout anew, without any
    // call to Resize.
    ASSERT_TRUE(graphics->Update());
    // The picture keeps the size the program asked for; only its scale in the window changes.
    EXPECT_EQ(graphics->GetRequestedSize().width, static_cast<float>(kWidth));
    EXPECT_EQ(graphics->GetPictureLayout(), (KRN::PictureLayout{0, 0, 2 * kWidth, 2 * kHeight, 2.0f, 2.0f}));
    ASSERT_TRUE(graphics->DrawRectangle(KRN::Rectangle(0, 0, 10, 10), KRN::Colors::White, Color(), 0, 0.0f));
    WindowPixels window = Composed();
    ASSERT_EQ(window.width, 2 * kWidth);
    // At scale 2 the 10 by 10 square covers 0 to 19 each way, so 19 is the last white pixel and 20
    // the first black one.
    EXPECT_EQ(window.At(19, 19), kWhite);
    EXPECT_EQ(window.At(20, 19), kBlack);
    EXPECT_EQ(window.At(19, 20), kBlack);

    SDL_SetWindowSize(KRN::Platform::GetGameWindow(), 4 * kWidth, 2 * kHeight);
    ASSERT_TRUE(graphics->Update());
    // The window is 160 by 60. The width would allow a scale of 4 but the height only 2, and the
    // smaller one counts, so the picture is 80 wide with bars of 40 on either side.
    const int left = (4 * kWidth - 2 * kWidth) / 2;
    EXPECT_EQ(graphics->GetPictureLayout(),
              (KRN::PictureLayout{left, 0, 2 * kWidth, 2 * kHeight, 2.0f, 2.0f}));
    EXPECT_EQ(KRN::Platform::GetPictureMapping(),
              (KRN::Platform::PictureMapping{static_cast<float>(left), 0.0f, 2.0f, 2.0f}));
    ASSERT_TRUE(graphics->DrawRectangle(KRN::Rectangle(0, 0, 10, 10), KRN::Colors::White, Color(), 0, 0.0f));
    window = Composed();
    // The last column of the left bar and the first of the picture lie side by side, so an offset
    // wrong by one pixel is caught.
    EXPECT_EQ(window.At(left - 1, 0), kBlack);
    EXPECT_EQ(window.At(left, 0), kWhite);
    EXPECT_EQ(window.At(left + 19, 19), kWhite);
    EXPECT_FALSE(graphics->IsCursorClipped()) << "a window never holds the pointer";
}

// Bool() supplies false and true, so each test of the fixture runs once per way of scaling.
INSTANTIATE_TEST_SUITE_P(Renderers, PictureScalingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs after the way of drawing, so a failure tells at
                             // once which one broke.
                             return std::string(info.param ? "picture_texture" : "scaled_draws");
                         });

}  // namespace
