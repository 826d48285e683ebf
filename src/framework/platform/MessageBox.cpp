#include "framework/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "framework/platform/DebugLog.h"

namespace KRN::Platform {

namespace {
bool silenced = false;
int count = 0;
std::string lastText;

bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text, bool isError) {
    ++count;
    lastText = text;
    // Also on stderr and in the log, where a player starting from a terminal, or attaching
    // the log to a report, sees it after the box is gone.
    const std::string line = "[" + caption + "] " + text + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    AppendToDebugLog(line);
    if (!silenced && HasRealDisplay()) {
        const Uint32 flags = isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
        (void)SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), SDL_GetKeyboardFocus());
    }
}

void SetMessageBoxSilenced(bool value) {
    silenced = value;
}

int MessageBoxCount() {
    return count;
}

std::string LastMessageBoxText() {
    return lastText;
}

}  // namespace KRN::Platform
