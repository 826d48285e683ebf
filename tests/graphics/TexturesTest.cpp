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

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
const Color kNoKey(0, 0, 0, 0);
const Color kBlackKey(255, 0, 0, 0);
const Size kUnscaled(1, 1);

TEST_F(GraphicsTest, SameNameSharesOneCountedTexture) {
    const std::string path = WritePng("red.png", 2, 2, {kRed, kRed, kRed, kRed});
    TextureHandle first = graphics->LoadTexture(path.c_str(), kNoKey);
    TextureHandle second = graphics->LoadTexture(path.c_str(), kNoKey);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    EXPECT_EQ(graphics->ReferenceCount(first), 2);
    EXPECT_EQ(graphics->GetTextureSize(first).width, 2.0f);

    const TextureHandle kept = first;
    ASSERT_TRUE(graphics->UnloadTexture(first));
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(graphics->DrawTexture(kept, {1, 1}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    ASSERT_TRUE(graphics->UnloadTexture(second));

    // The stale handle now draws nothing, measures nothing and unloads as false.
    TextureHandle stale = kept;
    EXPECT_FALSE(graphics->DrawTexture(stale, {10, 10}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    EXPECT_EQ(graphics->GetTextureSize(stale).width, 0.0f);
    EXPECT_FALSE(graphics->UnloadTexture(stale));
    EXPECT_EQ(stale, kept);
    // Loading again gives a new generation of the slot, so the stale copy stays dead.
    const TextureHandle again = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_NE(again, kept);
    EXPECT_FALSE(graphics->DrawTexture(stale, {10, 10}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));

    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 1, 1), kRed);
    EXPECT_EQ(At(pixels, 10, 10), kBlack);
}

TEST_F(GraphicsTest, ColourKeyIsAppliedAtLoadAndTheFirstKeyStays) {
    // Black and white; the black pixel becomes transparent under a black key.
    const std::string path = WritePng("keyed.png", 2, 1, {kBlack, kWhite});
    ASSERT_TRUE(graphics->SetClearColor(KRN::Colors::Red));
    ASSERT_TRUE(graphics->Update());
    TextureHandle keyed = graphics->LoadTexture(path.c_str(), kBlackKey);
    TextureHandle again = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_EQ(keyed, again);
    ASSERT_TRUE(graphics->DrawTexture(again, {4, 4}, 0.0f, Vector(), KRN::Colors::White, kUnscaled));
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 4, 4), kRed);
    EXPECT_EQ(At(pixels, 5, 4), kWhite);
}

TEST_F(GraphicsTest, NamesMapBackslashesButStayTheirOwnKeys) {
    std::filesystem::create_directories(folder / "sub");
    const std::string forward = WritePng("sub/green.png", 1, 1, {kGreen});
    std::string backward = forward;
    backward.replace(backward.rfind('/'), 1, "\\");
    const TextureHandle a = graphics->LoadTexture(forward.c_str(), kNoKey);
    const TextureHandle b = graphics->LoadTexture(backward.c_str(), kNoKey);
    ASSERT_TRUE(a.IsValid());
    ASSERT_TRUE(b.IsValid());
    EXPECT_NE(a, b);
    EXPECT_EQ(graphics->ReferenceCount(a), 1);
}

TEST_F(GraphicsTest, FailedLoadsGiveTheInvalidHandle) {
    EXPECT_FALSE(graphics->LoadTexture((folder / "missing.png").c_str(), kNoKey).IsValid());
    EXPECT_FALSE(graphics->LoadTexture("", kNoKey).IsValid());
    EXPECT_FALSE(graphics->LoadTexture(static_cast<const char*>(nullptr), kNoKey).IsValid());
    const std::string notAnImage = (folder / "text.png").string();
    FILE* file = std::fopen(notAnImage.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_FALSE(graphics->LoadTexture(notAnImage.c_str(), kNoKey).IsValid());
    EXPECT_TRUE(debugLines.empty());
    // An over-long name fails instead of opening a shortened one.
    EXPECT_FALSE(graphics->LoadTexture(std::string(2000, 'a').c_str(), kNoKey).IsValid());

    EXPECT_FALSE(graphics->LoadTexture("bad\xC3(name.png", kNoKey).IsValid());
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0],
              "!!! GraphicsManager::LoadTexture - invalid filename \"bad\xC3(name.png\" (0x54) !!!");
    EXPECT_EQ(debugLines[1], "\n");
}

TEST_F(GraphicsTest, WideNamesFindTheSameTexture) {
    const std::string path = WritePng("wide.png", 1, 1, {kGreen});
    const std::wstring wide(path.begin(), path.end());
    const TextureHandle narrow = graphics->LoadTexture(path.c_str(), kNoKey);
    EXPECT_EQ(graphics->LoadTexture(wide.c_str(), kNoKey), narrow);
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
    EXPECT_EQ(At(pixels, 2, 2), kRed);
    EXPECT_EQ(At(pixels, 5, 5), kRed);
    EXPECT_EQ(At(pixels, 6, 2), kGreen);
    EXPECT_EQ(At(pixels, 9, 5), kGreen);
    EXPECT_EQ(At(pixels, 10, 2), kBlack);
    EXPECT_EQ(At(pixels, 2, 6), kBlack);
    EXPECT_EQ(At(pixels, 3, 11), 0xFF800000u);
    EXPECT_EQ(At(pixels, 7, 11), 0xFF008000u);
    EXPECT_EQ(At(pixels, 27, 13), kRed);
    EXPECT_EQ(At(pixels, 27, 18), kGreen);
    EXPECT_EQ(At(pixels, 32, 13), kBlack);
}

