/*
 * Lets code written against the graphics interface run with no device behind it: drawing, resizing
 * and transform calls ignore their arguments, and those that return a bool report success. Loading
 * and unloading only make and reset handles, with no table of textures behind them. Install comes
 * first, as it makes this object the instance that other code then draws through.
 */
#pragma once

#include "framework/GraphicsManager.h"

// A graphics manager that draws nothing and hands out one valid handle for every texture, so
// fuzz targets can run loaders and drawing code without a window.
class NullGraphicsManager : public KRN::GraphicsManager {
public:
    bool Initialize(bool) override { return true; }
    bool Update() override { return true; }
    bool Terminate() override { return true; }
    bool SetClearColor(KRN::Color) override { return true; }
    bool Resize(KRN::Size, bool) override { return true; }
    bool DrawString(const char*, KRN::Point, KRN::Color, float) override { return true; }
    bool DrawString(const wchar_t*, KRN::Point, KRN::Color, float) override { return true; }
    bool DrawLine(KRN::Point, KRN::Point, KRN::Color, unsigned) override { return true; }
    bool DrawRectangle(KRN::Rectangle, KRN::Color, KRN::Color, unsigned, float) override { return true; }
    KRN::TextureHandle LoadTexture(const char* name, KRN::Color) override {
        // A null or empty name gets a default handle; "a.png" and "b.png" both get Make(1, 1).
        return name != nullptr && name[0] != '\0' ? KRN::TextureHandle::Make(1, 1) : KRN::TextureHandle();
    }
    KRN::TextureHandle LoadTexture(const wchar_t*, KRN::Color) override {
        return KRN::TextureHandle::Make(1, 1);
    }
    bool DrawTexture(KRN::TextureHandle, KRN::Point, float, KRN::Vector, KRN::Color, KRN::Size) override {
        return true;
    }
    bool DrawTextureSection(KRN::TextureHandle, KRN::Point, KRN::Rectangle, float, KRN::Vector, KRN::Color,
                            KRN::Size) override {
        return true;
    }
    bool UnloadTexture(KRN::TextureHandle& texture) override {
        // Resets only the caller's handle; other copies keep their value.
        texture = KRN::TextureHandle();
        return true;
    }
    void SetTransform(const KRN::Transform&) override {}
    void ResetTransform() override {}
    KRN::Transform GetTransform() const override { return {}; }
    // The size is nonzero even for a default handle, so dividing by it is defined.
    KRN::Size GetTextureSize(KRN::TextureHandle) const override { return {64.0f, 64.0f}; }

    // Installs one for the whole run, on first use.
    static void Install() {
        // Lasts for the process, so later calls allocate nothing.
        static bool installed = false;
        if (!installed) {
            KRN::GraphicsManager::SetInstance(new NullGraphicsManager());
            installed = true;
        }
    }
};
