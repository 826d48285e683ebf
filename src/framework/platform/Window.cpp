/*
 * Runs the game's main window on top of SDL, from starting the video subsystem to turning SDL
 * events into the few kinds the program handles. StartVideo comes first, then CreateMainWindow,
 * which leaves the window hidden until it is shown. The window is kept behind GetGameWindow and
 * SetGameWindow, and the functions that need it do nothing when it is null. PollWindowEvent shows
 * each SDL event it takes to the observer, then drops those it has no kind for. PostQuit bypasses
 * SDL's queue through a pending exit code.
 */
#include "framework/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <string>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/GameWindow.h"
#include "framework/platform/IconFile.h"
#include "framework/platform/WindowEventObserver.h"

namespace KRN::Platform {

namespace {
// Far beyond any icon; keeps the sizes handed to SDL in its int range.
constexpr size_t kLargestIconFile = 16u << 20;
// Set by PostQuit, handed out once by PollWindowEvent, and cleared when a window is created, so an
// old quit cannot end a new window's loop.
std::optional<int> pendingQuit;
EventObserver eventObserver = nullptr;
}  // namespace

bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        DebugOutput("!!! Window::StartVideo - no video: %s !!!\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drawing into memory; a game nobody can see is no
    // window at all, unless that driver was asked for by name (the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && (asked == nullptr || asked[0] == '\0')) {
        // Undoes the successful start, so the caller has nothing to stop after a false.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool CreateMainWindow(const char* title, int clientWidth, int clientHeight) {
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                                          clientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        DebugOutput("!!! Window::CreateMainWindow - %s !!!\n", SDL_GetError());
        return false;
    }
    SetGameWindow(window);
    pendingQuit.reset();
    return true;
}

void ShowMainWindow() {
    if (SDL_Window* window = GetGameWindow()) {
        SDL_ShowWindow(window);
    }
}

void DestroyMainWindow() {
    if (SDL_Window* window = GetGameWindow()) {
        // The shared pointer is cleared first, so nothing can fetch a window that is being
        // destroyed.
        SetGameWindow(nullptr);
        SDL_DestroyWindow(window);
    }
}

bool SetMainWindowIcon(const std::string& fileName, int size) {
    SDL_Window* window = GetGameWindow();
    if (window == nullptr) {
        return false;
    }
    const std::optional<std::string> bytes = ReadWholeFile(fileName);
    if (!bytes || bytes->size() > kLargestIconFile) {
        DebugOutput("!!! Window::SetMainWindowIcon - cannot read %s !!!\n", fileName.c_str());
        return false;
    }
    const std::optional<IconImage> image = SelectIconImage(*bytes, size);
    if (!image) {
        DebugOutput("!!! Window::SetMainWindowIcon - %s holds no usable icon !!!\n", fileName.c_str());
        return false;
    }
    SDL_Surface* surface = nullptr;
    if (image->isPng) {
        // The stream reads straight from `bytes` without copying, which is why the surface is
        // decoded while `bytes` still lives. The 1 makes IMG_LoadTyped_RW close the source itself;
        // the icon reader below does not, so that branch closes its own.
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data() + image->offset, static_cast<int>(image->size));
        surface = IMG_LoadTyped_RW(source, 1, "PNG");
    } else {
        // An icon file holding only the chosen image, for SDL_image's icon reader (which
        // would otherwise pick an image by its own rule).
        const std::string_view all(*bytes);
        // The icon header in little-endian 16-bit fields: reserved 0, type 1 for an icon, one
        // image. The explicit length is needed because the text begins with a zero byte.
        std::string single("\0\0\1\0\1\0", 6);
        single.append(all.substr(image->directoryEntry, 16));
        // The copied directory entry still holds the image's offset in the whole file. Here the
        // image follows the 6-byte header and one 16-byte entry, so bytes 18 to 21 are set to 22,
        // stored as 16 00 00 00 in hex.
        const uint32_t imageOffset = 6 + 16;
        for (int b = 0; b < 4; ++b) {
            single[6 + 12 + b] = static_cast<char>((imageOffset >> (8 * b)) & 0xFF);
        }
        single.append(all.substr(image->offset, image->size));
        SDL_RWops* source = SDL_RWFromConstMem(single.data(), static_cast<int>(single.size()));
        surface = IMG_LoadICO_RW(source);
        SDL_RWclose(source);
    }
    if (surface == nullptr) {
        DebugOutput("!!! Window::SetMainWindowIcon - %s: %s !!!\n", fileName.c_str(), SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void RaiseMainWindow() {
    SDL_Window* window = GetGameWindow();
    if (window == nullptr) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & SDL_WINDOW_MINIMIZED) {
        SDL_RestoreWindow(window);
    }
    if (flags & SDL_WINDOW_HIDDEN) {
        SDL_ShowWindow(window);
    }
    SDL_RaiseWindow(window);
    // Coming to the front also takes the keyboard, as a click on the window would.
    SDL_SetWindowInputFocus(window);
}

bool PollWindowEvent(WindowEvent& event) {
    // A posted quit goes ahead of whatever SDL has queued, and SDL's queue is left untouched for
    // the next call.
    if (pendingQuit) {
        event = WindowEvent{WindowEvent::Kind::Quit, *pendingQuit};
        pendingQuit.reset();
        return true;
    }
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) {
        // The observer sees the event before any filtering, including events for other windows and
        // those dropped below.
        if (eventObserver != nullptr) {
            eventObserver(sdlEvent);
        }
        if (sdlEvent.type == SDL_QUIT) {
            event = WindowEvent{WindowEvent::Kind::Quit, 0};
            return true;
        }
        if (sdlEvent.type != SDL_WINDOWEVENT) {
            continue;
        }
        SDL_Window* window = GetGameWindow();
        // A window event may outlive its window in the queue; matching the id keeps a stale one
        // from acting on the present window.
        if (window == nullptr || sdlEvent.window.windowID != SDL_GetWindowID(window)) {
            continue;
        }
        switch (sdlEvent.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                event = WindowEvent{WindowEvent::Kind::Quit, 0};
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                event = WindowEvent{WindowEvent::Kind::Size};
                SDL_GetWindowSize(window, &event.width, &event.height);
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event = WindowEvent{WindowEvent::Kind::FocusLost};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
                event = WindowEvent{WindowEvent::Kind::Paint};
                return true;
            default:
                break;
        }
    }
    return false;
}

void PostQuit(int exitCode) {
    pendingQuit = exitCode;
}

void SetEventObserver(EventObserver observer) {
    eventObserver = observer;
}

}  // namespace KRN::Platform
