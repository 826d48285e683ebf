/*
 * Draws the game's two-dimensional picture through an SDL renderer on the game window and owns the
 * textures, text cache and scaling that go with it. Between two calls of Update, the drawing
 * methods paint either straight into the window or into a picture-sized texture. Update then
 * composes and presents that picture and begins the next one. The requested size, the output size
 * and the picture texture together decide the layout, from which the base transform and the mouse
 * mapping follow. Loading shares work on two levels, handles by file name and device images by
 * path and colour key.
 */
#include "framework/sdl/GraphicsManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "framework/MathFunctions.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/GameWindow.h"
#include "framework/platform/TextEncoding.h"

namespace KRN {

// The first call creates the object and later calls return the same one. It has no renderer until
// Initialize succeeds, and the drawing and loading methods refuse or do nothing before that.
GraphicsManager* GraphicsManager::GetInstance() {
    if (instance == nullptr) {
        instance = new KRN_IMPLEMENTATION::GraphicsManager();
    }
    return instance;
}

}  // namespace KRN

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// SDL reports failures as negative results; this is the code the debug lines show for them.
constexpr unsigned kSdlFailure = 0xFFFFFFFFu;

constexpr double kRadiansToDegrees = 57.29577951308232;

// Pictures decoded ahead run on up to three other threads, holding at most this many bytes
// of pixels no load has taken yet.
constexpr size_t kDecodeAheadBytes = 24u << 20;

// The standard lets hardware_concurrency return 0 when the count is unknown, and this then gives
// one worker. Otherwise one core is left for the calling thread, within the limit of three: 2
// cores give 1 worker, 4 give 3 and 16 still give 3.
int DecodeAheadWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
}

// The key of a file's image in the device's images: its path with separators mapped and the
// colour key, so every spelling of one file with one key shares one image.
std::string ImageKey(const std::string& fileName, Color colorKey) {
    // Eight hexadecimal digits and the terminator need 9 characters. The digits can't contain the
    // separator, so ImagesOnDevice can recover the path by cutting the key at its last one.
    char keyText[16];
    std::snprintf(keyText, sizeof keyText, "%08X", colorKey.Packed());
    return Platform::MapPath(fileName) + "|" + keyText;
}

// SDL shows a software renderer's frames through an OpenGL texture by default, which on a
// machine without a GPU is a second software rasteriser working on every frame; the
// window's own framebuffer shows them for a fraction of the cost. A choice made outside the
// game is kept.
void PresentSoftwareFramesDirectly() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// Tries drivers from the most to the least wanted: the one named by the SDL hint, then OpenGL ES
// 2, OpenGL, another accelerated driver, and last the software renderer. The result is null when
// the last attempt fails too, and the caller owns the renderer it gets.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool verticalSync) {
    const Uint32 sync = verticalSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // SDL batches draw calls only when told to once a driver is chosen by name or index.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A driver named from outside wins over the preferences below. Index -1 is what lets SDL
    // follow the hint; creating by index, as the loop does, would bypass it. If the named driver
    // can't start, no other is tried.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked != nullptr && asked[0] != '\0') {
        if (SDL_strcasecmp(asked, "software") == 0) {
            PresentSoftwareFramesDirectly();
        }
        return SDL_CreateRenderer(window, -1, sync);
    }
    // The preference is the outer loop, so opengles2 is chosen even where SDL lists opengl first.
    // A driver that is listed but can't create a renderer is passed over and the search goes on.
    for (const char* preferred : {"opengles2", "opengl"}) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, preferred) == 0) {
                if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | sync)) {
                    return renderer;
                }
            }
        }
    }
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync)) {
        return renderer;
    }
    PresentSoftwareFramesDirectly();
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Round half away from zero.
float RoundHalfAway(float value) {
    // The negative branch rounds the magnitude and restores the sign: -2.5 gives -3, where a plain
    // floor(value + 0.5) would give -2. DrawRectangle places its corners with this.
    return value < 0.0f ? -std::floor(-value + 0.5f) : std::floor(value + 0.5f);
}

SDL_Vertex Vertex(float x, float y, Color color) {
    SDL_Vertex vertex{};
    // Direct3D puts pixel centres on whole coordinates, SDL on halves.
    vertex.position = {x + 0.5f, y + 0.5f};
    vertex.color = {color.red, color.green, color.blue, color.alpha};
    return vertex;
}

}  // namespace

GraphicsManager::GraphicsManager() = default;

// Terminate destroys SDL objects, so a running manager has to be destroyed while SDL's video
// subsystem and the window still exist.
GraphicsManager::~GraphicsManager() {
    if (Running()) {
        Terminate();
    }
}

