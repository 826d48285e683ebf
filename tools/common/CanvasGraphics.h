#pragma once

#include <string>
#include <vector>

#include "common/Image.h"
#include "framework/GraphicsManager.h"

// A graphics manager that paints into an Image the way the game's renderer draws sprites:
// nearest-pixel sampling, rotation in radians clockwise about the pivot, scale, the tint
// multiplied into every channel and alpha blending. Review sheets run the game's own
// emitters and animations through it. Textures load from PNG files, shared and counted by
// name.
class CanvasGraphics : public KRN::GraphicsManager {
public:
    void SetTarget(Image* image) { target = image; }

    bool Initialize(bool) override { return true; }
    bool Update() override { return true; }
    bool Terminate() override { return true; }
    bool SetClearColor(KRN::Color) override { return true; }
    bool Resize(KRN::Size, bool) override { return true; }
    bool DrawString(const char*, KRN::Point, KRN::Color, float) override { return true; }
    bool DrawString(const wchar_t*, KRN::Point, KRN::Color, float) override { return true; }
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
    void SetTransform(const KRN::Transform& value) override { transform = value; }
    void ResetTransform() override { transform = KRN::Transform::Identity(); }
    KRN::Transform GetTransform() const override { return transform; }
    KRN::Size GetTextureSize(KRN::TextureHandle texture) const override;

    // Textures that failed to load, for the generator to report.
    const std::vector<std::string>& Missing() const { return missing; }

private:
    struct Texture {
        std::string name;
        Image image;
        int references = 0;
    };
    const Texture* Find(KRN::TextureHandle handle) const;

    Image* target = nullptr;
    std::vector<Texture> textures;
    std::vector<std::string> missing;
    KRN::Transform transform;
};
