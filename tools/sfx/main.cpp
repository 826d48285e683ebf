// Synthesises every sound effect of the game into resources/audio/Sound Effects/ as 16-bit
// mono 44.1 kHz WAVE files, levelled to one loudness scale, and draws pictures of a few of
// them into docs/audio/. Deterministic: every noise source has a fixed seed.
// (The win and lose jingles are music and come from tool_music.)
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AudioPicture.h"
#include "Effects.h"
#include "Levels.h"
#include "common/WaveWriter.h"

namespace {

using Levels::Loudness;

// One row of the effect table: how to make a sound, how loud it should end up and how main treats
// it.
struct Effect {
    const char* file;  // under resources/audio/Sound Effects/
    // Takes no arguments, so a generator that needs a variant or level is wrapped in a lambda that
    // supplies it, as with Grunt and Laser.
    std::function<Dsp::Buffer()> make;
    Loudness loudness;
    // Selects the loop version of DC removal, the seam report and the loop option of the picture.
    // It isn't passed to the WAVE writer.
    bool loops;
    bool picture;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. main handles the rows in this order; a new effect needs only a row here.
const std::vector<Effect>& AllEffects() {
    using namespace Effects;
    static const std::vector<Effect> effects = {
        {"HumanGrunt1.wav", [] { return Grunt(1); }, Loudness::Voice, false, true},
        {"HumanGrunt2.wav", [] { return Grunt(2); }, Loudness::Voice, false, false},
        {"HumanGrunt3.wav", [] { return Grunt(3); }, Loudness::Voice, false, false},
        {"pistol.wav", Pistol, Loudness::Weapon, false, true},
        {"shotgun.wav", Shotgun, Loudness::Blast, false, true},
        {"sniper.wav", Sniper, Loudness::Blast, false, true},
        {"thud1.wav", WallThud, Loudness::Voice, false, false},
        {"flameThrower.wav", FlamethrowerLoop, Loudness::Ambient, true, true},
        {"chainsaw.wav", Chainsaw, Loudness::Weapon, false, false},
        {"chainsawlauncher.wav", BuzzsawLauncher, Loudness::Weapon, false, false},
        {"spitting.wav", Spit, Loudness::Voice, false, false},
        {"stickSwinging.wav", StickSwing, Loudness::Voice, false, false},
        {"knifeSwing.wav", KnifeSwing, Loudness::Voice, false, false},
        {"knifeStab.wav", KnifeStab, Loudness::Voice, false, false},
        {"sledgeSwinging2.wav", SledgeSwing, Loudness::Voice, false, false},
        {"Slash.wav", MutantSlash, Loudness::Voice, false, false},
        {"Allure.wav", Allure, Loudness::Cue, false, false},
        {"Mortar.wav", Mortar, Loudness::Blast, false, false},
        {"Stampede.wav", StampedeLoop, Loudness::Ambient, true, true},
        {"rifleReloadSFX.wav", RifleReload, Loudness::Voice, false, false},
        {"healthPickupSFX.wav", HealthPickup, Loudness::Cue, false, false},
        {"coin.wav", Coin, Loudness::Cue, false, true},
        {"trick_shot.wav", TrickShot, Loudness::Weapon, false, false},
        {"blood_splosion.wav", BloodSplosion, Loudness::Weapon, false, false},
        {"blood_transfusion.wav", BloodTransfusion, Loudness::Cue, false, false},
        {"chain_lightning.wav", ChainLightning, Loudness::Weapon, false, false},
        {"crit_shot.wav", CritShot, Loudness::Weapon, false, false},
        {"dead_shield.wav", DeadShield, Loudness::Cue, false, false},
        {"shield_full.wav", ShieldFull, Loudness::Cue, false, false},
        {"heals.wav", Heals, Loudness::Cue, false, false},
        {"knockback.wav", Knockback, Loudness::Weapon, false, false},
        {"GeigerCounterv2.wav", Geiger, Loudness::Cue, false, true},
        {"BearTrap.wav", BearTrap, Loudness::Weapon, false, false},
        {"pitfallCollision.wav", Pitfall, Loudness::Voice, false, false},
        {"Ambul_sfx.wav", AmbulanceLoop, Loudness::Ambient, true, true},
        {"Storm_Lvl2.wav", BulletStormLoop, Loudness::Weapon, true, true},
        {"revving.wav", Revving, Loudness::Weapon, false, false},
        {"Laser_Lvl1.wav", [] { return Laser(1); }, Loudness::Ambient, false, true},
        {"Laser_Lvl3.wav", [] { return Laser(3); }, Loudness::Weapon, false, false},
        {"Nuke_sfx.wav", Nuke, Loudness::Blast, false, true},
        {"Gunfire.wav", Gunfire, Loudness::Weapon, false, false},
    };
    return effects;
}

// How big the jump across the loop seam is, against the sound's typical sample-to-sample step.
float SeamJump(const Dsp::Buffer& buffer) {
    // The result is the seam step divided by the mean absolute step. With a mean of 0.01, a last
    // sample of 0.20 and a first of 0.23 it is 3; around 1 the seam is no rougher than the rest.
    // The buffer must hold at least two samples, as the mean divides by size - 1.
    double steps = 0.0;
    for (size_t i = 1; i < buffer.size(); ++i) {
        steps += std::fabs(buffer[i] - buffer[i - 1]);
    }
    const double typical = steps / static_cast<double>(buffer.size() - 1);
    // The floor avoids dividing by zero when all samples are equal, in which case the result is 0.
    return static_cast<float>(std::fabs(buffer.front() - buffer.back()) / std::max(typical, 1e-9));
}

std::string PictureName(const char* file) {
    std::string name = file;
    // Cuts at the last dot, so "coin.wav" becomes "docs/audio/sfx-coin.png". With no dot, rfind
    // returns npos and the whole name is kept.
    name = name.substr(0, name.rfind('.'));
    return "docs/audio/sfx-" + name + ".png";
}

}  // namespace

// Each sound is made, freed of DC, levelled, written, measured and, if asked for, drawn. The
// printed figures and the picture therefore show the levelled sound. Paths are relative, so the
// program has to be started from the folder that holds resources and docs.
int main() {
    const std::string folder = "resources/audio/Sound Effects/";
    bool ok = true;
    for (const Effect& effect : AllEffects()) {
        Dsp::Buffer sound = effect.make();
        // DC is removed before levelling, because a constant offset adds to peak and RMS without
        // being heard.
        if (effect.loops) {
            Dsp::RemoveDcLoop(sound);
        } else {
            Dsp::RemoveDc(sound);
        }
        Levels::Apply(sound, effect.loudness);
        // The write stands before && ok so that it still runs after an earlier failure. Swapped,
        // one failed file would stop every later one from being written. The picture call below
        // follows the same pattern.
        ok = Wave::Write(folder + effect.file, sound, 1, Dsp::kSampleRate) && ok;
        std::printf("%-22s %5.2f s  peak %5.3f  loudest %5.3f", effect.file,
                    static_cast<float>(sound.size()) / Dsp::kSampleRate, Dsp::Peak(sound),
                    Dsp::LoudestRms(sound));
        if (effect.loops) {
            std::printf("  loop seam %.2f x a typical step", SeamJump(sound));
        }
        std::printf("\n");
        if (effect.picture) {
            AudioPicture::Options options;
            options.loop = effect.loops;
            ok = AudioPicture::Save(PictureName(effect.file), sound, options) && ok;
        }
    }
    // A single failed write or picture is enough for a non-zero exit code, though the remaining
    // effects are still processed.
    return ok ? 0 : 1;
}