// Needs the game window and SDL's video subsystem to exist already. A failed attempt leaves the
// state at NotInitialized, so it can be repeated, but after Terminate the state is Terminated and
// the same object can't be started again.
bool GraphicsManager::Initialize(bool verticalSync) {
    if (state != State::NotInitialized) {
        return false;
    }
    window = Platform::GetGameWindow();
    if (window == nullptr) {
        Platform::DebugOutput("!!! GraphicsManager::Initialize - invalid window handle !!!\n");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Platform::DebugOutput("!!! GraphicsManager::Initialize - failed to initialize Direct3D !!!\n");
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the text cache or
    // the loader makes the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer = CreateRenderer(window, verticalSync);
    if (renderer == nullptr) {
        Platform::DebugOutput(
            "!!! GraphicsManager::Initialize - failed to initialize Direct3D device (0x%X) !!!\n",
            kSdlFailure);
        return false;
    }
    // The blend mode applies to filled rectangles, so FillQuad's alpha mixes with what is already
    // drawn. SDL_RenderClear ignores it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!textCache.Open(renderer)) {
        Platform::DebugOutput(
            "!!! GraphicsManager::Initialize - failed to initialize Direct3D font (0x%X) !!!\n", kSdlFailure);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    int width = 0;
    int height = 0;
    // The picture starts at the size of the output, so the first layout needs no scaling until
    // Resize asks for another size.
    SDL_GetRendererOutputSize(renderer, &width, &height);
    actualSize = Size(static_cast<float>(width), static_cast<float>(height));
    requestedSize = actualSize;
    windowed = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
    baseTransform = Transform::Identity();
    currentTransform = Transform::Identity();
    clearColor = Colors::Black;
    state = State::Running;
    // The layout has to be computed before BeginFrame, which reads it to decide whether the
    // picture needs a texture of its own.
    ApplyPictureLayout();
    BeginFrame();
    return true;
}

// The order matters. Textures go before the renderer, since SDL frees a renderer's textures with
// it and destroying them afterwards would touch freed memory. The window pointer is cleared late
// because releasing the cursor and DestroyPictureTarget still use it. The mouse mapping is reset
// last because DestroyPictureTarget may set it again through ApplyPictureLayout.
bool GraphicsManager::Terminate() {
    if (!Running()) {
        return false;
    }
    ReleaseCursorConfinement();
    textCache.Close();
    ClearTextures();
    DestroyPictureTarget();
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    window = nullptr;
    Platform::SetPictureMapping({});
    state = State::Terminated;
    return true;
}

// The entries in images own the SDL textures, while the records in the handle table only borrow
// the pointers. Both are emptied together so that no record is left pointing at a destroyed
// texture. Pictures still waiting in the decode queue are dropped as well.
void GraphicsManager::ClearTextures() {
    if (decodeAhead != nullptr) {
        decodeAhead->Clear();
    }
    for (auto& [key, image] : images) {
        SDL_DestroyTexture(image.texture);
    }
    images.clear();
    textures.Clear();
}

// The alpha given is replaced by 255, as the first argument of Color is alpha. The new colour
// shows from the next BeginFrame, since the current picture has already been cleared.
bool GraphicsManager::SetClearColor(Color color) {
    if (!Running()) {
        return false;
    }
    clearColor = Color(255, color.red, color.green, color.blue);
    return true;
}

// SDL_GetRendererOutputSize reports the size of the target texture while one is set. Update
// therefore calls this after ComposeFrame has switched back to the window; in the middle of a
// scaled frame it would take the picture's size for the window's.
void GraphicsManager::RefreshActualSize() {
    // A window manager may apply a size change a few frames after it was asked for. Read
    // while the window, not the picture, is the render target.
    int width = 0;
    int height = 0;
    // A failed query or an empty size keeps the last good size, so the layout isn't recomputed for
    // an area without pixels.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    const Size output(static_cast<float>(width), static_cast<float>(height));
    if (output.width != actualSize.width || output.height != actualSize.height) {
        actualSize = output;
        ApplyPictureLayout();
    }
}

// Derives the layout, the base transform and the mouse mapping from requestedSize, actualSize and
// pictureTarget. Call it after changing one of these, or drawing and mouse positions will disagree
// with what the window shows.
void GraphicsManager::ApplyPictureLayout() {
    const int pictureWidth = TruncateToInt(requestedSize.width);
    const int pictureHeight = TruncateToInt(requestedSize.height);
    layout = PictureLayout::Fit(TruncateToInt(actualSize.width), TruncateToInt(actualSize.height),
                                pictureWidth, pictureHeight);
    // Drawn straight into the window, the picture needs the layout in every draw; drawn into
    // its own texture, only when that texture is copied to the window.
    if (pictureTarget == nullptr && !layout.IsUnscaledAtOrigin(pictureWidth, pictureHeight)) {
        // With a scale of 2.25 and a left bar of 240 pixels, for example, a point at x = 100 in
        // the picture lands at 100 * 2.25 + 240 = 465 in the window.
        baseTransform = Transform{layout.scaleX, layout.scaleY, static_cast<float>(layout.x),
                                  static_cast<float>(layout.y)};
    } else {
        baseTransform = Transform::Identity();
    }
    // The mouse is reported in window coordinates, which a high-density display keeps apart
    // from output pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Window units per output pixel, or 1 while a size is unknown, which avoids dividing by zero.
    // A window 1000 units wide with 2000 output pixels gives 0.5, so a bar of 240 pixels ends at
    // mouse position 120 and a picture scale of 2 becomes 1 for the mouse.
    const float pointsX = windowWidth > 0 && actualSize.width > 0.0f ? windowWidth / actualSize.width : 1.0f;
    const float pointsY =
        windowHeight > 0 && actualSize.height > 0.0f ? windowHeight / actualSize.height : 1.0f;
    Platform::SetPictureMapping({static_cast<float>(layout.x) * pointsX,
                                 static_cast<float>(layout.y) * pointsY, layout.scaleX * pointsX,
                                 layout.scaleY * pointsY});
}

// True when there are no bars, which is not the same as being unscaled: a 640x480 picture over a
// 1280x960 output fills it and is still scaled.
bool GraphicsManager::PictureFillsOutput() const {
    return layout.x == 0 && layout.y == 0 && static_cast<float>(layout.width) == actualSize.width &&
           static_cast<float>(layout.height) == actualSize.height;
}

void GraphicsManager::UpdateCursorConfinement() {
    // Only full screen holds the pointer on the picture: a window must let it go elsewhere.
    if (!windowed && !PictureFillsOutput() && Platform::GameWindowHasFocus()) {
        const Platform::PictureMapping mapping = Platform::GetPictureMapping();
        // The mouse rectangle is in window units, as is the mapping. The left and top are
        // truncated and the far edges rounded up, so units partly covered by the picture stay
        // reachable: an offset of 120.5 with a scaled width of 720 gives x0 = 120, a far edge of
        // 841 and a width of 721.
        const int x0 = TruncateToInt(mapping.offsetX);
        const int y0 = TruncateToInt(mapping.offsetY);
        const SDL_Rect area{
            x0, y0, TruncateToInt(std::ceil(mapping.offsetX + requestedSize.width * mapping.scaleX)) - x0,
            TruncateToInt(std::ceil(mapping.offsetY + requestedSize.height * mapping.scaleY)) - y0};
        SDL_SetWindowMouseRect(window, &area);
        cursorClipped = true;
    } else {
        ReleaseCursorConfinement();
    }
}

// SDL is asked to lift the limit only if one was set here, so Update can call this on each frame
// at no cost. The window check keeps the call valid before Initialize and after Terminate.
void GraphicsManager::ReleaseCursorConfinement() {
    if (cursorClipped && window != nullptr) {
        SDL_SetWindowMouseRect(window, nullptr);
    }
    cursorClipped = false;
}

// Returns false when there is nothing to cover. The transforms are replaced for the duration
// because FillQuad applies them. For a picture 1440 wide at x = 240 in a 1920x1080 output, the
// side bars cover 0 to 240 and 1680 to 1920, and the top and bottom bars have no height, so
// FillQuad skips them.
bool GraphicsManager::DrawLetterbox() {
    if (!Running() || PictureFillsOutput()) {
        return false;
    }
    // The bars ignore every transform: they are in device pixels.
    const Transform saved = currentTransform;
    const Transform savedBase = baseTransform;
    currentTransform = Transform::Identity();
    baseTransform = Transform::Identity();
    const float w = actualSize.width;
    const float h = actualSize.height;
    const float left = static_cast<float>(layout.x);
    const float top = static_cast<float>(layout.y);
    const float right = static_cast<float>(layout.x + layout.width);
    const float bottom = static_cast<float>(layout.y + layout.height);
    FillQuad(0.0f, 0.0f, left, h, Colors::Black);
    FillQuad(right, 0.0f, w - right, h, Colors::Black);
    FillQuad(0.0f, 0.0f, w, top, Colors::Black);
    FillQuad(0.0f, bottom, w, h - bottom, Colors::Black);
    currentTransform = saved;
    baseTransform = savedBase;
    return true;
}

// Finishes the picture in the window but doesn't present it. Afterwards the window is the render
// target, which RefreshActualSize relies on, and ReadPixels then returns the window with its bars
// instead of the bare picture.
bool GraphicsManager::ComposeFrame() {
    if (!Running()) {
        return false;
    }
    if (!drawingToTarget) {
        // Drawn straight into the window: only the bars are missing.
        DrawLetterbox();
        return true;
    }
    drawingToTarget = false;
    SDL_SetRenderTarget(renderer, nullptr);
    // Clearing the whole window to black makes the bars, as the copy below covers just the
    // layout's area.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect area{layout.x, layout.y, layout.width, layout.height};
    return SDL_RenderCopy(renderer, pictureTarget, nullptr, &area) == 0;
}

// Chooses the render target for the coming frame and clears it. It can be repeated with nothing
// changed: an existing texture of the right size is kept.
bool GraphicsManager::BeginFrame() {
    // The picture gets a texture of its own whenever it does not fill the window unscaled,
    // so that it is scaled as one image, exactly as the window shows it at its own size.
    const int pictureWidth = TruncateToInt(requestedSize.width);
    const int pictureHeight = TruncateToInt(requestedSize.height);
    const bool scaled = !layout.IsUnscaledAtOrigin(pictureWidth, pictureHeight);
    // The texture is dropped when scaling is no longer needed or the picture's size has changed.
    // Resize leaves this to the next frame, so the frame in progress keeps its target.
    if (!scaled || pictureTargetSize.width != requestedSize.width ||
        pictureTargetSize.height != requestedSize.height) {
        DestroyPictureTarget();
    }
    // If the texture can't be created, pictureTarget stays null and another attempt is made at the
    // next frame. The layout is applied again in both cases because the base transform depends on
    // whether the texture exists.
    if (scaled && pictureTarget == nullptr && pictureTargetsAllowed) {
        pictureTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          pictureWidth, pictureHeight);
        if (pictureTarget != nullptr) {
            SDL_SetTextureScaleMode(pictureTarget, SDL_ScaleModeNearest);
            // Without blending the copy replaces the window's pixels, so alpha values left in the
            // picture by earlier drawing can't let the black background through.
            SDL_SetTextureBlendMode(pictureTarget, SDL_BLENDMODE_NONE);
            pictureTargetSize = requestedSize;
        }
        // Without one the picture is drawn into the window through the layout's transform.
        ApplyPictureLayout();
    }
    drawingToTarget = pictureTarget != nullptr && SDL_SetRenderTarget(renderer, pictureTarget) == 0;
    if (!drawingToTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    return SDL_SetRenderDrawColor(renderer, clearColor.red, clearColor.green, clearColor.blue, 255) == 0 &&
           SDL_RenderClear(renderer) == 0;
}

// The texture is taken off the renderer before it is destroyed, so no drawing can go to a dead
// target. The layout is then applied again, since without the texture the base transform has to do
// the scaling.
void GraphicsManager::DestroyPictureTarget() {
    if (pictureTarget == nullptr) {
        return;
    }
    if (drawingToTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
        drawingToTarget = false;
    }
    SDL_DestroyTexture(pictureTarget);
    pictureTarget = nullptr;
    pictureTargetSize = Size();
    ApplyPictureLayout();
}

// Ends one frame and starts the next. The picture is composed first so that the window is the
// render target when its size is read, and the cursor limit follows because it uses the mapping
// that a size change may replace. A new size found here affects the next frame, as the one being
// presented is already composed.
bool GraphicsManager::Update() {
    if (!Running()) {
        return false;
    }
    // A frame left undrawn leaves the last picture shown.
    if (drawing) {
        ComposeFrame();
    }
    RefreshActualSize();
    UpdateCursorConfinement();
    if (drawing) {
        SDL_RenderPresent(renderer);
    }
    textCache.EndFrame();
    // drawingNext is taken over only at this point, so a frame is drawn or skipped as a whole.
    drawing = drawingNext;
    if (drawing && !BeginFrame()) {
        Platform::DebugOutput("!!! GraphicsManager::Update - failed to begin Direct3D scene (0x%X) !!!\n",
                              kSdlFailure);
        return false;
    }
    return true;
}

// Changes the picture's size and the window mode, putting back the previous mode if SDL refuses
// the switch. The size is rounded first: 640.4 gives 640, while a side below 0.5 gives 0 and is
// refused.
bool GraphicsManager::Resize(Size size, bool toWindowed) {
    if (!Running()) {
        return false;
    }
    const int w = TruncateToInt(size.width + 0.5);
    const int h = TruncateToInt(size.height + 0.5);
    if (w < 1 || h < 1) {
        return false;
    }
    // The output size has to agree as well as the request. If the window has since taken another
    // size, the same call goes through in full and sets it again.
    if (toWindowed && windowed && requestedSize.width == static_cast<float>(w) &&
        requestedSize.height == static_cast<float>(h) && actualSize.width == requestedSize.width &&
        actualSize.height == requestedSize.height) {
        return true;
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this mask keeps
    // whichever full-screen mode is active, or 0 for a window, in the form SDL_SetWindowFullscreen
    // takes.
    const Uint32 previousFlags = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    Size backBuffer(static_cast<float>(w), static_cast<float>(h));
    if (!toWindowed) {
        // Full screen keeps the desktop's mode, and the picture is scaled to fill as much of
        // it as its aspect allows.
        SDL_DisplayMode desktop;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        // The picture may be enlarged but not shrunk to fit: 1280x960 is refused on a 1280x800
        // desktop because its height is greater.
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0 || desktop.w < w || desktop.h < h) {
            Platform::DebugOutput(
                "!!! GraphicsManager::Resize - Failed to go fullscreen with resolution %ix%i !!!\n", w, h);
            return false;
        }
        if (desktop.w != w || desktop.h != h) {
            Platform::DebugOutput(
                "!!! GraphicsManager::Resize - Fullscreen resolution %ix%i is enlarged to %ix%i !!!\n", w, h,
                desktop.w, desktop.h);
        }
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_SetWindowFullscreen(window, previousFlags);
            return false;
        }
        backBuffer = Size(static_cast<float>(desktop.w), static_cast<float>(desktop.h));
    } else {
        // Full screen is left before the size is set, since the new size and position are meant
        // for the ordinary window.
        if (SDL_SetWindowFullscreen(window, 0) != 0) {
            SDL_SetWindowFullscreen(window, previousFlags);
            return false;
        }
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(window);
    }
    windowed = toWindowed;
    requestedSize = size;
    // This is the size expected from SDL. RefreshActualSize corrects it at the next Update if the
    // renderer reports something else, as it can on a high-density display.
    actualSize = backBuffer;
    ApplyPictureLayout();
    return true;
}

