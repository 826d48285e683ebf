/*
 * Keeps the settings of the game's particle effects in one constant table, and turns a single
 * entry into either XML text or a list of problems. A caller takes entries from EffectFiles and
 * passes them one at a time to CheckEffect and EffectXml, which neither call each other nor change
 * the entry. EffectXml writes whatever values it is given, so an entry has to be checked
 * separately if bad values are to be noticed. The XML is built bottom-up: Number formats a value,
 * Attribute wraps it with a name, and the element helpers join attributes in a fixed order.
 */
#include "EffectFiles.h"

#include <cmath>
#include <cstdio>

namespace {

// A whole turn in radians, a hair above 2π. It has exactly the four decimals that Number keeps, so
// it reaches the file as 6.2832 with nothing rounded off.
constexpr float kFullCircle = 6.2832f;

// How the game places particles (and so why the values below look as they do):
// - a cone spawns each particle up to `radius` behind the emitter and sends it forward, so a
//   positive speed makes particles converge through the centre and a negative one makes
//   them fly outward; the game never varies a negative speed;
// - effect copies start with rotation 0, so a narrow cone points down (+y), and with a
//   negative speed it spawns particles above the centre and lifts them up;
// - effects on characters are drawn under the characters, so what should be seen must reach
//   past a body's outline (about 24 pixels from its centre);
// - at most one particle is born per frame, so short bursts are counted in frames (about 9
//   in 0.15 s at 60 frames a second) and grow big rather than many.
const std::vector<EffectFile> Effects = {
    {.name = "menuDust",
     .about = "Dust blowing across the menu backdrop. Loaded directly, so its position and the "
              "line it spawns along count: a line running down-right from the left edge, the "
              "dust drifting right on the wind and a little up.",
     .shape = 2,
     .x = -200.0f,
     .y = 440.0f,
     .radius = 380.0f,
     .angle = -0.2f,
     .rate = 0.022f,
     .rateRand = 0.5f,
     .image = "particles/dust.png",
     .width = 12,
     .height = 12,
     .lifetime = 8.5f,
     .lifetimeRand = 0.15f,
     .speed = {150.0f, 120.0f, 0.3f, 0.3f},
     .scale = {0.9f, 0.8f, 0.4f, 0.4f},
     .colourStart = {0.8f, 242, 223, 176},
     .colourEnd = {0.3f, 224, 191, 132},
     .colourStartRand = 0.05f,
     .colourEndRand = 0.1f,
     .spin = {0.6f, 0.6f, 0.5f, 0.5f}},

    {.name = "bloodEffect",
     .about = "Blood spatter where a bullet hits (0.15 s of emission); a death makes it bigger "
              "and longer.",
     .life = 0.15f,
     .radius = 6.0f,
     .angle = kFullCircle,
     .rate = 0.01f,
     .rateRand = 0.3f,
     .image = "particles/splat.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.55f,
     .lifetimeRand = 0.4f,
     .speed = {150.0f, 10.0f, 0.5f, 0.0f},
     .scale = {0.8f, 0.4f, 0.4f, 0.3f},
     .colourStart = {1.0f, 163, 34, 43},
     .colourEnd = {0.0f, 90, 16, 22},
     .spin = {3.0f, 1.0f, 0.3f, 0.3f}},

    {.name = "levelUp",
     .about = "Golden sparks bursting above a character who gains a level.",
     .life = 0.25f,
     .radius = 4.0f,
     .angle = kFullCircle,
     .rate = 0.012f,
     .rateRand = 0.2f,
     .image = "particles/spark.png",
     .width = 16,
     .height = 16,
     .lifetime = 1.1f,
     .lifetimeRand = 0.3f,
     .speed = {140.0f, 15.0f, 0.4f, 0.3f},
     .scale = {1.6f, 0.5f, 0.3f, 0.0f},
     .colourStart = {1.0f, 250, 220, 110},
     .colourEnd = {0.0f, 232, 154, 74},
     .spin = {3.0f, 0.0f, 0.3f, 0.0f}},

    {.name = "radiationEffect",
     .about = "Sickly green glow seeping out of an irradiated character.",
     .radius = 26.0f,
     .angle = kFullCircle,
     .rate = 0.03f,
     .rateRand = 0.4f,
     .image = "particles/softDot.png",
     .width = 16,
     .height = 16,
     .lifetime = 1.1f,
     .lifetimeRand = 0.3f,
     .speed = {-25.0f, -50.0f, 0.0f, 0.0f},
     .scale = {1.2f, 0.4f, 0.3f, 0.0f},
     .colourStart = {1.0f, 184, 242, 90},
     .colourEnd = {0.0f, 95, 191, 42}},

    {.name = "bleedingEffect",
     .about = "Drops of blood spattering round a bleeding character, leaving a trail as it walks.",
     .radius = 28.0f,
     .angle = kFullCircle,
     .rate = 0.08f,
     .rateRand = 0.4f,
     .image = "particles/drop.png",
     .width = 8,
     .height = 8,
     .lifetime = 1.6f,
     .lifetimeRand = 0.3f,
     .speed = {-24.0f, -2.0f, 0.0f, 0.0f},
     .scale = {1.0f, 1.3f, 0.3f, 0.0f},
     .colourStart = {1.0f, 163, 34, 43},
     .colourEnd = {0.0f, 90, 16, 22}},

    {.name = "fire",
     .about = "Flames licking up from a burning character; also the nuke's trail, switched on "
              "and off by the nuke.",
     .radius = 22.0f,
     .angle = 1.6f,
     .rate = 0.015f,
     .rateRand = 0.3f,
     .image = "particles/flame.png",
     .width = 24,
     .height = 24,
     .lifetime = 0.6f,
     .lifetimeRand = 0.35f,
     .speed = {-50.0f, -110.0f, 0.0f, 0.0f},
     .scale = {1.3f, 0.4f, 0.3f, 0.2f},
     .colourStart = {1.0f, 255, 214, 80},
     .colourEnd = {0.0f, 190, 40, 20}},

    {.name = "stunEffect",
     .about = "Dizzy stars twirling over a stunned or slowed character.",
     .radius = 44.0f,
     .angle = 1.8f,
     .rate = 0.06f,
     .rateRand = 0.3f,
     .image = "particles/star.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.9f,
     .lifetimeRand = 0.3f,
     .speed = {-10.0f, -4.0f, 0.0f, 0.0f},
     .scale = {0.9f, 1.2f, 0.2f, 0.0f},
     .colourStart = {1.0f, 250, 220, 110},
     .colourEnd = {0.3f, 232, 154, 74},
     .spin = {5.0f, 2.0f, 0.3f, 0.3f}},

    {.name = "transfusion",
     .about = "Motes of blood drawn up out of a character whose wounds feed the shooter.",
     .radius = 22.0f,
     .angle = 1.4f,
     .rate = 0.045f,
     .rateRand = 0.3f,
     .image = "particles/softDot.png",
     .width = 16,
     .height = 16,
     .lifetime = 1.2f,
     .lifetimeRand = 0.3f,
     .speed = {-30.0f, -60.0f, 0.0f, 0.0f},
     .scale = {1.0f, 0.4f, 0.3f, 0.0f},
     .colourStart = {1.0f, 196, 40, 48},
     .colourEnd = {0.0f, 90, 16, 22}},

    {.name = "allure",
     .about = "Hearts floating up from a character pulled in by Jane's allure.",
     .radius = 30.0f,
     .angle = 1.4f,
     .rate = 0.1f,
     .rateRand = 0.3f,
     .image = "particles/heart.png",
     .width = 16,
     .height = 16,
     .lifetime = 1.1f,
     .lifetimeRand = 0.2f,
     .speed = {-35.0f, -20.0f, 0.0f, 0.0f},
     .scale = {0.8f, 1.3f, 0.2f, 0.0f},
     .colourStart = {1.0f, 232, 96, 120},
     .colourEnd = {0.0f, 163, 34, 43},
     .spin = {1.5f, 1.5f, 0.0f, 0.0f}},

    {.name = "command2",
     .about = "A golden command circle pulsing round the allies of a commanding boss.",
     .rate = 0.45f,
     .rateRand = 0.1f,
     .image = "particles/dashedRing.png",
     .width = 64,
     .height = 64,
     .lifetime = 0.9f,
     .scale = {0.6f, 1.4f, 0.0f, 0.0f},
     .colourStart = {1.0f, 250, 200, 90},
     .colourEnd = {0.1f, 232, 154, 74},
     .spin = {1.5f, 1.5f, 0.0f, 0.0f}},

    {.name = "rage2",
     .about = "Red flickers of fury rising off the allies of a raging boss.",
     .radius = 32.0f,
     .angle = 1.2f,
     .rate = 0.035f,
     .rateRand = 0.3f,
     .image = "particles/streak.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.45f,
     .lifetimeRand = 0.3f,
     .speed = {-30.0f, -60.0f, 0.0f, 0.0f},
     .scale = {1.5f, 0.8f, 0.2f, 0.0f},
     .colourStart = {1.0f, 230, 60, 40},
     .colourEnd = {0.0f, 140, 20, 20}},

    {.name = "Bite",
     .about = "Jaws snapping shut on a mutant's victim.",
     .life = 0.15f,
     .rate = 0.1f,
     .image = "particles/bite.png",
     .width = 64,
     .height = 64,
     .lifetime = 0.35f,
     .lifetimeRand = 0.1f,
     .scale = {1.35f, 0.95f, 0.0f, 0.0f},
     .colourStart = {1.0f, 242, 223, 176},
     .colourEnd = {0.0f, 163, 34, 43}},

    {.name = "Slash",
     .about = "Claw rakes across a mutant's victim.",
     .life = 0.15f,
     .radius = 8.0f,
     .angle = kFullCircle,
     .rate = 0.1f,
     .image = "particles/claw.png",
     .width = 64,
     .height = 64,
     .lifetime = 0.3f,
     .scale = {1.0f, 1.2f, 0.0f, 0.0f},
     .colourStart = {1.0f, 240, 90, 80},
     .colourEnd = {0.0f, 163, 34, 43}},

    {.name = "recruitEffectv2",
     .about = "Sparks gathering on a townsperson who could join the party.",
     .life = 0.75f,
     .radius = 56.0f,
     .angle = kFullCircle,
     .rate = 0.02f,
     .rateRand = 0.2f,
     .image = "particles/spark.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.7f,
     .lifetimeRand = 0.15f,
     .speed = {70.0f, 20.0f, 0.2f, 0.2f},
     .scale = {0.7f, 1.4f, 0.2f, 0.0f},
     .colourStart = {1.0f, 188, 211, 217},
     .colourEnd = {0.2f, 127, 163, 184},
     .spin = {3.0f, 3.0f, 0.0f, 0.0f}},

    {.name = "flameThrowerEffect",
     .about = "The flamethrower's jet. The weapon turns it on while firing and off after, and "
              "points it forward: a narrow cone of fire reaching as far as the flames hurt.",
     .running = false,
     .radius = 8.0f,
     .angle = 0.8f,
     .rate = 0.008f,
     .image = "particles/puff.png",
     .width = 24,
     .height = 24,
     .lifetime = 0.5f,
     .lifetimeRand = 0.15f,
     .speed = {760.0f, 480.0f, 0.15f, 0.2f},
     .scale = {0.9f, 2.4f, 0.2f, 0.25f},
     .colourStart = {1.0f, 255, 230, 110},
     .colourEnd = {0.0f, 200, 50, 20},
     .colourEndRand = 0.1f,
     .spin = {4.0f, 2.0f, 0.3f, 0.3f}},

    {.name = "heals",
     .about = "Crosses of healing rising from a character who is healed.",
     .life = 0.25f,
     .radius = 10.0f,
     .angle = 2.2f,
     .rate = 0.015f,
     .image = "particles/plus.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.9f,
     .lifetimeRand = 0.25f,
     .speed = {-70.0f, -15.0f, 0.0f, 0.0f},
     .scale = {0.9f, 1.3f, 0.25f, 0.0f},
     .colourStart = {1.0f, 200, 240, 170},
     .colourEnd = {0.0f, 138, 154, 91}},

    {.name = "pheonix_Down",
     .about = "The burning ambulance's trail of fire.",
     .life = 3.0f,
     .radius = 12.0f,
     .angle = 1.4f,
     .rate = 0.012f,
     .image = "particles/flame.png",
     .width = 24,
     .height = 24,
     .lifetime = 1.0f,
     .lifetimeRand = 0.3f,
     .speed = {-25.0f, -60.0f, 0.0f, 0.0f},
     .scale = {2.4f, 0.8f, 0.25f, 0.0f},
     .colourStart = {1.0f, 255, 214, 80},
     .colourEnd = {0.0f, 190, 40, 20}},

    {.name = "medical_driveby",
     .about = "Red crosses tumbling out behind the ambulance.",
     .life = 3.0f,
     .radius = 8.0f,
     .angle = kFullCircle,
     .rate = 0.03f,
     .image = "particles/plus.png",
     .width = 16,
     .height = 16,
     .lifetime = 1.1f,
     .lifetimeRand = 0.3f,
     .speed = {-30.0f, 0.0f, 0.0f, 0.0f},
     .scale = {0.9f, 1.3f, 0.2f, 0.0f},
     .colourStart = {1.0f, 196, 40, 48},
     .colourEnd = {0.0f, 163, 34, 43},
     .spin = {2.0f, 1.0f, 0.0f, 0.0f}},

    {.name = "radicorn_mane",
     .about = "The radioactive mane of Jane's charging mutant unicorn; it stops emitting when "
              "the charge is over.",
     .life = 3.2f,
     .radius = 14.0f,
     .angle = kFullCircle,
     .rate = 0.015f,
     .image = "particles/softDot.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.6f,
     .lifetimeRand = 0.3f,
     .speed = {-40.0f, -10.0f, 0.0f, 0.0f},
     .scale = {1.6f, 0.6f, 0.3f, 0.0f},
     .colourStart = {1.0f, 184, 242, 90},
     .colourEnd = {0.0f, 47, 107, 31},
     .colourEndRand = 0.3f},

    {.name = "brawl_knockback",
     .about = "The brawler's empowered push: a spiked red shock ring.",
     .life = 0.15f,
     .rate = 0.06f,
     .image = "particles/spikedRing.png",
     .width = 128,
     .height = 128,
     .lifetime = 0.3f,
     .lifetimeRand = 0.1f,
     .scale = {0.2f, 1.7f, 0.0f, 0.1f},
     .colourStart = {0.95f, 200, 48, 52},
     .colourEnd = {0.0f, 110, 20, 24},
     .spin = {0.6f, 0.6f, 0.0f, 0.0f}},

    {.name = "cyborg_knockback",
     .about = "The cyborg's empowered push: a pulse of radiation.",
     .life = 0.15f,
     .rate = 0.06f,
     .image = "particles/glowRing.png",
     .width = 128,
     .height = 128,
     .lifetime = 0.3f,
     .lifetimeRand = 0.1f,
     .scale = {0.2f, 1.9f, 0.0f, 0.1f},
     .colourStart = {0.9f, 184, 242, 90},
     .colourEnd = {0.0f, 95, 191, 42}},

    {.name = "medic_knockback",
     .about = "The medic's empowered push: a cleansing ring of crosses.",
     .life = 0.15f,
     .rate = 0.06f,
     .image = "particles/crossRing.png",
     .width = 128,
     .height = 128,
     .lifetime = 0.3f,
     .lifetimeRand = 0.1f,
     .scale = {0.2f, 1.9f, 0.0f, 0.1f},
     .colourStart = {1.0f, 255, 255, 255},
     .colourEnd = {0.0f, 188, 211, 217},
     .spin = {1.0f, 1.0f, 0.0f, 0.0f}},

    {.name = "knockback",
     .about = "A push: a shock ring of dust thrown out to the push's reach.",
     .life = 0.15f,
     .rate = 0.06f,
     .image = "particles/shockRing.png",
     .width = 128,
     .height = 128,
     .lifetime = 0.3f,
     .lifetimeRand = 0.1f,
     .scale = {0.15f, 1.7f, 0.0f, 0.1f},
     .colourStart = {0.95f, 140, 98, 57},
     .colourEnd = {0.0f, 168, 123, 79}},

    {.name = "skillCooldownFinished",
     .about = "A flash of sparks over a skill icon when the skill is ready again. Drawn in "
              "screen space and removed once its half second is up.",
     .maxParticles = 16,
     .life = 0.5f,
     .radius = 24.0f,
     .angle = kFullCircle,
     .rate = 0.015f,
     .image = "particles/spark.png",
     .width = 16,
     .height = 16,
     .lifetime = 0.3f,
     .lifetimeRand = 0.2f,
     .speed = {40.0f, 0.0f, 0.3f, 0.0f},
     .scale = {0.8f, 2.2f, 0.2f, 0.2f},
     .colourStart = {1.0f, 255, 255, 255},
     .colourEnd = {0.0f, 250, 220, 110},
     .spin = {4.0f, 1.0f, 0.0f, 0.0f}},

    {.name = "cyborg_shield",
     .about = "The cyborg's energy shield, pulsing outward while it holds; the cyborg turns it "
              "off when the shield breaks and sizes it by the shield left.",
     .maxParticles = 6,
     .rate = 0.18f,
     .rateRand = 0.1f,
     .image = "particles/shieldRing.png",
     .width = 24,
     .height = 24,
     .lifetime = 0.8f,
     .scale = {1.0f, 3.0f, 0.0f, 0.0f},
     .colourStart = {1.0f, 110, 210, 245},
     .colourEnd = {0.15f, 188, 211, 217},
     .spin = {0.8f, 0.8f, 0.0f, 0.0f}},

    {.name = "radzilla_AOE",
     .about = "Radzilla's burst: rings of radiation rolling out to the reach of its damage, "
              "for 12 s.",
     .life = 12.0f,
     .rate = 0.35f,
     .rateRand = 0.1f,
     .image = "particles/glowRing.png",
     .width = 128,
     .height = 128,
     .lifetime = 1.2f,
     .scale = {0.3f, 4.0f, 0.0f, 0.0f},
     .colourStart = {0.9f, 184, 242, 90},
     .colourEnd = {0.0f, 95, 191, 42}},

    {.name = "savePoint",
     .about = "Motes of light rising from a save tile. The game grows them from nothing to a "
              "fifth of the image, one a frame up to the cap, and colours them itself; the "
              "image size also sets how near the player must stand for the glow to change.",
     .maxParticles = 40,
     .radius = 22.0f,
     .angle = 1.3f,
     .rate = 0.03f,
     .image = "particles/glow.png",
     .width = 48,
     .height = 48,
     .lifetime = 1.3f,
     .lifetimeRand = 0.3f,
     .speed = {-18.0f, -35.0f, 0.0f, 0.0f},
     .scale = {0.0f, 0.2f, 0.0f, 0.0f},
     .colourStart = {1.0f, 255, 255, 255},
     .colourEnd = {1.0f, 255, 255, 255}},
};

// Numbers as short as they can be written without losing the value.
std::string Number(float value) {
    // Room for 31 characters and the terminator. The point and four decimals take five of them,
    // which leaves 26 for the sign and the whole part, far more than any value in the table needs.
    char text[32];
    // Four decimals are the finest step a file can hold: 0.022 survives as it is, but 0.00004 is
    // written as 0. Give table values no more than four decimals.
    std::snprintf(text, sizeof text, "%.4f", double(value));
    std::string s = text;
    // Stripping zeros is harmless to the whole part only because the format above always prints a
    // point, where the loop stops: "440.0000" shrinks to "440." and no further. With a format that
    // left the point out, 440 would become 44. The empty test comes first because back() must not
    // be called on an empty string.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    // A whole number has lost all its decimals by now and still ends in the point, so "440."
    // becomes "440", while "0.022" is left alone. This expects '.' as the decimal mark, which
    // snprintf takes from the current C locale; a program starts in the "C" locale, where it is
    // '.'.
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative value rounds to "-0.0000" and is stripped to "-0"; it is written as plain 0,
    // so that equal values give equal text.
    return s == "-0" ? "0" : s;
}

// The leading space lets calls be chained directly after an element name or after each other. The
// value needs no escaping, since Number yields only digits, a sign and a point for finite input;
// the name is copied as given.
std::string Attribute(const char* name, float value) {
    return std::string(" ") + name + "=\"" + Number(value) + "\"";
}

// Writes both ends first and then both variations, the member order of EffectRange. The menuDust
// speed, for example, comes out as 150, 120, 0.3, 0.3. The header says the game reads values by
// position, so this order matters more than the attribute names.
std::string RangeElement(const char* element, const EffectRange& range) {
    return std::string("    <") + element + Attribute("start", range.start) + Attribute("end", range.end) +
           Attribute("startRand", range.startRand) + Attribute("endRand", range.endRand) + "/>\n";
}

// Alpha goes first and stays a fraction from 0 to 1, while red, green and blue are written on the
// 0 to 255 scale. The integer channels pass through float only to share Attribute, and come out
// without decimals, such as 242. The deeper indent is there because these elements sit inside the
// Colour element.
std::string ColourElement(const char* element, const EffectColour& colour) {
    return std::string("      <") + element + Attribute("a", colour.a) + Attribute("r", float(colour.r)) +
           Attribute("g", float(colour.g)) + Attribute("b", float(colour.b)) + "/>\n";
}

// Varying a channel c by a fraction f can give up to c + f·c, which the game keeps to 8 bits.
bool CanWrap(float channel, float variation) {
    // With a variation of 0.05, a channel of 242 can reach 254.1 and passes, while 243 can reach
    // 255.15 and is reported. A channel already at 255 therefore tolerates no variation at all.
    // Variations under 0.0001 count as none, so the channel's own value is not judged in that
    // case.
    return variation >= 0.0001f && channel + variation * channel > 255.0f;
}

}  // namespace

