/*
 * Holds the table of weapons and turns its painter functions into the two pictures that are saved
 * for each. The table stores function pointers, so reading it paints nothing; PickupCanvas and
 * HeldPicture call the painters when a picture is wanted.
 */
#include "Weapons.h"

#include <algorithm>

// The table is built on the first call and shared afterwards. The sizes repeat those written in
// the painters, so change both together.
const std::vector<WeaponArt>& Weapons() {
    static const std::vector<WeaponArt> weapons = {
        {"Sharp Pointy Stick", "sharpPointyStick.png", "sharpPointyStick_top.png", 9, 45, HeldStick,
         LyingStick},
        {"Knife", "knife.png", "knife_top.png", 16, 54, HeldKnife, LyingKnife},
        {"Sledgehammer", "sledgehammer.png", "sledgeHammer_top.png", 26, 77, HeldSledgehammer,
         LyingSledgehammer},
        {"9mm Pistol", "9mmPistol.png", "9mmPistol_top.png", 12, 47, HeldNineMillimetre, LyingNineMillimetre},
        {".357 Magnum", "357Magnum.png", "357Magnum_top.png", 10, 43, HeldMagnum, LyingMagnum},
        {"Desert Eagle", "desertEagle.png", "desertEagle_top.png", 18, 52, HeldDesertEagle, LyingDesertEagle},
        {"Double Barrel Shotgun", "doubleBarrelShotgun.png", "doubleBarrelShotgun_top.png", 15, 93,
         HeldDoubleBarrel, LyingDoubleBarrel},
        {"Spas 12", "spas12.png", "spas12_top.png", 8, 77, HeldSpas, LyingSpas},
        {"Sawed Off Shotgun", "sawedOffShotgun.png", "sawedOfflShotgun_top.png", 17, 55, HeldSawedOff,
         LyingSawedOff},
        {"Barret .50 cal", "barret50Cal.png", "barret50Cal_top.png", 21, 91, HeldBarrett, LyingBarrett},
        {"Dragunov", "dragunov.png", "dragonov_top.png", 9, 86, HeldDragunov, LyingDragunov},
        {"Intervention", "intervention.png", "intervention_top.png", 18, 90, HeldIntervention,
         LyingIntervention},
        {"Buzzsaw Launcher", "buzzsawLauncher.png", "buzzSawLauncher_top.png", 16, 53, HeldBuzzsawLauncher,
         LyingBuzzsawLauncher},
        {"Flamethrower", "flamethrower.png", "flamethrower_top.png", 16, 60, HeldFlamethrower,
         LyingFlamethrower},
        {"Mini Gun", "gatlingGun.png", "minigun_top.png", 34, 88, HeldMinigun, LyingMinigun},
    };
    return weapons;
}

Image PickupCanvas(const WeaponArt& weapon) {
    // The side comes from the table, not from the art. The knife, 16 × 54, gets a 54 × 54 canvas
    // whose rows 0 to 15 hold the lying picture.
    const int side = std::max(weapon.width, weapon.height);
    Image canvas(side, side);
    canvas.Blit(weapon.lying(), 0, 0);
    return canvas;
}

// The picture keeps its size, so the grip stays at the same point; an outline touching the border
// gets no shadow beyond it.
Image HeldPicture(const WeaponArt& weapon) {
    constexpr uint8_t kShadowAlpha = 64;
    const Image art = weapon.held();
    Image out = art;
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            if (art.Get(x, y).a != 0) {
                continue;
            }
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy) {
                for (int dx = -1; dx <= 1 && !beside; ++dx) {
                    // Diagonal neighbours count too, which closes the ring at corners. Only full
                    // opacity casts a shadow.
                    beside = art.Get(x + dx, y + dy).a == 255;
                }
            }
            if (beside) {
                Palette::Rgba shade = Palette::Ink;
                shade.a = kShadowAlpha;
                out.Set(x, y, shade);
            }
        }
    }
    return out;
}
