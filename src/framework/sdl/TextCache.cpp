/*
 * Renders text strings into SDL textures and keeps them keyed by their UTF-8 bytes. Open looks up
 * a font file through fontconfig and picks its size; after that Get serves a string from the map
 * or renders and stores it. Each Get stamps the entry with the frame counter that EndFrame
 * advances, and Drop compares the two to discard old entries. The textures belong to the renderer
 * given to Open, so Close has to run while that renderer still exists.
 */
#include "framework/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <optional>

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// The face: a bold sans-serif whose line is 23 pixels high.
constexpr const char* kTextFace = "Arial:bold";
constexpr int kTextLineHeight = 23;
// Rendered strings not drawn for this many frames are dropped.
constexpr uint64_t kTextCacheFrames = 60;

// Fontconfig returns the nearest installed face, so without Arial the file can be that of a
// substitute. Both substitution calls must precede FcFontMatch, which expects a completed pattern.
std::optional<std::string> FindFontFile(const char* pattern) {
    // A configuration of our own, released again, so nothing of fontconfig's stays behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> file;
    if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern))) {
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, query, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
                // The path belongs to the match pattern, so it is copied into the string before
                // the pattern is destroyed.
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(query);
    }
    FcConfigDestroy(config);
    return file;
}

// The largest point size whose line fits the wanted height.
TTF_Font* OpenFontWithLineHeight(const std::string& file, int lineHeight) {
    // Tries 23 points, then 22 and so on down to 5, since a face's line is usually higher than its
    // point size. If even 5 points is too high, the face is opened at the full size anyway.
    for (int points = lineHeight; points > 4; --points) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), points);
        if (font == nullptr) {
            return nullptr;
        }
        if (TTF_FontHeight(font) <= lineHeight) {
            return font;
        }
        TTF_CloseFont(font);
    }
    return TTF_OpenFont(file.c_str(), lineHeight);
}

}  // namespace

bool TextCache::Open(SDL_Renderer* target) {
    Close();
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            return false;
        }
        // Set before the font search, so the Close on the failure path below also undoes TTF_Init.
        ttfStarted = true;
    }
    const std::optional<std::string> faceFile = FindFontFile(kTextFace);
    font = faceFile ? OpenFontWithLineHeight(*faceFile, kTextLineHeight) : nullptr;
    if (font == nullptr) {
        Close();
        return false;
    }
    renderer = target;
    return true;
}

void TextCache::Close() {
    Drop(true);
    if (font != nullptr) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
    renderer = nullptr;
}

const TextCache::Text* TextCache::Get(const std::string& utf8) {
    auto found = texts.find(utf8);
    if (found != texts.end()) {
        found->second.lastUsedFrame = frame;
        return &found->second.text;
    }
    if (font == nullptr) {
        return nullptr;
    }
    // Wrapping width 0 breaks lines only at the text's own line feeds.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        // A failure stores nothing, so the next Get of the same string tries again.
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The entry is made once the texture exists, so the map holds no null textures. Map nodes do
    // not move, so pointers returned earlier survive this insertion.
    CachedText& cached = texts[utf8];
    cached = CachedText{Text{texture, width, height}, frame};
    return &cached.text;
}

void TextCache::EndFrame() {
    ++frame;
    if (frame % kTextCacheFrames == 0) {
        Drop(false);
    }
}

void TextCache::Drop(bool all) {
    for (auto it = texts.begin(); it != texts.end();) {
        // The sweep runs every 60 frames and needs an age above 60. A string last used in frame 59
        // goes at frame 120 (age 61); one last used in frame 60 has age 60 there and stays until
        // frame 180.
        if (all || frame - it->second.lastUsedFrame > kTextCacheFrames) {
            SDL_DestroyTexture(it->second.text.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace KRN::KRN_IMPLEMENTATION
