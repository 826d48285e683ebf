#pragma once

#include "common/Image.h"

// The main menu as the game lays it out, drawn from the shipped files: the backdrop's
// bottom-right 800 x 600, the title at (600, 50), the five rows at x 50 every 50 px from y 50,
// the "I" marker at 0.8 scale beside the selected row, and the cursor.
[[nodiscard]] bool PaintMainMenuMockup(Image& out, int selectedRow, bool playChoices);

// The new-game screen as the game draws it over the backdrop: the picture at (50, 50), the
// class and difficulty frames, the class texts from "resources/Class Info.txt", the labels
// and the marker on "Begin".
[[nodiscard]] bool PaintNewGameMockup(Image& out, int selectedClass, int selectedDifficulty);

// The credits as the game shows them: the picture drawn at (-50, scrollY) squashed to 0.8 of
// its height over the backdrop.
[[nodiscard]] bool PaintCreditsMockup(Image& out, int scrollY);
