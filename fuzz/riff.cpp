// Sound files are outside data: any bytes must end in a loaded sound or a clean refusal,
// never a crash, an overrun or a hang. Each input goes through the RIFF walk and, when that
// accepts it, through the WAVE conversion or the XWMA decoder at two mixer rates, and an XWMA
// file also through the music stream that decodes it while it plays.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/sdl/MusicStream.h"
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
    CompressedSound packets;
    if (file.type != SoundFileType::Xwma || !PrepareCompressedSound(std::move(file), packets, error)) {
        return 0;
    }
    // One pass, decoded and played out as the mixer would take it: it must come to its end.
    MusicStream stream(std::make_shared<const CompressedSound>(std::move(packets)), 48000, false);
    stream.AddPass();
    const uint64_t end = stream.PassEnd(0);
    uint64_t played = 0;
    for (int round = 0; round < 1000000 && played < end && !(stream.Finished() && stream.Readable() == 0);
         ++round) {
        stream.Produce();
        const float* samples = nullptr;
        const size_t count = stream.Peek(stream.Readable(), samples);
        stream.Consume(count);
        played += count;
    }
    if (played < end && !stream.Finished()) {
        __builtin_trap();
    }
    return 0;
}
