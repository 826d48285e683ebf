/*
 * Sets up the saw launcher's figures and pictures, and fires only when the cooldown has run out.
 */
#include "entities/BuzzsawLauncher.h"

#include "entities/WeaponKind.h"
#include "entities/WeaponSpread.h"

BuzzsawLauncher::BuzzsawLauncher() {
    baseDamage = 25.0f;
    fireRate = 2.85f;
    spread = 10.0f;
    LoadImages("buzzsawLauncher.png", "buzzSawLauncher_top.png", KRN::Size(16.0f, 53.0f));
}

// Answers whether a shot went off; while the cooldown is above zero it neither fires nor makes a
// sound.
bool BuzzsawLauncher::Use() {
    if (cooldown > 0.0f) {
        return false;
    }
    Fire();
    Play(GameSound::ChainsawLauncher);
    return true;
}

std::string BuzzsawLauncher::GetName() const {
    return "Buzzsaw Launcher";
}

int BuzzsawLauncher::GetWeaponKind() const {
    return WeaponKind::BuzzsawLauncher;
}

float BuzzsawLauncher::GetSpreadAngle() const {
    return fromSkill ? WeaponSpread::Storm() : 0.0f;
}
