/*
 * Holds the one host pointer that Install swaps and Get reads, with a do-nothing host standing in
 * for null.
 */
#include "entities/CharacterHost.h"

namespace {

CharacterHost* installedHost = nullptr;

}  // namespace

CharacterHost& CharacterHost::Get() {
    static CharacterHost noGame;
    return installedHost != nullptr ? *installedHost : noGame;
}

CharacterHost* CharacterHost::Install(CharacterHost* host) {
    CharacterHost* previous = installedHost;
    installedHost = host;
    return previous;
}
