// Generates the particle effects: the particle images under resources/graphics/particles/,
// one file per effect under resources/Particles/ (the effect's name is the file's name), and
// the review sheet docs/particles.png, which runs every shipped file through the game's own
// particle library and emitters.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EffectFiles.h"
#include "ParticleImages.h"
#include "ReviewSheet.h"
#include "common/CanvasGraphics.h"

namespace {

int failures = 0;

void Fail(const std::string& message) {
    std::fprintf(stderr, "particles: %s\n", message.c_str());
    ++failures;
}

}  // namespace

int main() {
    std::error_code error;
    std::filesystem::create_directories("resources/graphics/particles", error);
    std::filesystem::create_directories("resources/Particles", error);

    for (const ParticleImage& particle : PaintParticleImages()) {
        if (!particle.image.SavePng("resources/graphics/" + particle.file)) {
            Fail("cannot write " + particle.file);
        }
    }
    for (const EffectFile& effect : EffectFiles()) {
        const std::string problems = CheckEffect(effect);
        if (!problems.empty()) {
            Fail(problems);
        }
        const std::string path = std::string("resources/Particles/") + effect.name + ".xml";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << EffectXml(effect);
        if (!file) {
            Fail("cannot write " + path);
        }
    }

    // The sheet draws through the game's graphics interface, into images.
    auto* graphics = new CanvasGraphics();
    KRN::GraphicsManager::SetInstance(graphics);
    const Image sheet = PaintParticleSheet(*graphics);
    for (const std::string& name : graphics->Missing()) {
        Fail("the sheet could not load " + name);
    }
    if (!sheet.SavePng("docs/particles.png")) {
        Fail("cannot write docs/particles.png");
    }
    KRN::GraphicsManager::DeleteInstance();
    return failures == 0 ? 0 : 1;
}
