/*
 * Runs each test against a live GraphicsManager and lets it check what was really drawn. SetUp
 * brings up the debug sink, video, window and manager in that order, and TearDown takes the
 * manager down before the window and video it draws on. Tests draw through the shared manager,
 * fetch the frame with Pixels and look up single pixels with At. Pictures to load are written into
 * a folder made for the test, and debug output gathers in a list to compare. A derived fixture
 * with its own SetUp must call this one first.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/Window.h"
#include "framework/sdl/GraphicsManager.h"

// A real graphics manager on SDL's dummy video driver with the software renderer, drawing
// into a small window whose pixels the tests read back.
class GraphicsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;

    void SetUp() override {
        // The sink captures this, so TearDown has to remove it before the fixture dies. It is set
        // first so that output from the start-up steps is collected too.
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        ASSERT_TRUE(KRN::Platform::StartVideo());
        ASSERT_TRUE(KRN::Platform::CreateMainWindow("graphics test", kWidth, kHeight));
        KRN::Platform::ShowMainWindow();
        graphics = std::make_unique<KRN::KRN_IMPLEMENTATION::GraphicsManager>();
        ASSERT_TRUE(graphics->Initialize(false));
        folder = std::filesystem::temp_directory_path() /
                 ("tarnholm-graphics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name of a parameterized test contains a slash, so the path may be several folders
        // deep and the parents have to be made as well.
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        graphics.reset();
        KRN::Platform::DestroyMainWindow();
        KRN::Platform::StopVideo();
        KRN::Platform::SetDebugSink(nullptr);
        // With an error_code, remove_all reports a failure instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The picture drawn so far, as ARGB.
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, hence EXPECT here.
        EXPECT_TRUE(graphics->ReadPixels(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        // Rows follow one another without gaps: (3, 2) is at index 2 * 40 + 3 = 83. Coordinates
        // are not checked against the window.
        return pixels[static_cast<size_t>(y) * kWidth + x] | 0xFF000000u;
    }

    // Writes an RGBA PNG of the given pixels (0xAARRGGBB, row by row) into the test folder.
    std::string WritePng(const std::string& name, int width, int height, const std::vector<uint32_t>& argb) {
        // ARGB8888 has the same layout as the 0xAARRGGBB input, so whole values can be copied
        // without reordering channels.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y) {
            // The pitch counts bytes and may exceed width * 4, so each row is found through a byte
            // pointer.
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                row[x] = argb[static_cast<size_t>(y) * width + x];
            }
        }
        const std::string path = (folder / name).string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    std::unique_ptr<KRN::KRN_IMPLEMENTATION::GraphicsManager> graphics;
    std::vector<std::string> debugLines;
    std::filesystem::path folder;
};
