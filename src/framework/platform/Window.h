#pragma once

#include <string>

namespace KRN::Platform {

// What the window tells the program, one event at a time. Everything else SDL reports is
// consumed here (the input manager samples the keyboard, mouse and controllers itself).
struct WindowEvent {
    enum class Kind {
        // The program should end with `exitCode`.
        Quit,
        // The client area is now `width` × `height`.
        Size,
        FocusLost,
        // Part of the window must be redrawn (the frame loop redraws everything anyway).
        Paint,
    };
    Kind kind = Kind::Paint;
    int exitCode = 0;
    int width = 0;
    int height = 0;
};

// Starts SDL's video and event subsystems and hides the system cursor (the game draws its
// own). False when there is no video.
[[nodiscard]] bool StartVideo();
void StopVideo();

// Creates the hidden, resizable game window with the given title and client size, centred
// on the primary screen, and makes it the shared game window. False when it cannot be made.
[[nodiscard]] bool CreateMainWindow(const char* title, int clientWidth, int clientHeight);
void ShowMainWindow();
void DestroyMainWindow();
// Sets the window icon from a Windows icon file, using its image of `size` × `size` pixels
// when it has one. A missing or unreadable file leaves the default icon.
bool SetMainWindowIcon(const std::string& fileName, int size);
// Restores a minimised or hidden window and brings it to the front.
void RaiseMainWindow();

// Takes one pending event without waiting; false when there is none.
bool PollWindowEvent(WindowEvent& event);
// Makes the next PollWindowEvent answer Quit with this code.
void PostQuit(int exitCode);

}  // namespace KRN::Platform
