#pragma once

// The characters' sprites as the game draws them: each frame of a named animation cut from its
// sprite sheet, read through the game's own animation loader from the shipped files.

#include <string>
#include <vector>

#include "support/PictureFile.h"

namespace CharacterSprites {

struct Frame {
    TestSupport::PictureFile picture;  // the frame's section of its sheet
    int anchorX = 0;
    int anchorY = 0;
};

// The animation files of everyone who walks the world, in the order the game loads them.
inline const char* const kCharacterFiles[] = {
    "BrawlerAnim.xml", "MedicAnim.xml",  "GunAnim.xml",      "SniperAnim.xml",   "CyborgAnim.xml",
    "Jane.xml",        "MUTts_Anim.xml", "RADiant_Anim.xml", "Radzard_Anim.xml", "Radzilla_Anim.xml"};

// Every frame of the animation `name`, loaded from resources/xml/ under the source tree; empty
// when it cannot be read.
std::vector<Frame> LoadFrames(const std::string& name);

}  // namespace CharacterSprites
