// The animation file reader, and playing, drawing and querying whatever it loads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/AnimationSystem.h"
#include "framework/platform/DebugOutput.h"
#include "support/NullGraphicsManager.h"

// The animation system is a singleton that outlives this call, so each input loads into it, plays
// from it and empties it again before returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NullGraphicsManager::Install();
    KRN::Platform::SetDebugSink([](const std::string&) {});
    AnimationSystem* system = AnimationSystem::GetInstance();
    system->LoadAnimationText(reinterpret_cast<const char*>(data), size, "fuzz.xml");
    // The names are fixed while the text is arbitrary, so a playback may ask for an animation that
    // was not loaded.
    for (const char* name : {"Walk", "Idle", "Attack", "n", ""}) {
        AnimationPlayback playback;
        playback.SetAnimation(name);
        for (int i = 0; i < 8; ++i) {
            // The step grows from 0 to 0.35 s, 1.4 s in total, so the first update passes no time.
            system->Update(playback, 0.05f * static_cast<float>(i));
            system->Render(playback, KRN::Point(10, 20), 0.3f, KRN::Colors::White, KRN::Size(1, 1));
            (void)system->CollisionRect(playback, KRN::Point(10, 20), 1.0f);
            (void)system->ActiveRect(playback, 1, 2);
            (void)system->WeaponPoint(playback, 1, 2);
            (void)system->AnchorPoint(playback, 1, 2);
        }
    }
    system->UnloadAll();
    return 0;
}
