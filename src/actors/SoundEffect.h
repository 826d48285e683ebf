#pragma once

#include "framework/Handles.h"

// Plays one of the running game's sound effects once (nothing for an invalid handle).
void PlaySoundEffect(KRN::AudioHandle sound);
