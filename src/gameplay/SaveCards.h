#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Handles.h"
#include "gameplay/SaveFiles.h"

// The cards the save and load screens show the saves on: the highlighted save as a large
// card in the middle of the screen with all its details (name, date, portrait, level,
// objective, difficulty), and its neighbours as smaller cards to its left and right with
// their name, portrait and objective. Both screens lay them out the same way.
namespace SaveCards {

// The portrait of a class by the class name a save holds; the invalid handle for none.
using PortraitLookup = std::function<KRN::TextureHandle(const std::string& className)>;

// Draws the cards around `slots[index]`; nothing for an index outside the list.
void Render(const std::vector<SaveFiles::SaveSlot>& slots, int index, const PortraitLookup& portraitOf);

}  // namespace SaveCards
