#pragma once

#include <string>
#include <vector>

#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"
#include "framework/Transform.h"

namespace KRN {

// The only way the program draws: textures loaded by file name into reference-counted
// handles, sprites with pivot, rotation, scale and tint, lines, rectangles and debug text,
// into an 800 × 600 picture letterboxed into the window. Failures are results (false or
// the invalid handle) plus one line on the debug channel.
class GraphicsManager {
public:
    static GraphicsManager* GetInstance();
    static void DeleteInstance();
    // Installs a replacement (tests install a recording fake); takes ownership and deletes
    // the previous instance.
    static void SetInstance(GraphicsManager* replacement);

    virtual bool Initialize(bool verticalSync) = 0;
    // Presents what was drawn since the last call and opens the next frame.
    virtual bool Update() = 0;
    virtual bool Terminate() = 0;
    virtual bool SetClearColor(Color color) = 0;
    virtual bool Resize(Size size, bool windowed) = 0;
    virtual bool DrawString(const char* text, Point position, Color color, float rotation) = 0;
    virtual bool DrawString(const wchar_t* text, Point position, Color color, float rotation) = 0;
    virtual bool DrawLine(Point from, Point to, Color color, unsigned thickness) = 0;
    // The rotation is accepted and not applied: rectangles are always axis-aligned.
    virtual bool DrawRectangle(Rectangle rectangle, Color fill, Color border, unsigned borderThickness,
                               float rotation) = 0;
    // A colour key of all zeros means none; pixels of the key colour become transparent.
    virtual TextureHandle LoadTexture(const char* fileName, Color colorKey) = 0;
    virtual TextureHandle LoadTexture(const wchar_t* fileName, Color colorKey) = 0;
    // Starts decoding these pictures on other threads, in this order, so that a LoadTexture
    // of one of them with the same colour key soon after finds its pixels ready. A hint: it
    // may be given before Initialize, and a manager may ignore it.
    virtual void DecodeAhead(const std::vector<std::string>& fileNames, Color colorKey) {
        (void)fileNames;
        (void)colorKey;
    }
    // The rotation offset is the pivot in texture pixels from the top-left corner; the
    // position is where the unrotated top-left corner lands.
    virtual bool DrawTexture(TextureHandle texture, Point position, float rotation, Vector rotationOffset,
                             Color tint, Size scale) = 0;
    virtual bool DrawTextureSection(TextureHandle texture, Point position, Rectangle section, float rotation,
                                    Vector rotationOffset, Color tint, Size scale) = 0;
    virtual bool UnloadTexture(TextureHandle& texture) = 0;
    virtual ~GraphicsManager() = default;

    // The current transform under which the world, the camera and the minimap draw; every
    // draw composes its own transform, then this one, then the letterbox offset.
    virtual void SetTransform(const Transform& transform) = 0;
    virtual void ResetTransform() = 0;
    virtual Transform GetTransform() const = 0;
    // The size of a loaded texture in pixels; (0, 0) for an invalid or stale handle.
    virtual Size GetTextureSize(TextureHandle texture) const = 0;
    // The refresh rate of the display the window is on, in hertz; 0 when unknown.
    virtual int GetRefreshRate() const { return 0; }
    // Writes what has been drawn since the last Update as a PNG file (the end of a replay
    // keeps its last picture). False when it cannot; a manager without pixels never can.
    virtual bool SavePicture(const std::string& fileName) {
        (void)fileName;
        return false;
    }
    // Whether the frames from the next Update on are drawn. A fast replay draws only now and
    // then: the game plays the same either way, since nothing it decides reads the picture.
    virtual void SetDrawing(bool drawn) { (void)drawn; }

protected:
    static GraphicsManager* instance;
};

}  // namespace KRN
