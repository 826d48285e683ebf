#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace KRN::KRN_IMPLEMENTATION {

// The face DrawString writes in, found through fontconfig, and the strings drawn in it: each
// is rendered once into a white texture (tinted when drawn) and kept while it goes on being
// drawn, so a HUD redrawn every frame costs one render per string.
class TextCache {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache() { Close(); }

    // Starts SDL_ttf when nobody has and opens the face for textures of that renderer. False,
    // with nothing left open, when there is no face.
    [[nodiscard]] bool Open(SDL_Renderer* renderer);
    // Destroys every texture, closes the face and stops SDL_ttf if Open started it.
    void Close();
    // The string's texture, rendered on its first use; null when it cannot be rendered. It
    // stays valid until the string has gone undrawn for a while (EndFrame) or Close.
    const Text* Get(const std::string& utf8);
    // Counts a frame; every so many frames, drops the strings not drawn for that long.
    void EndFrame();
    // How many strings are kept now.
    size_t Count() const { return texts.size(); }

private:
    struct CachedText {
        Text text;
        uint64_t lastUsedFrame = 0;
    };

    void Drop(bool all);

    SDL_Renderer* renderer = nullptr;
    _TTF_Font* font = nullptr;
    bool ttfStarted = false;
    std::map<std::string, CachedText> texts;
    uint64_t frame = 0;
};

}  // namespace KRN::KRN_IMPLEMENTATION
