/*
 * Stands in for the graphics manager by answering each call at once: the bool operations report
 * success whatever they are given, and the getters and loaders return default values. It holds no
 * state, so calls may come in any order and none affects a later one. Calling code therefore
 * follows its success paths, even when it draws with the handle a loader returned.
 */
#pragma once

#include "framework/GraphicsManager.h"

namespace BenchSupport {

// Draws nothing and loads nothing (every texture is the invalid handle): for benchmarks of
// what the game does between draws.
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
    KRN::TextureHandle LoadTexture(const char*, KRN::Color) override { return {}; }
    KRN::TextureHandle LoadTexture(const wchar_t*, KRN::Color) override { return {}; }
    bool DrawTexture(KRN::TextureHandle, KRN::Point, float, KRN::Vector, KRN::Color, KRN::Size) override {
        return true;
    }
    bool DrawTextureSection(KRN::TextureHandle, KRN::Point, KRN::Rectangle, float, KRN::Vector, KRN::Color,
                            KRN::Size) override {
        return true;
    }
    // The handle comes by reference but is left as the caller had it.
    bool UnloadTexture(KRN::TextureHandle&) override { return true; }
    void SetTransform(const KRN::Transform&) override {}
    void ResetTransform() override {}
    // Gives a default transform even straight after SetTransform, so code that saves, changes and
    // restores the transform puts back the default.
    KRN::Transform GetTransform() const override { return {}; }
    KRN::Size GetTextureSize(KRN::TextureHandle) const override { return {}; }
};

}  // namespace BenchSupport
