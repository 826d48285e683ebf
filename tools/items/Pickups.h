#pragma once

#include <string>
#include <vector>

#include "common/Image.h"

// Every item picture other than the weapons, each at the size the game draws it at.
struct ItemImage {
    std::string file;  // under resources/graphics/
    Image image;
    std::string note;  // how the game draws it, for the review sheet
};

std::vector<ItemImage> PaintItemImages();

// Hazards.cpp: the traps and the health kit, 50 × 50 each.
Image PaintBearTrap();
Image PaintRadiationPool();  // grey: the game tints it green
Image PaintPitfall();
Image PaintMedkit();

// Projectiles.cpp
Image PaintBullet();   // 64 × 24, its tip to the left
Image PaintBuzzsaw();  // 128 × 128
Image PaintSpittle();  // 64 × 64, its leading blob down

// Hud.cpp
Image PaintCompassDial();                  // 44 × 44
Image PaintCompassNeedle();                // 6 × 26, pointing up, turning about (3, 13)
Image PaintHealthBar();                    // 128 × 8
Image PaintExperienceBar();                // 128 × 8
Image PaintPageArrow(bool pointingRight);  // 128 × 128, inside (20, 10)-(100, 115)
Image PaintBetterArrow();                  // 128 × 128, up
Image PaintWorseArrow();                   // 128 × 128, down
Image PaintMinimapTile();                  // 64 × 64
