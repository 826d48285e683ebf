// The queue that decodes pictures on worker threads ahead of their loads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/sdl/ImageDecodeQueue.h"

namespace {

using KRN::KRN_IMPLEMENTATION::DecodedImage;
using KRN::KRN_IMPLEMENTATION::ImageDecodeQueue;

class ImageDecodeQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("tarnholm-decode-queue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Picture i is i + 1 pixels wide, so every result shows which file it came from.
        for (int i = 0; i < 8; ++i) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, i + 1, 3, 32, SDL_PIXELFORMAT_RGBA32);
            files.push_back((folder / ("picture" + std::to_string(i) + ".png")).string());
            ASSERT_EQ(IMG_SavePNG(surface, files.back().c_str()), 0);
            SDL_FreeSurface(surface);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Takes the picture queued under `key` and checks it is file `index`'s.
    static void ExpectPicture(ImageDecodeQueue& queue, const std::string& key, int index) {
        std::optional<DecodedImage> image = queue.Take(key);
        ASSERT_TRUE(image.has_value()) << key;
        ASSERT_NE(image->pixels, nullptr) << key << ": " << image->error;
        EXPECT_EQ(image->pixels->w, index + 1) << key;
        SDL_FreeSurface(image->pixels);
    }

    std::filesystem::path folder;
    std::vector<std::string> files;
};

// With room for less than one picture the workers stay at most one ahead; pictures no
// worker has reached are decoded by the thread that asks, so no order of takes waits forever.
TEST_F(ImageDecodeQueueTest, EveryOrderOfTakesGetsEachPictureUnderATinyBudget) {
    for (const size_t budget : {size_t(1), size_t(1) << 20}) {
        ImageDecodeQueue queue(2, budget);
        for (size_t i = 0; i < files.size(); ++i) {
            queue.Add("key" + std::to_string(i), files[i]);
        }
        queue.Add("key0", files[7]);  // a key queued already keeps its file
        for (int i = static_cast<int>(files.size()) - 1; i >= 0; i -= 2) {
            ExpectPicture(queue, "key" + std::to_string(i), i);
        }
        for (int i = 0; i < static_cast<int>(files.size()); i += 2) {
            ExpectPicture(queue, "key" + std::to_string(i), i);
        }
        EXPECT_FALSE(queue.Take("key0").has_value()) << "taken once";
        EXPECT_FALSE(queue.Has("key3"));
    }
}

TEST_F(ImageDecodeQueueTest, FilesThatAreNoPicturesSayWhy) {
    ImageDecodeQueue queue(1, 1 << 20);
    const std::string text = (folder / "text.png").string();
    FILE* file = std::fopen(text.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);
    queue.Add("missing", (folder / "missing.png").string());
    queue.Add("text", text);
    std::optional<DecodedImage> missing = queue.Take("missing");
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->readable);
    EXPECT_EQ(missing->pixels, nullptr);
    std::optional<DecodedImage> notAPicture = queue.Take("text");
    ASSERT_TRUE(notAPicture.has_value());
    EXPECT_TRUE(notAPicture->readable);
    EXPECT_EQ(notAPicture->pixels, nullptr);
    EXPECT_FALSE(notAPicture->error.empty());
}

// Cleared or destroyed with pictures queued, decoding and decoded, the queue frees them all
// (the leak checker watches) and takes new ones afterwards.
TEST_F(ImageDecodeQueueTest, ClearingForgetsEveryPictureNotTaken) {
    ImageDecodeQueue queue(3, 1 << 20);
    for (size_t i = 0; i < files.size(); ++i) {
        queue.Add("key" + std::to_string(i), files[i]);
    }
    queue.Clear();
    EXPECT_FALSE(queue.Has("key0"));
    EXPECT_FALSE(queue.Take("key5").has_value());
    queue.Add("again", files[4]);
    ExpectPicture(queue, "again", 4);
    for (size_t i = 0; i < files.size(); ++i) {
        queue.Add("left" + std::to_string(i), files[i]);
    }
}

}  // namespace
