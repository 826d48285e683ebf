#pragma once

namespace KRN::Platform {
struct WindowEvent;
}

// The program: reads the command line (--help, --version and a usage error print and exit
// without a window), starts the run's log, finds the data and checks the files it cannot do
// without, refuses a second copy, opens the window, runs Game's frame loop whenever no
// window event is waiting, and tears everything down. Returns the process exit code:
// 0 window closed, 1 quit from the menu (or another copy is running), −2 no window,
// 2 a command line it does not understand, −3 a manager failed to start, −4 the data is not
// found or a file it cannot do without is missing or damaged, −10 a manager failed during a
// frame.
int RunApplication(int argc, const char* const* argv);

// The window procedure: what the game does with each window event other than Quit.
void HandleWindowEvent(const KRN::Platform::WindowEvent& event);
