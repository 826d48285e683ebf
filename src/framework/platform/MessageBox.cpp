#include "framework/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace KRN::Platform {

namespace {
bool silenced = false;
int count = 0;

bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text, bool isError) {
    ++count;
    if (!silenced && HasRealDisplay()) {
        const Uint32 flags = isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
        if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), SDL_GetKeyboardFocus()) == 0) {
            return;
        }
    }
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
}

void SetMessageBoxSilenced(bool value) {
    silenced = value;
}

int MessageBoxCount() {
    return count;
}

}  // namespace KRN::Platform