// The base of rectangles, bars and straight lines. While drawing is off it reports success, and so
// does a quad that covers no pixel, so false means that SDL itself failed.
bool GraphicsManager::FillQuad(float left, float top, float width, float height, Color color) {
    if (!drawing) {
        return true;
    }
    const Transform device = DeviceTransform();
    const Point a = device.Apply(Point(left, top));
    const Point b = device.Apply(Point(left + width, top + height));
    // Pixel x is covered when left ≤ x < right; nothing outside the output is drawn, so the
    // edges are kept within it (which also keeps any position a defined int).
    const double outputWidth = drawingToTarget ? requestedSize.width : actualSize.width;
    const double outputHeight = drawingToTarget ? requestedSize.height : actualSize.height;
    // Rounding both edges up gives the coverage rule: edges 10.5 and 12.5 become 11 and 13, which
    // fills pixels 11 and 12. Two quads sharing an edge round it alike, so they neither overlap
    // nor leave a gap.
    const auto edge = [](double value, double limit) {
        return TruncateToInt(std::clamp(std::ceil(value), 0.0, limit));
    };
    // A negative size or a mirroring transform can swap the corners, so the smaller coordinate is
    // taken as the start.
    const int x0 = edge(std::min(a.x, b.x), outputWidth);
    const int x1 = edge(std::max(a.x, b.x), outputWidth);
    const int y0 = edge(std::min(a.y, b.y), outputHeight);
    const int y1 = edge(std::max(a.y, b.y), outputHeight);
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    return SDL_SetRenderDrawColor(renderer, color.red, color.green, color.blue, color.alpha) == 0 &&
           SDL_RenderFillRect(renderer, &pixels) == 0;
}

