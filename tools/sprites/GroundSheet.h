#pragma once

#include <string>
#include <vector>

#include "common/Image.h"
#include "sprites/AnimationFile.h"

// The review sheet of the characters on the ground they walk: every character's first walk
// frame, as townsfolk and as an enemy where the game tints it, laid on the grounds most of
// the map is made of and on its darkest and lightest ground, as the game draws them. The
// grounds come from the shipped world.xml and its tileset (the world generator's output).

struct GroundSheetRow {
    std::string name;
    const AnimationArt* walk = nullptr;
    Palette::Rgba tint = Palette::White;
};

// False when the world file or its tileset cannot be read.
[[nodiscard]] bool GroundSheet(const std::vector<GroundSheetRow>& rows, Image& sheet);
