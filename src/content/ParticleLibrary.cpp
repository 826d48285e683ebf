/*
 * Turns particle files into template emitters and hands out copies of them by name.
 * LoadParticleEffects picks files from a folder and passes them to LoadEmitter, which reads the
 * text and gives it to LoadEmitterText; there an EmitterReader fills a new Emitter through its
 * setters. A file that cannot be read or breaks off midway still yields an emitter, holding
 * whatever was set before the failure. The library owns one reference to each template until
 * Clear, and CreateEffect copies a template without changing it.
 */
#include "content/ParticleLibrary.h"

#include <tinyxml2.h>

#include "content/Emitter.h"
#include "content/ParticleRandom.h"
#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

using KRN::Platform::DataPlace;
using tinyxml2::XMLElement;

constexpr const char* kReader = "ParticleLibrary::LoadEmitter";
const char* const kImageFolder = "resources/graphics/";

// '*' any run of characters, '?' any one.
bool MatchesWildcard(const char* pattern, const char* name) {
    if (*pattern == '\0') {
        return *name == '\0';
    }
    if (*pattern == '*') {
        // The star is tried against every tail of the name, the empty one included, which is why
        // the end is tested after the match. For "*.xml" and "dust.xml" the fifth try, at ".xml",
        // succeeds.
        for (const char* rest = name;; ++rest) {
            if (MatchesWildcard(pattern + 1, rest)) {
                return true;
            }
            if (*rest == '\0') {
                return false;
            }
        }
    }
    // The end of the name is tested first, so '?' needs a real character and the step to name + 1
    // stays inside the string.
    if (*name == '\0' || (*pattern != '?' && *pattern != *name)) {
        return false;
    }
    return MatchesWildcard(pattern + 1, name + 1);
}

// Particle files are read by position: each element is the next sibling of the previous one,
// whatever its name; every attribute is required, and the first one missing ends the read.
class EmitterReader {
public:
    EmitterReader(Emitter& emitter, const std::string& source) : emitter(emitter), source(source) {}

    void Read(const tinyxml2::XMLDocument& document);

private:
    bool Float(const XMLElement* element, const char* name, float& value) {
        // Callers pass a sibling or child pointer without testing it. Success here proves the
        // element exists, so they may then use it to reach the next one.
        if (element == nullptr) {
            return Reject(lastRead, std::string("no element holding \"") + name + "\" follows");
        }
        if (element->QueryFloatAttribute(name, &value) != tinyxml2::XML_SUCCESS) {
            return Reject(PlaceOf(element), std::string("no number attribute \"") + name + "\"");
        }
        lastRead = PlaceOf(element);
        return true;
    }
    bool Int(const XMLElement* element, const char* name, int& value) {
        float number = 0.0f;
        if (!Float(element, name, number)) {
            return false;
        }
        value = static_cast<int>(ParticleRandom::Truncate(number));
        return true;
    }
    bool ReadEmitter(const XMLElement* element);
    bool ReadParticle(const XMLElement* element);
    bool ReadColor(const XMLElement* element, KRN::Color& color);

    static DataPlace PlaceOf(const XMLElement* element) {
        return DataPlace{element->Name(), element->GetLineNum()};
    }
    bool Reject(const DataPlace& place, const std::string& reason) {
        KRN::Platform::RejectData(kReader, source, place, reason);
        return false;
    }

    Emitter& emitter;
    const std::string& source;
    // The element read last: a missing one is reported where the file stops.
    DataPlace lastRead{"document", 1};
};

void EmitterReader::Read(const tinyxml2::XMLDocument& document) {
    const XMLElement* root = document.RootElement();
    const XMLElement* emitterElement = root == nullptr ? nullptr : root->FirstChildElement("Emitter");
    const XMLElement* particleElement = root == nullptr ? nullptr : root->FirstChildElement("Particle");
    if (emitterElement == nullptr || particleElement == nullptr) {
        Reject(root == nullptr ? lastRead : PlaceOf(root), "needs Emitter and Particle");
        return;
    }
    if (ReadEmitter(emitterElement)) {
        ReadParticle(particleElement);
    }
}

