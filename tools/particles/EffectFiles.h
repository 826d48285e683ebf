#pragma once

#include <string>
#include <vector>

// Every particle effect the game creates, as the values its file under resources/Particles/
// holds. The game reads the file by position; the element names written here are only there
// to make the files readable.
struct EffectRange {
    float start = 0.0f;
    float end = 0.0f;
    float startRand = 0.0f;
    float endRand = 0.0f;
};

struct EffectColour {
    float a = 1.0f;  // 0 … 1
    int r = 255, g = 255, b = 255;
};

struct EffectFile {
    const char* name;   // the effect name: the file is name + ".xml"
    const char* about;  // a comment at the top of the file
    // Emitter
    int shape = 0;  // 0 cone, 1 box, 2 line
    bool running = true;
    int maxParticles = -1;
    float life = -1.0f;  // seconds of emission; negative for ever
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float radius = 0.0f;
    float angle = 0.0f;
    float rotation = 0.0f;
    float rotationRand = 0.0f;
    float rate = 0.0f;  // seconds between spawns
    float rateRand = 0.0f;
    const char* image = "";  // under resources/graphics/
    int width = 0, height = 0;
    // Particle
    float lifetime = 1.0f;
    float lifetimeRand = 0.0f;
    EffectRange speed;
    EffectRange scale{1.0f, 1.0f, 0.0f, 0.0f};
    EffectColour colourStart;
    EffectColour colourEnd;
    float colourStartRand = 0.0f;
    float colourEndRand = 0.0f;
    EffectRange spin;
};

const std::vector<EffectFile>& EffectFiles();

// The file's text, in the layout the game's particle reader expects.
std::string EffectXml(const EffectFile& effect);

// Problems that would make the effect misbehave in the game (a colour channel that its
// variation can push past 255 and wrap, an image size that is not positive), one per line;
// empty when there are none.
std::string CheckEffect(const EffectFile& effect);
