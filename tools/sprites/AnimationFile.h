#pragma once

#include <string>
#include <vector>

#include "common/Image.h"

// The animation files the game loads: named animations whose frames are cut from one sprite
// sheet per file. The generator draws each frame as its own picture, packs the pictures
// into the sheet and writes the XML that describes them.

struct IntPoint {
    int x = 0, y = 0;
};

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct FrameArt {
    Image picture;
    float duration = 0.1f;
    std::string event = "none";
    // Frame-local, measured from the picture's top-left.
    IntPoint anchor;
    // The game adds this to the owner's top-left. That is the frame's top-left whenever the
    // anchor sits at half the owner's size; `ownerOrigin` is where the owner's top-left lies
    // in the frame when it does not (the chainsaw arm's larger frames).
    IntPoint weaponPoint;
    IntPoint ownerOrigin;
    // Frame-local as the game reads it (see BoxAroundArt).
    IntRect collision;
    // Relative to the owner's position, not to the frame.
    IntRect active;
};

struct AnimationArt {
    std::string name;
    bool loops = true;
    std::vector<FrameArt> frames;
};

struct AnimationFile {
    std::string xmlName;    // under resources/xml/
    std::string sheetName;  // under resources/graphics/
    std::vector<AnimationArt> animations;
};

// The collision rectangle to write so that the game's hit box covers the frame-local box
// (left, top, width, height) of the art when the owner is not turned. The game places the
// box's left edge at position + anchor.x − x (the horizontal offset is mirrored about the
// anchor) and its top at position − anchor.y + y.
IntRect BoxAroundArt(IntPoint anchor, int left, int top, int width, int height);

// Where each frame sits on the sheet: filled in by PackSheet.
struct PackedFile {
    Image sheet;
    // rectangles[a][f] is the sheet rectangle of frame f of animation a.
    std::vector<std::vector<IntRect>> rectangles;
};

// Lays each animation's frames out left to right in rows (wrapping at maxWidth), with a
// transparent gutter between pictures, on a sheet of power-of-two size.
PackedFile PackSheet(const AnimationFile& file, int maxWidth = 2048);

// The XML text of the file, in the order the game's reader expects.
std::string AnimationXml(const AnimationFile& file, const PackedFile& packed);

// Writes the sheet and the XML below `root` (the repository's resources folder).
bool WriteAnimationFile(const AnimationFile& file, const std::string& root);
