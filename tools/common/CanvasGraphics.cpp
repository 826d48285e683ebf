/*
 * Draws lines, filled rectangles and textures in software onto a target canvas, with the current
 * transform applied to each position. Textures are PNG images kept in a reference-counted list,
 * and a handle carries the index of its slot there. Loading finds or adds a slot, drawing and size
 * queries look it up through Find, and unloading drops a reference. Drawing calls return false
 * when no target is set.
 */
#include "common/CanvasGraphics.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/FileSystem.h"

namespace {

// Each channel, alpha included, is scaled by the tint, with 255 leaving it unchanged. Adding 127
// rounds to the nearest value: 200 × 200 gives 40127 / 255 = 157, where plain division would give
// 156.
Palette::Rgba Tinted(Palette::Rgba texel, KRN::Color tint) {
    const auto multiply = [](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((unsigned(a) * b + 127) / 255);
    };
    return {multiply(texel.r, tint.red), multiply(texel.g, tint.green), multiply(texel.b, tint.blue),
            multiply(texel.a, tint.alpha)};
}

Palette::Rgba ToRgba(KRN::Color c) {
    return {c.red, c.green, c.blue, c.alpha};
}

}  // namespace

bool CanvasGraphics::DrawLine(KRN::Point from, KRN::Point to, KRN::Color color, unsigned) {
    if (target == nullptr) {
        return false;
    }
    const KRN::Point a = transform.Apply(from), b = transform.Apply(to);
    target->Line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)), int(std::lround(b.y)),
                 ToRgba(color));
    return true;
}

// Two opposite corners are transformed, so the filled area stays aligned to the axes. The second
// colour and the last two arguments have no effect. The size is rounded separately from the
// corner: edges at 0.4 and 10.6 fill 10 pixels starting at 0.
bool CanvasGraphics::DrawRectangle(KRN::Rectangle rectangle, KRN::Color fill, KRN::Color, unsigned, float) {
    if (target == nullptr) {
        return false;
    }
    const KRN::Point a = transform.Apply({rectangle.left, rectangle.top});
    const KRN::Point b = transform.Apply({rectangle.right, rectangle.bottom});
    target->FillRect(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x - a.x)),
                     int(std::lround(b.y - a.y)), ToRgba(fill));
    return true;
}

// A null name counts as an empty one, and the colour argument is ignored.
KRN::TextureHandle CanvasGraphics::LoadTexture(const char* fileName, KRN::Color) {
    const std::string name = fileName == nullptr ? "" : fileName;
    for (size_t i = 0; i < textures.size(); ++i) {
        // Slots whose references have run out are passed over, so loading such a name again adds a
        // new slot.
        if (textures[i].references > 0 && textures[i].name == name) {
            ++textures[i].references;
            return KRN::TextureHandle::Make(1, uint32_t(i));
        }
    }
    Image image;
    // Names keep the caller's spelling; the file is found as the game finds it.
    if (!Image::LoadPng(KRN::Platform::MapPath(name), image)) {
        // Failures are collected under the caller's spelling, once per failed call.
        missing.push_back(name);
        return KRN::TextureHandle();
    }
    // Slots are only appended, never removed on unload, so the indices inside existing handles
    // stay correct.
    textures.push_back({name, std::move(image), 1});
    return KRN::TextureHandle::Make(1, uint32_t(textures.size() - 1));
}

// Wide names are not supported: nothing is loaded, and nothing is added to the missing list.
KRN::TextureHandle CanvasGraphics::LoadTexture(const wchar_t*, KRN::Color) {
    return KRN::TextureHandle();
}

// The pointer leads into the texture list, so it holds only until the next LoadTexture, which may
// move the list's storage.
const CanvasGraphics::Texture* CanvasGraphics::Find(KRN::TextureHandle handle) const {
    if (!handle.IsValid() || handle.Index() >= textures.size() || textures[handle.Index()].references <= 0) {
        return nullptr;
    }
    return &textures[handle.Index()];
}

