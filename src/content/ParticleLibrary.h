#pragma once

#include <cstddef>
#include <map>
#include <string>

class Emitter;

// The particle effects of the game, as template emitters keyed by effect name (a file's name
// up to its first "."). Effects are made by copying a template.
class ParticleLibrary {
public:
    // Longest particle-file path opened, in characters.
    static constexpr size_t kMaxPathLength = 200;

    ParticleLibrary() = default;
    ~ParticleLibrary();
    ParticleLibrary(const ParticleLibrary&) = delete;
    ParticleLibrary& operator=(const ParticleLibrary&) = delete;

    // Loads every regular file matching `pattern` ("folder/*", "*" and "?" wildcards in the
    // name) whose extension starts with "x", in name order. A name already in the library
    // keeps its first template. Returns the number of files read.
    int LoadParticleEffects(const std::string& pattern);
    // A copy of the named template with one reference, for the caller. An unknown name gives
    // an effect that is not running and has no image, so it never draws.
    Emitter* CreateEffect(const std::string& name) const;
    const Emitter* Find(const std::string& name) const;
    size_t Count() const { return templates.size(); }
    // Releases every template.
    void Clear();

    // A new emitter (one reference) read from a particle file; a file that cannot be read or
    // stops at a malformed element gives an emitter with what was read before.
    static Emitter* LoadEmitter(const std::string& path);
    static Emitter* LoadEmitterText(const char* text, size_t size, const std::string& source);

private:
    std::map<std::string, Emitter*> templates;
};