// Both end pixels belong to the line. Horizontal and vertical lines become quads on whole pixels,
// and slanted ones a rotated rectangle of two triangles. A line without length or thickness
// returns false and writes no debug line.
bool GraphicsManager::DrawLine(Point from, Point to, Color color, unsigned thickness) {
    if (!Running()) {
        return false;
    }
    if (!drawing) {
        return true;
    }
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if ((dx == 0.0f && dy == 0.0f) || thickness == 0) {
        return false;
    }
    const float t = static_cast<float>(thickness);
    bool drawn = true;
    if (dx == 0.0f) {
        // Centres the thickness on the pixel: for x = 10, a thickness of 1 starts at 10 and fills
        // column 10, while 3 starts at 9 and fills columns 9 to 11. The extra 1 in the height
        // includes the end pixel, so y from 5 to 8 fills four rows. An upward line starts from its
        // other end.
        const float left = from.x - t * 0.5f + 0.5f;
        drawn = dy > 0.0f ? FillQuad(left, from.y, t, dy + 1.0f, color)
                          : FillQuad(left, to.y, t, 1.0f - dy, color);
    } else if (dy == 0.0f) {
        const float top = from.y - t * 0.5f + 0.5f;
        drawn =
            dx > 0.0f ? FillQuad(from.x, top, dx + 1.0f, t, color) : FillQuad(to.x, top, 1.0f - dx, t, color);
    } else {
        // acos can't tell the sign of dy, as its result lies between 0 and pi. Swapping the ends
        // makes dy positive, so the angle is right: (0, 0) to (3, -4) becomes a line from (3, -4)
        // with dx = -3 and dy = 4, giving a cosine of -0.6 and a sine of 0.8.
        if (dy < 0.0f) {
            std::swap(from, to);
            dx = -dx;
            dy = -dy;
        }
        const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        double angle = std::acos(dx / length);
        // Infinite coordinates make the ratio NaN, and the angle then falls back to 0 so that the
        // sine and cosine are defined.
        if (std::isnan(angle)) {
            angle = 0.0;
        }
        const float c = static_cast<float>(std::cos(angle));
        const float s = static_cast<float>(std::sin(angle));
        const float along = static_cast<float>(length) + 1.0f;
        // Moves half the thickness sideways so that the rectangle is centred on the line. For a
        // line from (0, 0) to (3, 4) with thickness 2, the corner is (0.8, -0.6) and the width
        // axis (-1.6, 1.2), so the opposite side lies at (-0.8, 0.6).
        Point corner(from.x + s * t * 0.5f, from.y - c * t * 0.5f);
        if (dx < 0.0f) {
            corner.x += 1.0f;
        }
        const Vector lengthAxis(c * along, s * along);
        const Vector widthAxis(-s * t, c * t);
        const Transform device = DeviceTransform();
        const Point p0 = device.Apply(corner);
        const Point p1 = device.Apply(corner + lengthAxis);
        const Point p2 = device.Apply(corner + lengthAxis + widthAxis);
        const Point p3 = device.Apply(corner + widthAxis);
        const SDL_Vertex vertices[4] = {Vertex(p0.x, p0.y, color), Vertex(p1.x, p1.y, color),
                                        Vertex(p2.x, p2.y, color), Vertex(p3.x, p3.y, color)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        drawn = SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6) == 0;
    }
    if (!drawn) {
        Platform::DebugOutput("!!! GraphicsManager::DrawLine - failed to draw line (0x%X) !!!\n",
                              kSdlFailure);
        return false;
    }
    return true;
}

