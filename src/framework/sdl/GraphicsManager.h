#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GraphicsManager.h"
#include "framework/HandleTable.h"
#include "framework/PictureLayout.h"
#include "framework/sdl/ImageDecodeQueue.h"
#include "framework/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace KRN::KRN_IMPLEMENTATION {

// The graphics manager over SDL's renderer: an accelerated driver when there is one (OpenGL
// ES 2, then OpenGL), the software renderer otherwise or when SDL_RENDER_DRIVER asks for it.
// Quads are covered by the pixels whose centres a Direct3D-style rasteriser would hit
// (left ≤ x < right with centres on whole coordinates), so lines and rectangles land on
// exactly the pixels their rules name, on every driver.
class GraphicsManager : public KRN::GraphicsManager {
public:
    GraphicsManager();
    ~GraphicsManager() override;

    bool Initialize(bool verticalSync) override;
    bool Update() override;
    bool Terminate() override;
    bool SetClearColor(Color color) override;
    bool Resize(Size size, bool windowed) override;
    bool DrawString(const char* text, Point position, Color color, float rotation) override;
    bool DrawString(const wchar_t* text, Point position, Color color, float rotation) override;
    bool DrawLine(Point from, Point to, Color color, unsigned thickness) override;
    bool DrawRectangle(Rectangle rectangle, Color fill, Color border, unsigned borderThickness,
                       float rotation) override;
    TextureHandle LoadTexture(const char* fileName, Color colorKey) override;
    TextureHandle LoadTexture(const wchar_t* fileName, Color colorKey) override;
    void DecodeAhead(const std::vector<std::string>& fileNames, Color colorKey) override;
    bool DrawTexture(TextureHandle texture, Point position, float rotation, Vector rotationOffset, Color tint,
                     Size scale) override;
    bool DrawTextureSection(TextureHandle texture, Point position, Rectangle section, float rotation,
                            Vector rotationOffset, Color tint, Size scale) override;
    bool UnloadTexture(TextureHandle& texture) override;
    void SetTransform(const Transform& transform) override { currentTransform = transform; }
    void ResetTransform() override { currentTransform = Transform::Identity(); }
    Transform GetTransform() const override { return currentTransform; }
    Size GetTextureSize(TextureHandle texture) const override;
    int GetRefreshRate() const override;
    bool SavePicture(const std::string& fileName) override;
    void SetDrawing(bool drawn) override { drawingNext = drawn; }

    // What has been drawn since the last Update, as ARGB pixels row by row (tests compare
    // them). False when not running.
    [[nodiscard]] bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);
    // Puts the frame drawn so far into the window as it will be presented: the picture scaled
    // to fit, black bars where the window's aspect differs. Update does this before
    // presenting; after it, ReadPixels reads the window.
    bool ComposeFrame();
    // Covers the margins around the picture with black, when it is drawn straight into the
    // window (ComposeFrame does this). False when there are no margins.
    bool DrawLetterbox();
    // Where the picture lies in the window, in output pixels.
    PictureLayout GetPictureLayout() const { return layout; }
    // Whether the picture is drawn into a texture of its own and copied into the window
    // scaled; it is whenever the window is not the picture's size, unless the renderer cannot.
    bool IsDrawingToPictureTexture() const { return drawingToTarget; }
    // Tests stand in for a renderer without render targets.
    void SetPictureTexturesAllowed(bool allowed) { pictureTargetsAllowed = allowed; }
    Size GetActualSize() const { return actualSize; }
    Size GetRequestedSize() const { return requestedSize; }
    Transform GetBaseTransform() const { return baseTransform; }
    bool IsCursorClipped() const { return cursorClipped; }
    // The SDL render driver in use ("opengles2", "opengl", "software", ...).
    std::string RendererName() const;
    int ReferenceCount(TextureHandle texture) const;
    // How many images are on the device, however many handles share them.
    size_t LoadedImageCount() const { return images.size(); }
    // The file of every image on the device with its size in pixels (for measuring what
    // the game keeps loaded).
    struct ImageOnDevice {
        std::string fileName;
        int width = 0;
        int height = 0;
    };
    std::vector<ImageOnDevice> ImagesOnDevice() const;
    // The SDL pixel format the texture was created in.
    uint32_t TexturePixelFormat(TextureHandle texture) const;

private:
    enum class State { NotInitialized, Running, Terminated };

    struct TextureRecord {
        std::string fileName;
        // The image on the device this record draws (see images).
        std::string imageKey;
        unsigned referenceCount = 0;
        SDL_Texture* texture = nullptr;
        float width = 0.0f;
        float height = 0.0f;
    };
    // One decoded image on the device, shared by every record whose name is a spelling of the
    // same file with the same colour key; destroyed with its last record.
    struct LoadedImage {
        SDL_Texture* texture = nullptr;
        float width = 0.0f;
        float height = 0.0f;
        int users = 0;
    };

    bool Running() const { return state == State::Running; }
    TextureHandle LoadTextureUtf8(const std::string& fileName, Color colorKey);
    std::optional<LoadedImage> DecodeImage(const std::string& fileName, const std::string& imageKey,
                                           Color colorKey);
    void ReleaseImage(const std::string& imageKey);
    bool RendererTakes(uint32_t pixelFormat) const;
    bool DrawTextString(const std::string& utf8, Point position, Color color, float rotation);
    bool DrawSprite(SDL_Texture* texture, const Rectangle& source, Point position, float rotation,
                    Vector pivot, Color tint, Size scale);
    // Fills the device pixels covered by an axis-aligned quad given in picture space.
    bool FillQuad(float left, float top, float width, float height, Color color);
    // The composition under every draw: the current transform, then the letterbox offset.
    Transform DeviceTransform() const { return baseTransform.After(currentTransform); }
    void ApplyPictureLayout();
    bool PictureFillsOutput() const;
    // Makes (or drops) the picture texture the layout needs and opens the next frame.
    bool BeginFrame();
    void DestroyPictureTarget();
    void UpdateCursorConfinement();
    void ReleaseCursorConfinement();
    void RefreshActualSize();
    void ClearTextures();

    State state = State::NotInitialized;
    Transform baseTransform;
    Transform currentTransform;
    HandleTable<TextureHandle, TextureRecord> textures{4};
    // Keyed by the file's path with its separators mapped, and the colour key.
    std::map<std::string, LoadedImage> images;
    // Pictures asked for ahead, under their keys in images; made at the first request.
    std::unique_ptr<ImageDecodeQueue> decodeAhead;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // DrawString's face and the strings rendered in it.
    TextCache textCache;
    bool windowed = true;
    Color clearColor = Colors::Black;
    Size actualSize;
    Size requestedSize;
    bool cursorClipped = false;
    PictureLayout layout;
    SDL_Texture* pictureTarget = nullptr;
    Size pictureTargetSize;
    bool drawingToTarget = false;
    // The frame open now is drawn; the one the next Update opens will be (SetDrawing).
    bool drawing = true;
    bool drawingNext = true;
    bool pictureTargetsAllowed = true;
};

}  // namespace KRN::KRN_IMPLEMENTATION