// Returns a reference to the one table, so nothing is copied and the entries stay valid until the
// program's static objects are destroyed. The table is filled during static initialisation; code
// that runs in another source file's static initialisers cannot rely on it being ready.
const std::vector<EffectFile>& EffectFiles() {
    return Effects;
}

// Writes every setting, including those an entry leaves at its default, because a skipped value
// would shift all later ones for a reader that goes by position. Adding, removing or reordering an
// attribute or element here therefore has to be matched in the game's reader.
std::string EffectXml(const EffectFile& e) {
    // XML allows nothing before this declaration, not even a comment or a blank, so the
    // description can only come after it.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // The description is copied without escaping. XML forbids two hyphens in a row inside a
    // comment, and a hyphen right before its end, so the about texts must avoid both.
    xml += std::string("<!-- ") + e.about + " -->\n";
    xml += "<ParticleEffect>\n";
    // The shape and the particle cap are integers and go through std::to_string rather than
    // Number; an entry that sets no cap is written with -1. The flag is written as 1 or 0, not as
    // a word.
    xml += std::string("  <Emitter shape=\"") + std::to_string(e.shape) + "\" running=\"" +
           (e.running ? "1" : "0") + "\" maxParticles=\"" + std::to_string(e.maxParticles) + "\">\n";
    // Entries that set no life, such as fire, get the default of -1, which stands for endless
    // emission. Writing 0 instead would not mean the same.
    xml += "    <Life" + Attribute("life", e.life) + "/>\n";
    xml += "    <Position" + Attribute("x", e.x) + Attribute("y", e.y) + "/>\n";
    // No entry in the table sets a velocity, so both values are 0 in each file, but they still
    // hold their place in the order.
    xml += "    <Velocity" + Attribute("x", e.vx) + Attribute("y", e.vy) + "/>\n";
    // The radius serves more than one purpose: for shape 2 it is the length of the line, which
    // CheckEffect relies on. The table leaves both rotation values at 0.
    xml += "    <Shape" + Attribute("radius", e.radius) + Attribute("angle", e.angle) +
           Attribute("rotation", e.rotation) + Attribute("rotationRand", e.rotationRand) + "/>\n";
    xml += "    <Spawn" + Attribute("rate", e.rate) + Attribute("rateRand", e.rateRand) + "/>\n";
    // The path is copied as it stands, so it must not contain a quote, an ampersand or a less-than
    // sign. The sizes are integers, converted only to go through Attribute.
    xml += std::string("    <Image src=\"") + e.image + "\"" + Attribute("width", float(e.width)) +
           Attribute("height", float(e.height)) + "/>\n";
    xml += "  </Emitter>\n";
    xml += "  <Particle>\n";
    xml += "    <Lifetime" + Attribute("lifetime", e.lifetime) + Attribute("lifetimeRand", e.lifetimeRand) +
           "/>\n";
    // The three ranges share one layout, but Spin follows only after the colours, so they cannot
    // be gathered into one run without changing the order of values.
    xml += RangeElement("Speed", e.speed);
    xml += RangeElement("Scale", e.scale);
    // Both colour variations come before the colours themselves, unlike in a range, where they
    // follow the two ends. The element is left open here because Start and End are nested in it;
    // it is closed after them.
    xml += "    <Colour" + Attribute("startRand", e.colourStartRand) + Attribute("endRand", e.colourEndRand) +
           ">\n";
    xml += ColourElement("Start", e.colourStart);
    xml += ColourElement("End", e.colourEnd);
    xml += "    </Colour>\n";
    xml += RangeElement("Spin", e.spin);
    xml += "  </Particle>\n";
    xml += "</ParticleEffect>\n";
    return xml;
}

