// Sound files are outside data: any bytes must end in a loaded sound or a clean refusal,
// never a crash, an overrun or a hang. Each input goes through the RIFF walk and, when that
// accepts it, through the WAVE conversion or the XWMA decoder at two mixer rates.
#include <cstddef>
#include <cstdint>

#include "framework/sdl/SoundFile.h"

using namespace KRN::KRN_IMPLEMENTATION;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoundFile file;
    SoundFileError error;
    if (!ReadSoundFile(data, size, file, error)) {
        return 0;
    }
    for (int rate : {44100, 48000}) {
        DecodedSound sound;
        if (DecodeSoundFile(file, rate, sound, error) &&
            (sound.samples.empty() || (sound.channels != 1 && sound.channels != 2) ||
             sound.samples.size() % static_cast<size_t>(sound.channels) != 0)) {
            __builtin_trap();
        }
    }
    return 0;
}
