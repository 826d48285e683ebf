#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/GraphicsManager.h"

namespace TestSupport {

// A graphics manager that draws nothing and records every call, for tests of code above the
// framework. Textures "load" by name without touching the disk (unless a name is marked
// missing), are shared and counted like the real manager's, and have a size set per name
// (64 × 64 unless told otherwise).
class RecordingGraphicsManager : public KRN::GraphicsManager {
public:
    enum class Kind { Texture, TextureSection, Line, Rectangle, String };

    struct DrawCall {
        Kind kind;
        KRN::TextureHandle texture;
        KRN::Point position;
        KRN::Rectangle section;  // texture section, or the rectangle drawn
        float rotation = 0.0f;
        KRN::Vector rotationOffset;
        KRN::Color color;   // tint, line or fill colour
        KRN::Color border;  // rectangles only
        KRN::Size scale;
        KRN::Point to;             // lines only
        unsigned thickness = 0;    // lines and rectangle borders
        std::string text;          // strings only
        std::string fileName;      // the texture's name
        KRN::Transform transform;  // the current transform when drawn
    };

    bool Initialize(bool vsync) override {
        verticalSync = vsync;
        return running = true;
    }
    int GetRefreshRate() const override { return refreshRate; }
    bool Update() override {
        ++frames;
        return running;
    }
    bool Terminate() override {
        running = false;
        return true;
    }
    bool SetClearColor(KRN::Color) override { return running; }
    bool Resize(KRN::Size size, bool windowed) override {
        resizes.push_back({size, windowed});
        return resizeResult;
    }
    bool DrawString(const char* text, KRN::Point position, KRN::Color color, float rotation) override;
    bool DrawString(const wchar_t* text, KRN::Point position, KRN::Color color, float rotation) override;
    bool DrawLine(KRN::Point from, KRN::Point to, KRN::Color color, unsigned thickness) override;
    bool DrawRectangle(KRN::Rectangle rectangle, KRN::Color fill, KRN::Color border, unsigned thickness,
                       float rotation) override;
    KRN::TextureHandle LoadTexture(const char* fileName, KRN::Color colorKey) override;
    KRN::TextureHandle LoadTexture(const wchar_t* fileName, KRN::Color colorKey) override;
    bool DrawTexture(KRN::TextureHandle texture, KRN::Point position, float rotation, KRN::Vector offset,
                     KRN::Color tint, KRN::Size scale) override;
    bool DrawTextureSection(KRN::TextureHandle texture, KRN::Point position, KRN::Rectangle section,
                            float rotation, KRN::Vector offset, KRN::Color tint, KRN::Size scale) override;
    bool UnloadTexture(KRN::TextureHandle& texture) override;
    void SetTransform(const KRN::Transform& transform) override { current = transform; }
    void ResetTransform() override { current = KRN::Transform::Identity(); }
    KRN::Transform GetTransform() const override { return current; }
    KRN::Size GetTextureSize(KRN::TextureHandle texture) const override;

    // Test controls.
    void SetTextureSize(const std::string& fileName, KRN::Size size) { sizes[fileName] = size; }
    void MarkMissing(const std::string& fileName) { missing[fileName] = true; }
    int ReferenceCount(const std::string& fileName) const;
    // The name a live texture was loaded by; empty for any other handle.
    std::string FileOf(KRN::TextureHandle texture) const;
    int LiveTextureCount() const;
    std::vector<DrawCall> CallsOf(Kind kind) const;
    std::vector<DrawCall> CallsWithTexture(const std::string& fileName) const;
    void ClearCalls() { calls.clear(); }

    std::vector<DrawCall> calls;
    // Every texture asked for, in order.
    std::vector<std::string> loads;
    std::vector<std::pair<KRN::Size, bool>> resizes;
    bool resizeResult = true;
    bool running = true;
    int frames = 0;
    bool verticalSync = false;  // as Initialize was asked
    int refreshRate = 0;        // what GetRefreshRate answers

private:
    struct TextureRecord {
        std::string fileName;
        int referenceCount = 0;
        uint32_t generation = 0;
    };
    const TextureRecord* Find(KRN::TextureHandle texture) const;

    std::vector<TextureRecord> textures;
    std::map<std::string, KRN::Size> sizes;
    std::map<std::string, bool> missing;
    KRN::Transform current;
};

}  // namespace TestSupport