bool GraphicsManager::DrawRectangle(Rectangle rectangle, Color fill, Color border, unsigned borderThickness,
                                    float) {
    if (!Running() || rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom) {
        return false;
    }
    // The size is rounded apart from the position, so a rectangle keeps its size as it moves by
    // fractions. Edges 10.4 and 20.6 give a width of 10 from x = 10.
    const float width = std::trunc(rectangle.right - rectangle.left + 0.5f);
    const float height = std::trunc(rectangle.bottom - rectangle.top + 0.5f);
    const float x = RoundHalfAway(rectangle.left);
    const float y = RoundHalfAway(rectangle.top);
    const float right = x + width;
    const float bottom = y + height;
    bool drawn = true;
    if (border.alpha != 0 && borderThickness > 0) {
        const float t = static_cast<float>(borderThickness);
        // The border straddles the edge, with the odd pixel outside: thickness 3 puts 1 pixel
        // inside and 2 outside, and thickness 1 lies wholly outside.
        const float inner = static_cast<float>(borderThickness / 2);
        const float outer = t - inner;
        const float span = width + outer - inner;
        const float tall = height + outer - inner;
        // The four strips go round like a pinwheel, each ending where the next begins, so no
        // corner is painted twice and a translucent border stays even. The top strip ends at right
        // - inner, exactly where the right one starts. Calling FillQuad before testing drawn lets
        // the remaining strips be painted even if one fails.
        drawn = FillQuad(x - outer, y - outer, span, t, border);
        drawn = FillQuad(x + inner, bottom - inner, span, t, border) && drawn;
        drawn = FillQuad(x - outer, y + inner, t, tall, border) && drawn;
        drawn = FillQuad(right - inner, y - outer, t, tall, border) && drawn;
        if (fill.alpha != 0) {
            // The fill takes the area within the strips' inner edges, so a translucent fill or
            // border doesn't blend with the other.
            drawn =
                FillQuad(x + inner, y + inner, width - 2.0f * inner, height - 2.0f * inner, fill) && drawn;
        }
    } else if (fill.alpha != 0) {
        drawn = FillQuad(x, y, right - rectangle.left, bottom - rectangle.top, fill);
    }
    if (!drawn) {
        Platform::DebugOutput("!!! GraphicsManager::DrawRectangle - failed to draw rectangle (0x%X) !!!\n",
                              kSdlFailure);
        return false;
    }
    return true;
}

TextureHandle GraphicsManager::LoadTexture(const char* fileName, Color colorKey) {
    if (!Running() || fileName == nullptr || fileName[0] == '\0') {
        return TextureHandle();
    }
    if (!Platform::IsValidUtf8(fileName)) {
        Platform::DebugOutput("!!! GraphicsManager::LoadTexture - invalid filename \"%s\" (0x%X) !!!",
                              fileName, static_cast<unsigned>(EILSEQ));
        Platform::DebugOutput("\n");
        return TextureHandle();
    }
    return LoadTextureUtf8(fileName, colorKey);
}

