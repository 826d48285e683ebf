// The particle file reader, and running, copying and drawing whatever it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/Emitter.h"
#include "content/ParticleLibrary.h"
#include "framework/Random.h"
#include "framework/platform/DebugOutput.h"
#include "support/NullGraphicsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NullGraphicsManager::Install();
    KRN::Platform::SetDebugSink([](const std::string&) {});
    // Seeding from the input's length gives the same input the same random sequence on every run,
    // so a failure can be repeated.
    KRN::Random::Seed(static_cast<uint32_t>(size));
    Emitter* loaded = ParticleLibrary::LoadEmitterText(reinterpret_cast<const char*>(data), size, "fuzz.xml");
    // Copied before any update, so the copy starts from the state as loaded and runs after the
    // original has finished its 30 steps, about half a second.
    Emitter* copy = new Emitter(*loaded);
    for (Emitter* emitter : {loaded, copy}) {
        for (int i = 0; i < 30; ++i) {
            emitter->Update(0.016f);
        }
        emitter->Render();
    }
    copy->Release();
    loaded->Release();
    return 0;
}
