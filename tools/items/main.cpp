// Generates the item art under resources/graphics/: the fifteen weapons (held and lying on the
// ground), traps, the health kit, bullets, saw blades and spit, the compass, the HUD bars, the
// save screen's and weapon comparison's arrows and the minimap's tile; and the review sheet
// docs/items.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ItemSheet.h"
#include "Pickups.h"
#include "Weapons.h"

namespace {

int failures = 0;

void Save(const Image& image, const std::string& path) {
    if (!image.SavePng(path)) {
        std::fprintf(stderr, "items: cannot write %s\n", path.c_str());
        ++failures;
    }
}

}  // namespace

int main() {
    std::error_code error;
    std::filesystem::create_directories("resources/graphics/weaponPickups", error);
    std::filesystem::create_directories("resources/graphics/weaponsHeld", error);
    for (const WeaponArt& weapon : Weapons()) {
        Save(HeldPicture(weapon), std::string("resources/graphics/weaponsHeld/") + weapon.heldFile);
        Save(PickupCanvas(weapon), std::string("resources/graphics/weaponPickups/") + weapon.pickupFile);
    }
    for (const ItemImage& item : PaintItemImages()) {
        Save(item.image, "resources/graphics/" + item.file);
    }
    Save(PaintItemSheet(), "docs/items.png");
    return failures == 0 ? 0 : 1;
}