// Gathers all findings instead of stopping at the first, so one run shows everything wrong with an
// entry. Each finding is a line starting with the effect's name, which keeps them apart when the
// results for several effects are joined. An entry with only a name set, for example, yields one
// line, about the image size.
std::string CheckEffect(const EffectFile& e) {
    std::string problems;
    // Appends to the string above through the reference capture and reports at most one line per
    // colour, whichever channel is at fault.
    const auto check = [&](const EffectColour& colour, float variation, const char* which) {
        // Alpha is brought to the scale of the other channels so that one limit of 255 suits all
        // four: 0.8 becomes 204, which a variation of 0.05 can raise to 214.2.
        const float channels[] = {colour.a * 255.0f, float(colour.r), float(colour.g), float(colour.b)};
        for (float channel : channels) {
            if (CanWrap(channel, variation)) {
                problems += std::string(e.name) + ": the " + which + " colour can wrap past 255\n";
                // Leaves only the lambda, not CheckEffect. Without it, a white colour with some
                // variation would give the same line four times, once for each channel.
                return;
            }
        }
    };
    // Each colour is tested with its own variation. For menuDust that is 0.05 at the start and 0.1
    // at the end, where the red of 224 can reach 246.4 and passes.
    check(e.colourStart, e.colourStartRand, "start");
    check(e.colourEnd, e.colourEndRand, "end");
    // Both sizes default to 0, so an entry that forgets either one is caught here. One line covers
    // both.
    if (e.width <= 0 || e.height <= 0) {
        problems += std::string(e.name) + ": the image needs a size\n";
    }
    // Applies to lines only. Other shapes may have a radius of 0, as command2 does to spawn all
    // its rings at one point.
    if (e.shape == 2 && e.radius < 1.0f) {
        problems += std::string(e.name) + ": a line needs a length of at least 1\n";
    }
    // An empty result means that none of these tests failed; other fields, such as the rate or the
    // lifetime, are not looked at.
    return problems;
}
