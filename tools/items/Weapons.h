#pragma once

#include <vector>

#include "common/Image.h"

// The fifteen weapons a character can hold and find on the ground. Each has two pictures,
// both in light greys because the game tints them with the weapon's quality colour:
// - held: seen from above, muzzle or blade up, exactly width × height pixels; the game puts
//   the point 85 % of the way down (the grip) in the owner's hand;
// - lying: the weapon on its side, muzzle or blade to the right, height × width pixels, the
//   rectangle a character touches to pick it up. The pickup file puts it in the top rows of
//   a square canvas (see PickupCanvas), because the game draws the pickup image whole and
//   then its (0, 0)-(width, height) section over it, and that section then falls on the
//   same pixels.
struct WeaponArt {
    const char* name;        // as the game names it
    const char* pickupFile;  // under resources/graphics/weaponPickups/
    const char* heldFile;    // under resources/graphics/weaponsHeld/
    int width;
    int height;
    Image (*held)();
    Image (*lying)();
};

const std::vector<WeaponArt>& Weapons();

// The held picture as shipped: the painted weapon, its ink outline, and a soft shadow of ink at
// part opacity on the clear pixels round the outline, so the weapon stands off the ground it
// is carried over. A ring rather than an offset: the game turns the picture with its owner.
Image HeldPicture(const WeaponArt& weapon);

// The pickup image: a transparent height × height canvas with the lying weapon in its top
// `width` rows.
Image PickupCanvas(const WeaponArt& weapon);

// Painters, one file per family.
Image HeldStick();
Image LyingStick();
Image HeldKnife();
Image LyingKnife();
Image HeldSledgehammer();
Image LyingSledgehammer();

Image HeldNineMillimetre();
Image LyingNineMillimetre();
Image HeldMagnum();
Image LyingMagnum();
Image HeldDesertEagle();
Image LyingDesertEagle();
Image HeldDoubleBarrel();
Image LyingDoubleBarrel();
Image HeldSpas();
Image LyingSpas();
Image HeldSawedOff();
Image LyingSawedOff();

Image HeldBarrett();
Image LyingBarrett();
Image HeldDragunov();
Image LyingDragunov();
Image HeldIntervention();
Image LyingIntervention();
Image HeldBuzzsawLauncher();
Image LyingBuzzsawLauncher();
Image HeldFlamethrower();
Image LyingFlamethrower();
Image HeldMinigun();
Image LyingMinigun();
