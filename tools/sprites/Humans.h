#pragma once

#include "sprites/Painter.h"

// The people of the wasteland seen from above, facing up: the five classes (whom the
// townsfolk and bandits also wear) and Jane. A figure is drawn from parts placed by a pose,
// so the walk cycle and the melee swing are real motion of feet, arms and shoulders.

enum class HumanKind { Gunslinger, Sniper, Brawler, Medic, Cyborg, Jane };

// Where the limbs are in one frame. Offsets are in figure units from the figure's centre
// (x right, y down, facing up); the painter scales them for the larger Jane.
struct HumanPose {
    // -1 … 1: the left foot forward (positive) or the right foot forward (negative).
    float stride = 0;
    // The hand that holds the weapon, and the other one.
    V2 weaponHand{9, -14};
    V2 otherHand{-13, 3};
    // The upper body's turn in radians, clockwise on screen: positive brings the left
    // shoulder forward, as a rifleman stands.
    float torsoAngle = 0;
    // Sideways swing of coat tails and hair, in units.
    float sway = 0;
};

struct HumanLook {
    HumanKind kind;
    // Figure units to pixels: 1 for the classes, 1.5 for Jane.
    float scale = 1.0f;
};

// The pose a class stands in with its weapon ready (the idle frame).
HumanPose ReadyPose(HumanKind kind);
// The walk cycle's pose at phase 0 … 1.
HumanPose WalkPose(HumanKind kind, float phase);
// The melee swing's pose at progress 0 … 1 (the weapon hand sweeps from right to left).
HumanPose SwingPose(HumanKind kind, float progress);

// Draws the figure centred on `centre` (pixels). With `finish` it ends with the ink outline;
// without, the caller adds parts (a chainsaw) and calls Finish itself.
void DrawHuman(Painter& painter, V2 centre, const HumanLook& look, const HumanPose& pose, bool finish = true);

// The pixel a pose's weapon hand lands on for a figure centred on `centre`.
V2 WeaponHandPixel(V2 centre, const HumanLook& look, const HumanPose& pose);