TextureHandle GraphicsManager::LoadTexture(const wchar_t* fileName, Color colorKey) {
    std::string utf8;
    // The conversion comes last in the condition, so it runs only on a non-null, non-empty name
    // while the manager is running.
    if (!Running() || fileName == nullptr || fileName[0] == L'\0' || !Platform::WideToUtf8(fileName, utf8)) {
        return TextureHandle();
    }
    return LoadTextureUtf8(utf8, colorKey);
}

// Loading one spelling of a name again adds a reference to its record, and this step compares the
// name alone, not the colour key. A new spelling gets a new record. Loading "a\\b.png" twice and
// "a/b.png" once with the same key leaves two records with 2 and 1 references, over one image with
// 2 users.
TextureHandle GraphicsManager::LoadTextureUtf8(const std::string& fileName, Color colorKey) {
    TextureHandle shared;
    textures.Visit([&](TextureHandle handle, TextureRecord& record) {
        if (record.fileName != fileName) {
            return true;
        }
        ++record.referenceCount;
        shared = handle;
        return false;
    });
    if (shared.IsValid()) {
        return shared;
    }
    // Another spelling of the same file ("a\\b.png" and "a/b.png") with the same colour key
    // gets a handle of its own over the image already on the device.
    const std::string imageKey = ImageKey(fileName, colorKey);
    auto image = images.find(imageKey);
    if (image == images.end()) {
        std::optional<LoadedImage> loaded = DecodeImage(fileName, imageKey, colorKey);
        if (!loaded) {
            return TextureHandle();
        }
        image = images.emplace(imageKey, *loaded).first;
    }
    const TextureHandle handle = textures.Store(TextureRecord{fileName, imageKey, 1, image->second.texture,
                                                              image->second.width, image->second.height});
    // An image counts records, not loads, so it gains a user only when a record was stored. If no
    // handle could be given, an image without users is destroyed at once, while one that other
    // records use is kept.
    if (handle.IsValid()) {
        ++image->second.users;
    } else if (image->second.users == 0) {
        SDL_DestroyTexture(image->second.texture);
        images.erase(image);
    }
    return handle;
}

bool GraphicsManager::RendererTakes(uint32_t pixelFormat) const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == pixelFormat) {
            return true;
        }
    }
    return false;
}

// Only queues work, without touching the renderer, so it may be called before Initialize and is
// refused only after Terminate. The key has to be built just as LoadTextureUtf8 builds it, or the
// load wouldn't find the waiting picture. The queue is created with the first file that needs it.
void GraphicsManager::DecodeAhead(const std::vector<std::string>& fileNames, Color colorKey) {
    if (state == State::Terminated) {
        return;
    }
    for (const std::string& fileName : fileNames) {
        if (fileName.empty() || !Platform::IsValidUtf8(fileName.c_str())) {
            continue;
        }
        const std::string imageKey = ImageKey(fileName, colorKey);
        if (images.count(imageKey) != 0) {
            continue;
        }
        if (decodeAhead == nullptr) {
            decodeAhead = std::make_unique<ImageDecodeQueue>(DecodeAheadWorkers(), kDecodeAheadBytes);
        }
        decodeAhead->Add(imageKey, fileName);
    }
}

