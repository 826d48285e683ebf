// The strings DrawString renders: each once while it goes on being drawn, let go when it stops.
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/sdl/TextCache.h"

namespace {

using KRN::KRN_IMPLEMENTATION::TextCache;

// A software renderer drawing into a plain surface serves the cache, so no window is needed.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(cache.Open(renderer));
    }
    void TearDown() override {
        // Destroying an SDL renderer also destroys its textures, so the cache must let go of its
        // own first. The test below closes the cache itself, so this may be a second Close.
        cache.Close();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    // Frames in which only `text` is drawn.
    void DrawFrames(const char* text, int frames) {
        // One Get followed by one EndFrame makes a frame; any other cached string goes undrawn in
        // it.
        for (int i = 0; i < frames; ++i) {
            ASSERT_NE(cache.Get(text), nullptr);
            cache.EndFrame();
        }
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TextCache cache;
};

TEST_F(TextCacheTest, AStringDrawnEveryFrameIsRenderedOnceAndOneLeftUndrawnGoes) {
    const TextCache::Text* first = cache.Get("Health 100");
    ASSERT_NE(first, nullptr);
    // The texture's address is kept for comparison later: the same address after 200 frames shows
    // the string was not rendered anew.
    SDL_Texture* texture = first->texture;
    EXPECT_GT(first->width, 0);
    // The face's line is at most 23 pixels high.
    EXPECT_GT(first->height, 0);
    EXPECT_LE(first->height, 23);
    ASSERT_NE(cache.Get("two\nlines"), nullptr);
    EXPECT_GT(cache.Get("two\nlines")->height, first->height) << "a line feed starts a second line";
    // Three strings were asked for, but "two\nlines" twice, so only two entries exist.
    EXPECT_EQ(cache.Count(), 2u);

    DrawFrames("Health 100", 200);
    EXPECT_EQ(cache.Get("Health 100")->texture, texture) << "rendered again while drawn every frame";
    EXPECT_EQ(cache.Count(), 1u) << "the string not drawn for 200 frames is still kept";

    cache.Close();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Get("Health 100"), nullptr) << "a closed cache has no face to render in";
}

}  // namespace