// Each group of values is read whole before its setters run, so a missing attribute leaves that
// group at its defaults and the groups before it in place. The image is the exception: its texture
// is set before its width and height are read.
bool EmitterReader::ReadEmitter(const XMLElement* element) {
    int shape = 0;
    int running = 0;
    int maxParticles = 0;
    if (!Int(element, "shape", shape) || !Int(element, "running", running) ||
        !Int(element, "maxParticles", maxParticles)) {
        return false;
    }
    emitter.SetShape(shape);
    emitter.SetRunning(running != 0);
    emitter.SetMaxParticles(maxParticles);

    const XMLElement* life = element->FirstChildElement();
    float value = 0.0f;
    if (!Float(life, "life", value)) {
        return false;
    }
    emitter.SetLife(value);

    const XMLElement* place = life->NextSiblingElement();
    float x = 0.0f;
    float y = 0.0f;
    if (!Float(place, "x", x) || !Float(place, "y", y)) {
        return false;
    }
    // Position, drift and rotation stay with the emitter read here; the copies made by
    // CreateEffect start with theirs at 0.
    emitter.SetPosition(x, y);

    const XMLElement* drift = place->NextSiblingElement();
    if (!Float(drift, "x", x) || !Float(drift, "y", y)) {
        return false;
    }
    emitter.SetVelocity(KRN::Vector(x, y));

    const XMLElement* form = drift->NextSiblingElement();
    float radius = 0.0f;
    float angle = 0.0f;
    float rotation = 0.0f;
    float rotationRand = 0.0f;
    if (!Float(form, "radius", radius) || !Float(form, "angle", angle) ||
        !Float(form, "rotation", rotation) || !Float(form, "rotationRand", rotationRand)) {
        return false;
    }
    emitter.SetRadius(radius);
    emitter.SetAngle(angle);
    emitter.SetRotation(rotation);
    emitter.SetRotationVariation(rotationRand);

    const XMLElement* timing = form->NextSiblingElement();
    float rate = 0.0f;
    float rateRand = 0.0f;
    if (!Float(timing, "rate", rate) || !Float(timing, "rateRand", rateRand)) {
        return false;
    }
    emitter.SetRate(rate);
    emitter.SetRateVariation(rateRand);

    const XMLElement* image = timing->NextSiblingElement();
    float width = 0.0f;
    float height = 0.0f;
    const char* src = image == nullptr ? nullptr : image->Attribute("src");
    if (src == nullptr) {
        return Reject(image == nullptr ? lastRead : PlaceOf(image), "no image src");
    }
    emitter.SetTexture(kImageFolder + std::string(src));
    if (!Float(image, "width", width) || !Float(image, "height", height)) {
        return false;
    }
    emitter.SetSize(KRN::Size(width, height));
    return true;
}

// The colour is written only once the four channels are read. Alpha 0.5 gives 127.5 and is stored
// as 127; a red of 300 wraps to 44.
bool EmitterReader::ReadColor(const XMLElement* element, KRN::Color& color) {
    float a = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    if (!Float(element, "a", a) || !Float(element, "r", r) || !Float(element, "g", g) ||
        !Float(element, "b", b)) {
        return false;
    }
    // Alpha is a fraction of 255; every channel keeps its low 8 bits.
    color = KRN::Color(ParticleRandom::LowByte(static_cast<double>(a) * 255.0), ParticleRandom::LowByte(r),
                       ParticleRandom::LowByte(g), ParticleRandom::LowByte(b));
    return true;
}