bool CanvasGraphics::DrawTexture(KRN::TextureHandle texture, KRN::Point position, float rotation,
                                 KRN::Vector offset, KRN::Color tint, KRN::Size scale) {
    const Texture* found = Find(texture);
    if (found == nullptr) {
        return false;
    }
    return DrawTextureSection(
        texture, position,
        KRN::Rectangle(0.0f, 0.0f, float(found->image.Width()), float(found->image.Height())), rotation,
        offset, tint, scale);
}

bool CanvasGraphics::DrawTextureSection(KRN::TextureHandle texture, KRN::Point position,
                                        KRN::Rectangle section, float rotation, KRN::Vector offset,
                                        KRN::Color tint, KRN::Size scale) {
    const Texture* found = Find(texture);
    if (found == nullptr || target == nullptr) {
        return false;
    }
    const KRN::Point origin = transform.Apply(position);
    // A negative scale mirrors the sprite, since the division by the same factor below still gives
    // positive texture coordinates.
    const float sx = scale.width * transform.scaleX, sy = scale.height * transform.scaleY;
    const int left = int(section.left), top = int(section.top);
    const int width = int(section.right) - left, height = int(section.bottom) - top;
    // Nothing to draw counts as success. This also keeps zero out of the divisions by sx and sy.
    if (width <= 0 || height <= 0 || sx == 0.0f || sy == 0.0f) {
        return true;
    }
    // The sprite's rectangle turns about the pivot; each target pixel centre is turned back
    // into the sprite's own frame and sampled there.
    const float pivotX = offset.x * sx, pivotY = offset.y * sy;
    const float cx = origin.x + pivotX, cy = origin.y + pivotY;
    const float c = std::cos(rotation), s = std::sin(rotation);
    // The four turned corners give the box of target pixels worth testing; it starts inside out so
    // that the first corner sets every side.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& [u, v] :
         {std::pair{0.0f, 0.0f}, {width * sx, 0.0f}, {0.0f, height * sy}, {width * sx, height * sy}}) {
        const float dx = u - pivotX, dy = v - pivotY;
        const float x = cx + dx * c - dy * s, y = cy + dx * s + dy * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Clipped to the canvas, so a sprite partly or wholly outside costs no wasted pixels; when it
    // is wholly outside, the loops do not run.
    const int x0 = std::max(0, int(std::floor(minX))),
              x1 = std::min(target->Width() - 1, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))),
              y1 = std::min(target->Height() - 1, int(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // This is the inverse rotation, followed by undoing the scale. Unrotated at x = 10
            // with scale 2, pixels 10 and 11 give 0.25 and 0.75, both texel 0, and pixel 12 gives
            // 1.25, texel 1.
            const float u = (dx * c + dy * s + pivotX) / sx;
            const float v = (-dx * s + dy * c + pivotY) / sy;
            // The box also covers pixels outside the turned sprite. Negative values must go before
            // the cast to int, which would turn -0.5 into 0, and the upper bound keeps
            // neighbouring pictures of a sheet from showing.
            if (u < 0.0f || v < 0.0f || u >= float(width) || v >= float(height)) {
                continue;
            }
            const Palette::Rgba texel = found->image.Get(left + int(u), top + int(v));
            if (texel.a != 0) {
                target->Blend(x, y, Tinted(texel, tint));
            }
        }
    }
    return true;
}

// Gives back one reference and resets the caller's handle in every case; an unknown or already
// released handle still returns true. The count cannot fall below zero.
bool CanvasGraphics::UnloadTexture(KRN::TextureHandle& texture) {
    if (texture.IsValid() && texture.Index() < textures.size() && textures[texture.Index()].references > 0) {
        --textures[texture.Index()].references;
    }
    texture = KRN::TextureHandle();
    return true;
}

KRN::Size CanvasGraphics::GetTextureSize(KRN::TextureHandle texture) const {
    const Texture* found = Find(texture);
    return found == nullptr ? KRN::Size()
                            : KRN::Size(float(found->image.Width()), float(found->image.Height()));
}