TEST_F(GraphicsTest, PivotScalesWithTheImage) {
    const std::string path = WritePng("pair.png", 2, 1, {kRed, kGreen});
    const TextureHandle pair = graphics->LoadTexture(path.c_str(), kNoKey);
    // A half turn about the texture's right edge (pivot (2, 0.5) texels = (8, 2) pixels at
    // scale 4) mirrors the image to the right of the position: green 10…13, red 14…17.
    ASSERT_TRUE(graphics->DrawTexture(pair, {2, 4}, std::numbers::pi_v<float>, Vector(2, 0.5f),
                                      KRN::Colors::White, Size(4, 4)));
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 11, 5), kGreen);
    EXPECT_EQ(At(pixels, 16, 5), kRed);
    EXPECT_EQ(At(pixels, 5, 5), kBlack);
}

TEST_F(GraphicsTest, SectionsDrawTheirPartAtThePosition) {
    const std::string path = WritePng("strip.png", 4, 1, {kRed, kRed, kGreen, kGreen});
    const TextureHandle strip = graphics->LoadTexture(path.c_str(), kNoKey);
    // Edges are cut to whole texels: 2.7 → 2.
    ASSERT_TRUE(graphics->DrawTextureSection(strip, {5, 5}, KRN::Rectangle(2.7f, 0, 4, 1), 0.0f, Vector(),
                                             KRN::Colors::White, Size(1, 1)));
    graphics->SetTransform(KRN::Transform::Translation(10, 10));
    ASSERT_TRUE(graphics->DrawTextureSection(strip, {5, 5}, KRN::Rectangle(0, 0, 2, 1), 0.0f, Vector(),
                                             KRN::Colors::White, Size(1, 1)));
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 5, 5), kGreen);
    EXPECT_EQ(At(pixels, 6, 5), kGreen);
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
    EXPECT_TRUE(graphics->DrawString(L"wide \u00e9", {2, 2}, KRN::Colors::White, 0.0f));
    EXPECT_FALSE(graphics->DrawString("", {0, 0}, KRN::Colors::White, 0.0f));
    EXPECT_TRUE(debugLines.empty());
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
    SDL_GetWindowSize(KRN::Platform::GetGameWindow(), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    // Asking again for the size in use changes nothing (the window is not centred again).
    SDL_SetWindowPosition(KRN::Platform::GetGameWindow(), 5, 7);
    ASSERT_TRUE(graphics->Resize(Size(32, 24), true));
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(KRN::Platform::GetGameWindow(), &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EXPECT_FALSE(graphics->Resize(Size(0, 24), true));
    EXPECT_FALSE(graphics->Resize(Size(32, 0.4f), true));
}

TEST_F(GraphicsTest, FullScreenCentresThePictureBetweenBlackBars) {
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const int width = desktop.w - 224;
    const int height = desktop.h - 168;
    ASSERT_TRUE(graphics->Resize(Size(static_cast<float>(width), static_cast<float>(height)), false));
    // The window reports its new size through its events.
    SDL_PumpEvents();
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::Resize - Fullscreen resolution " + std::to_string(width) +
                                 "x" + std::to_string(height) + " is enlarged to " +
                                 std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + " !!!\n");
    EXPECT_EQ(graphics->GetBaseTransform(), KRN::Transform::Translation(112, 84));
    int offsetX = 0;
    int offsetY = 0;
    KRN::Platform::GetPictureOffset(offsetX, offsetY);
    EXPECT_EQ(offsetX, 112);
    EXPECT_EQ(offsetY, 84);

    // A picture-wide white rectangle, and one spilling out of the picture that the bars cover.
    ASSERT_TRUE(
        graphics->DrawRectangle(KRN::Rectangle(-50, -50, 10, 10), KRN::Colors::White, Color(), 0, 0.0f));
    ASSERT_TRUE(graphics->DrawLetterbox());
    std::vector<uint32_t> pixels;
    int outputWidth = 0;
    int outputHeight = 0;
    ASSERT_TRUE(graphics->ReadPixels(pixels, outputWidth, outputHeight));
    ASSERT_EQ(outputWidth, desktop.w);
    const auto pixel = [&](int x, int y) {
        return pixels[static_cast<size_t>(y) * outputWidth + x] | 0xFF000000u;
    };
    EXPECT_EQ(pixel(112, 84), kWhite);
    EXPECT_EQ(pixel(121, 93), kWhite);
    EXPECT_EQ(pixel(122, 84), kBlack);
    EXPECT_EQ(pixel(111, 90), kBlack);
    EXPECT_EQ(pixel(115, 83), kBlack);

    // Too large for the desktop: refused, nothing changes.
    debugLines.clear();
    EXPECT_FALSE(graphics->Resize(Size(static_cast<float>(desktop.w + 1), 600), false));
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], "!!! GraphicsManager::Resize - Failed to go fullscreen with resolution " +
                                 std::to_string(desktop.w + 1) + "x600 !!!\n");
    EXPECT_EQ(graphics->GetBaseTransform(), KRN::Transform::Translation(112, 84));

    // Back to a window: no margins, no offset.
    ASSERT_TRUE(graphics->Resize(Size(kWidth, kHeight), true));
    EXPECT_EQ(graphics->GetBaseTransform(), KRN::Transform::Identity());
    KRN::Platform::GetPictureOffset(offsetX, offsetY);
    EXPECT_EQ(offsetX, 0);
    EXPECT_FALSE(graphics->DrawLetterbox());
}

}  // namespace