// Takes the picture from the decode queue if it is there, otherwise decodes the file on this
// thread. This function owns the surface from then on and frees it once the texture is made. The
// image comes back with no users; the caller counts them.
std::optional<GraphicsManager::LoadedImage> GraphicsManager::DecodeImage(const std::string& fileName,
                                                                         const std::string& imageKey,
                                                                         Color colorKey) {
    std::optional<DecodedImage> ahead = decodeAhead ? decodeAhead->Take(imageKey) : std::nullopt;
    const DecodedImage decoded = ahead ? *ahead : DecodeImageFile(fileName);
    if (!decoded.readable) {
        Platform::DebugOutput("!!! GraphicsManager::LoadTexture - cannot read \"%s\" !!!\n",
                              fileName.c_str());
        return std::nullopt;
    }
    SDL_Surface* pixels = decoded.pixels;
    if (pixels == nullptr) {
        Platform::DebugOutput("!!! GraphicsManager::LoadTexture - \"%s\" is not an image (%s) !!!\n",
                              fileName.c_str(), decoded.error.c_str());
        return std::nullopt;
    }
    // The decoder's pixels go to the device as they are wherever the renderer takes their
    // format (a PNG with alpha decodes to bytes in R, G, B, A order, which every renderer
    // here takes). Only formats it does not take, and a colour key on pixels without an
    // alpha channel to clear, are converted first.
    const bool keyed = colorKey.Packed() != 0;
    const bool hasAlpha32 = pixels->format->BytesPerPixel == 4 && pixels->format->Amask != 0;
    // If the renderer's formats can't be queried, RendererTakes returns false and the pixels are
    // converted, which costs time but gives a known layout. The original surface is freed whether
    // or not the conversion succeeds.
    if (!RendererTakes(pixels->format->format) || (keyed && !hasAlpha32)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
        pixels = converted;
        if (pixels == nullptr) {
            return std::nullopt;
        }
    }
    // The whole pixel is compared, alpha included: in ARGB8888 an opaque magenta key is
    // 0xFFFF00FF, and a half-transparent magenta pixel doesn't match. Matching pixels become 0,
    // which is fully transparent. A packed key of 0 means that there is no colour key.
    if (keyed && SDL_LockSurface(pixels) == 0) {
        const uint32_t key =
            SDL_MapRGBA(pixels->format, colorKey.red, colorKey.green, colorKey.blue, colorKey.alpha);
        for (int row = 0; row < pixels->h; ++row) {
            // Rows are reached through the pitch because a surface may pad them, so the width
            // times four isn't a reliable step.
            auto* line =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + row * pixels->pitch);
            for (int column = 0; column < pixels->w; ++column) {
                if (line[column] == key) {
                    line[column] = 0;
                }
            }
        }
        SDL_UnlockSurface(pixels);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    LoadedImage image{texture, static_cast<float>(pixels->w), static_cast<float>(pixels->h), 0};
    SDL_FreeSurface(pixels);
    if (texture == nullptr) {
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return image;
}

void GraphicsManager::ReleaseImage(const std::string& imageKey) {
    const auto image = images.find(imageKey);
    if (image != images.end() && --image->second.users <= 0) {
        SDL_DestroyTexture(image->second.texture);
        images.erase(image);
    }
}

bool GraphicsManager::UnloadTexture(TextureHandle& texture) {
    if (!Running() || !texture.IsValid()) {
        return false;
    }
    TextureRecord* record = textures.Lookup(texture);
    if (record == nullptr) {
        return false;
    }
    if (--record->referenceCount == 0) {
        // The key is copied because Remove ends the record it belongs to. The record goes first,
        // so no handle refers to the image when ReleaseImage destroys its texture.
        const std::string imageKey = record->imageKey;
        textures.Remove(texture);
        ReleaseImage(imageKey);
    }
    // The caller's handle is cleared even when other references remain, so one holder can't
    // release twice through the same variable. Each successful load needs one unload.
    texture = TextureHandle();
    return true;
}

std::vector<GraphicsManager::ImageOnDevice> GraphicsManager::ImagesOnDevice() const {
    std::vector<ImageOnDevice> list;
    for (const auto& [key, image] : images) {
        list.push_back(
            {key.substr(0, key.rfind('|')), static_cast<int>(image.width), static_cast<int>(image.height)});
    }
    return list;
}

uint32_t GraphicsManager::TexturePixelFormat(TextureHandle texture) const {
    const TextureRecord* record = textures.Lookup(texture);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (record == nullptr || SDL_QueryTexture(record->texture, &format, nullptr, nullptr, nullptr) != 0) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    return format;
}

Size GraphicsManager::GetTextureSize(TextureHandle texture) const {
    const TextureRecord* record = textures.Lookup(texture);
    return record == nullptr ? Size() : Size(record->width, record->height);
}

int GraphicsManager::ReferenceCount(TextureHandle texture) const {
    const TextureRecord* record = textures.Lookup(texture);
    return record == nullptr ? 0 : static_cast<int>(record->referenceCount);
}

// Draws part of a texture for DrawTexture and DrawTextureSection. The position goes through the
// device transform and the scale is multiplied by the transform's. An empty source or a zero scale
// draws nothing and counts as success.
bool GraphicsManager::DrawSprite(SDL_Texture* texture, const Rectangle& source, Point position,
                                 float rotation, Vector pivot, Color tint, Size scale) {
    if (!drawing) {
        return true;
    }
    const Transform device = DeviceTransform();
    const Point origin = device.Apply(position);
    const float scaleX = scale.width * device.scaleX;
    const float scaleY = scale.height * device.scaleY;
    const float drawnWidth = source.Width() * scaleX;
    const float drawnHeight = source.Height() * scaleY;
    if (drawnWidth == 0.0f || drawnHeight == 0.0f || source.Width() <= 0.0f || source.Height() <= 0.0f) {
        return true;
    }
    // A negative scale mirrors the image about its own origin.
    const float shiftX = std::min(0.0f, drawnWidth);
    const float shiftY = std::min(0.0f, drawnHeight);
    const SDL_FRect target{origin.x + shiftX, origin.y + shiftY, std::fabs(drawnWidth),
                           std::fabs(drawnHeight)};
    const SDL_FPoint center{pivot.x * scaleX - shiftX, pivot.y * scaleY - shiftY};
    const int sourceLeft = TruncateToInt(source.left);
    const int sourceTop = TruncateToInt(source.top);
    // The difference is taken in double because subtracting two int edges that lie far apart could
    // overflow.
    const SDL_Rect sourcePixels{sourceLeft, sourceTop,
                                TruncateToInt(static_cast<double>(TruncateToInt(source.right)) - sourceLeft),
                                TruncateToInt(static_cast<double>(TruncateToInt(source.bottom)) - sourceTop)};
    const int flip =
        (drawnWidth < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (drawnHeight < 0.0f ? SDL_FLIP_VERTICAL : 0);
    // SDL keeps these settings on the texture, and handles of the same image share it, so both are
    // set before each draw.
    SDL_SetTextureColorMod(texture, tint.red, tint.green, tint.blue);
    SDL_SetTextureAlphaMod(texture, tint.alpha);
    const int result =
        SDL_RenderCopyExF(renderer, texture, &sourcePixels, &target, rotation * kRadiansToDegrees, &center,
                          static_cast<SDL_RendererFlip>(flip));
    if (result != 0) {
        Platform::DebugOutput("!!! GraphicsManager::DrawTexture - failed to draw texture (0x%X) !!!\n",
                              static_cast<unsigned>(result));
        return false;
    }
    return true;
}

bool GraphicsManager::DrawTexture(TextureHandle texture, Point position, float rotation,
                                  Vector rotationOffset, Color tint, Size scale) {
    const TextureRecord* record = Running() ? textures.Lookup(texture) : nullptr;
    if (record == nullptr) {
        return false;
    }
    return DrawSprite(record->texture, Rectangle(0.0f, 0.0f, record->width, record->height), position,
                      rotation, rotationOffset, tint, scale);
}

bool GraphicsManager::DrawTextureSection(TextureHandle texture, Point position, Rectangle section,
                                         float rotation, Vector rotationOffset, Color tint, Size scale) {
    const TextureRecord* record = Running() ? textures.Lookup(texture) : nullptr;
    if (record == nullptr) {
        return false;
    }
    // Whole edges make the drawn size agree with the texels taken: a section from 0.5 to 16.9
    // becomes 0 to 16 and is drawn 16 wide before scaling.
    const Rectangle pixels(std::trunc(section.left), std::trunc(section.top), std::trunc(section.right),
                           std::trunc(section.bottom));
    return DrawSprite(record->texture, pixels, position, rotation, rotationOffset, tint, scale);
}

bool GraphicsManager::DrawString(const char* text, Point position, Color color, float rotation) {
    if (!Running() || text == nullptr || text[0] == '\0') {
        return false;
    }
    if (!Platform::IsValidUtf8(text)) {
        Platform::DebugOutput("!!! GraphicsManager::DrawString - invalid string (\"%s\") !!!", text);
        Platform::DebugOutput("\n");
        return false;
    }
    return DrawTextString(text, position, color, rotation);
}

bool GraphicsManager::DrawString(const wchar_t* text, Point position, Color color, float rotation) {
    if (!Running() || text == nullptr || text[0] == L'\0') {
        return false;
    }
    std::string utf8;
    if (!Platform::WideToUtf8(text, utf8)) {
        Platform::DebugOutput("!!! GraphicsManager::DrawString - failed to draw Direct3D text (\"%s\") !!!",
                              "?");
        Platform::DebugOutput("\n");
        return false;
    }
    return DrawTextString(utf8, position, color, rotation);
}

// Both DrawString overloads end here with UTF-8. The cache is asked for the text alone and the
// colour is applied as a modulation, so one rendered string serves different colours.
bool GraphicsManager::DrawTextString(const std::string& utf8, Point position, Color color, float rotation) {
    if (!drawing) {
        return true;
    }
    const TextCache::Text* rendered = textCache.Get(utf8);
    if (rendered == nullptr) {
        Platform::DebugOutput("!!! GraphicsManager::DrawString - failed to draw Direct3D text (\"%s\") !!!",
                              utf8.c_str());
        Platform::DebugOutput("\n");
        return false;
    }
    // The text turns about the picture's origin, then goes through the current transform and
    // the letterbox offset.
    const Transform device = DeviceTransform();
    const Point topLeft(std::trunc(position.x), std::trunc(position.y));
    const Point origin = device.Apply(topLeft);
    const Point pictureOrigin = device.Apply(Point(0.0f, 0.0f));
    const SDL_FRect target{origin.x, origin.y, rendered->width * device.scaleX,
                           rendered->height * device.scaleY};
    // SDL measures the centre of rotation from the target's own corner. With no transform, text at
    // (100, 50) gets the centre (-100, -50), which is the picture's origin.
    const SDL_FPoint center{pictureOrigin.x - origin.x, pictureOrigin.y - origin.y};
    SDL_SetTextureColorMod(rendered->texture, color.red, color.green, color.blue);
    SDL_SetTextureAlphaMod(rendered->texture, color.alpha);
    if (SDL_RenderCopyExF(renderer, rendered->texture, nullptr, &target, rotation * kRadiansToDegrees,
                          &center, SDL_FLIP_NONE) != 0) {
        Platform::DebugOutput("!!! GraphicsManager::DrawString - failed to draw Direct3D text (\"%s\") !!!",
                              utf8.c_str());
        Platform::DebugOutput("\n");
        return false;
    }
    return true;
}

// Reads whatever is the current render target: during a scaled frame that is the picture at its
// own size, otherwise the whole window. The vector is sized first because SDL writes rows without
// padding straight into it; at 640x480 that is 307,200 pixels with a pitch of 2,560 bytes.
bool GraphicsManager::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!Running()) {
        return false;
    }
    if (drawingToTarget) {
        width = TruncateToInt(requestedSize.width);
        height = TruncateToInt(requestedSize.height);
    } else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * static_cast<int>(sizeof(uint32_t))) == 0;
}

