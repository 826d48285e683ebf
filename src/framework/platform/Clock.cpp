#include "framework/platform/Clock.h"

#include <SDL.h>

#include <utility>

namespace KRN::Platform {

namespace {
TickSource& Source() {
    static TickSource source;
    return source;
}
}  // namespace

uint64_t TickCount64() {
    if (Source()) {
        return Source()();
    }
    return SDL_GetTicks64();
}

void SetTickSource(TickSource source) {
    Source() = std::move(source);
}

}  // namespace KRN::Platform
