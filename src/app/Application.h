#pragma once

namespace KRN::Platform {
struct WindowEvent;
}

// The program: refuses a second copy, opens the window, runs Game's frame loop whenever no
// window event is waiting, and tears everything down. Returns the process exit code:
// 0 window closed, 1 quit from the menu (or another copy is running), −2 no window,
// −3 a manager failed to start, −10 a manager failed during a frame.
int RunApplication();

// The window procedure: what the game does with each window event other than Quit.
void HandleWindowEvent(const KRN::Platform::WindowEvent& event);
