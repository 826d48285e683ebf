#pragma once

#include "common/Image.h"
#include "sprites/Humans.h"

// Faces for the screens: the class portraits of the HUD, the save cards and the party screen;
// the dialogue icons beside speech; and the skill icons of the HUD's skill bar. All painted
// with the same shaded parts as the sprites, seen from the front.

// A head-and-shoulders bust of the class on its own backdrop, `size` pixels square.
Image Portrait(HumanKind kind, int size);

// The class's skill as a bold symbol on a rounded tile, 256 x 256.
Image SkillIcon(HumanKind kind);
