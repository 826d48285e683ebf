#pragma once

#include <string>

namespace KRN::Platform {

// A modal message box over the game window with an OK button. Without a display (or while
// silenced) the text goes to stderr instead, so a headless run never blocks on it.
void ShowMessageBox(const std::string& caption, const std::string& text, bool isError);

// Tests silence the box; the number of boxes asked for since is still counted.
void SetMessageBoxSilenced(bool silenced);
int MessageBoxCount();

}  // namespace KRN::Platform
