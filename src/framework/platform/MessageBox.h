#pragma once

#include <string>

namespace KRN::Platform {

// A modal message box over the game window with an OK button. The text also goes to stderr
// and the log; without a display (or while silenced) there is no box, so a headless run never
// blocks on it.
void ShowMessageBox(const std::string& caption, const std::string& text, bool isError);

// Tests silence the box; the number of boxes asked for since is still counted, and the last
// one's text kept.
void SetMessageBoxSilenced(bool silenced);
int MessageBoxCount();
std::string LastMessageBoxText();

}  // namespace KRN::Platform