// Returns 0 when the rate can't be read; SDL also uses 0 for a display that doesn't state one. A
// failed display lookup gives a negative index, and the first display is then used.
int GraphicsManager::GetRefreshRate() const {
    SDL_DisplayMode mode;
    if (window == nullptr ||
        SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool GraphicsManager::SavePicture(const std::string& fileName) {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    if (!ReadPixels(pixels, width, height)) {
        Platform::DebugOutput("!!! GraphicsManager::SavePicture - failed to read the picture (%s) !!!\n",
                              fileName.c_str());
        return false;
    }
    // The surface borrows the vector's memory without copying it, so pixels has to outlive it. The
    // conversion below makes a copy of its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * static_cast<int>(sizeof(uint32_t)),
                                                              SDL_PIXELFORMAT_ARGB8888);
    // The picture is opaque: whatever alpha the renderer leaves is not part of it.
    SDL_Surface* opaque =
        surface != nullptr ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    const bool saved = opaque != nullptr && IMG_SavePNG(opaque, Platform::MapPath(fileName).c_str()) == 0;
    // SDL_FreeSurface accepts null, so both calls also hold when one of the surfaces couldn't be
    // created.
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(surface);
    if (!saved) {
        Platform::DebugOutput("!!! GraphicsManager::SavePicture - failed to write %s !!!\n",
                              fileName.c_str());
    }
    return saved;
}

std::string GraphicsManager::RendererName() const {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) {
        return {};
    }
    return info.name;
}

}  // namespace KRN::KRN_IMPLEMENTATION