bool EmitterReader::ReadParticle(const XMLElement* element) {
    const XMLElement* lifetime = element->FirstChildElement();
    float seconds = 0.0f;
    float variation = 0.0f;
    if (!Float(lifetime, "lifetime", seconds) || !Float(lifetime, "lifetimeRand", variation)) {
        return false;
    }
    emitter.SetLifetime(seconds, variation);

    float start = 0.0f;
    float end = 0.0f;
    float startRand = 0.0f;
    float endRand = 0.0f;
    // The four locals are shared by the speed, scale and spin reads, so each result must go to its
    // setter before the next read overwrites it.
    const auto readRange = [&](const XMLElement* range) {
        return Float(range, "start", start) && Float(range, "end", end) &&
               Float(range, "startRand", startRand) && Float(range, "endRand", endRand);
    };
    const XMLElement* speed = lifetime->NextSiblingElement();
    if (!readRange(speed)) {
        return false;
    }
    emitter.SetSpeedRange(start, end, startRand, endRand);

    const XMLElement* scale = speed->NextSiblingElement();
    if (!readRange(scale)) {
        return false;
    }
    emitter.SetScaleRange(start, end, startRand, endRand);

    const XMLElement* colors = scale->NextSiblingElement();
    // The colour element carries the two variations itself, and its first two children hold the
    // start and the end colour.
    if (!Float(colors, "startRand", startRand) || !Float(colors, "endRand", endRand)) {
        return false;
    }
    const XMLElement* first = colors->FirstChildElement();
    KRN::Color colorStart;
    KRN::Color colorEnd;
    // The second call runs only if the first succeeded, which proves that first is not null.
    if (!ReadColor(first, colorStart) || !ReadColor(first->NextSiblingElement(), colorEnd)) {
        return false;
    }
    emitter.SetColorRange(colorStart, colorEnd, startRand, endRand);

    const XMLElement* spin = colors->NextSiblingElement();
    if (!readRange(spin)) {
        return false;
    }
    emitter.SetSpinRange(start, end, startRand, endRand);
    return true;
}

}  // namespace

ParticleLibrary::~ParticleLibrary() {
    Clear();
}

// Release gives up the library's own reference only, and emptying the map afterwards keeps a
// released template from being found again. Effects made from the templates are separate objects
// with an image reference of their own.
void ParticleLibrary::Clear() {
    for (auto& [name, emitter] : templates) {
        emitter->Release();
    }
    templates.clear();
}

// The result is never null and carries a reference that the caller must release, even when the
// file could not be read.
Emitter* ParticleLibrary::LoadEmitter(const std::string& path) {
    const auto text = KRN::Platform::ReadWholeFile(path);
    if (!text) {
        KRN::Platform::DebugOutput("!!! ParticleLibrary::LoadEmitter - cannot read %s !!!\n", path.c_str());
        return new Emitter();
    }
    return LoadEmitterText(text->data(), text->size(), path);
}

Emitter* ParticleLibrary::LoadEmitterText(const char* text, size_t size, const std::string& source) {
    Emitter* emitter = new Emitter();
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::RejectMalformedXml(kReader, source, document.ErrorLineNum(), document.ErrorName());
        return emitter;
    }
    EmitterReader(*emitter, source).Read(document);
    return emitter;
}

int ParticleLibrary::LoadParticleEffects(const std::string& pattern) {
    const size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
    const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    int loaded = 0;
    for (const std::string& name : KRN::Platform::ListFolder(folder)) {
        // The extension must begin with a small x, whatever the pattern says. A name without a
        // dot, or with nothing after its last one, is passed over.
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos || dot + 1 >= name.size() || name[dot + 1] != 'x' ||
            !MatchesWildcard(namePattern.c_str(), name.c_str())) {
            continue;
        }
        const std::string path = folder + "/" + name;
        // An over-long path is skipped, never shortened into another file's name.
        if (path.size() > kMaxPathLength || !KRN::Platform::IsRegularFile(path)) {
            continue;
        }
        Emitter* emitter = LoadEmitter(path);
        ++loaded;
        // The effect's name ends at the first dot, although the extension was taken from the last:
        // "smoke.big.xml" becomes "smoke".
        const std::string effectName = name.substr(0, name.find('.'));
        // try_emplace leaves an existing entry alone, so the first file of a name wins and the
        // later emitter is released here, as nothing else holds it.
        if (!templates.try_emplace(effectName, emitter).second) {
            emitter->Release();
        }
    }
    return loaded;
}

Emitter* ParticleLibrary::CreateEffect(const std::string& name) const {
    const auto found = templates.find(name);
    if (found == templates.end()) {
        // An unknown name gives an emitter that spawns nothing instead of null, so callers can use
        // the result without a check.
        Emitter* inert = new Emitter();
        inert->SetRunning(false);
        return inert;
    }
    return new Emitter(*found->second);
}

const Emitter* ParticleLibrary::Find(const std::string& name) const {
    const auto found = templates.find(name);
    // The pointer is lent without a reference of its own, so it must not be kept past Clear.
    return found == templates.end() ? nullptr : found->second;
}
