#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sound-file reader: RIFF files holding uncompressed WAVE data (sound effects) or XWMA data
// (music), read into memory and decoded once into the mixer's sample format.
//
//   DecodedSound sound;
//   SoundFileError error;
//   if (!LoadSoundFile("resources/audio/Sound Effects/pistol.wav", 44100, sound, error)) ...
namespace KRN::KRN_IMPLEMENTATION {

// Result codes as the framework's debug lines print them.
inline constexpr uint32_t kResultUnexpected = 0x8000FFFFu;  // the bytes are not a sound we can play
inline constexpr uint32_t kResultOutOfMemory = 0x8007000Eu;
// An operating-system error number as a result code: 0x8007 in the upper 16 bits and the
// number in the lower 16; 0 stays 0.
uint32_t ResultFromErrorNumber(int errorNumber);

enum class SoundFileType { Wave, Xwma };

// The "fmt " chunk is kept whole up to this size (a plain, extended or XWMA format block).
inline constexpr size_t kMaxFormatSize = 40;
inline constexpr size_t kMinFormatSize = 16;

// Format tags the reader understands.
inline constexpr uint16_t kFormatPcm = 0x0001;
inline constexpr uint16_t kFormatIeeeFloat = 0x0003;
inline constexpr uint16_t kFormatWmaV2 = 0x0161;
inline constexpr uint16_t kFormatExtensible = 0xFFFE;

// Sample rates outside this range are refused as damaged files.
inline constexpr uint32_t kMinSampleRate = 1000;
inline constexpr uint32_t kMaxSampleRate = 200000;

// A sound file as stored: the chunks the player needs, still encoded.
struct SoundFile {
    SoundFileType type = SoundFileType::Wave;
    std::vector<uint8_t> format;        // the "fmt " chunk, 16 … 40 bytes
    std::vector<uint8_t> data;          // the "data" chunk, never empty
    std::vector<uint32_t> packetTable;  // XWMA only: cumulative decoded bytes per packet ("dpds")
};

struct SoundFileError {
    uint32_t code = 0;   // the result code of the debug line
    std::string reason;  // what was wrong, for tools and tests
};

// Walks the RIFF chunks of a file image. Every chunk must fit in the bytes that remain, so a
// damaged file fails here instead of being read past its end.
[[nodiscard]] bool ReadSoundFile(const uint8_t* bytes, size_t size, SoundFile& out, SoundFileError& error);
// The same for the file at `path` (backslashes are folder separators). A file that cannot be
// opened fails with the system's error number as its code.
[[nodiscard]] bool ReadSoundFile(const std::string& path, SoundFile& out, SoundFileError& error);

// Samples ready to mix: 32-bit float, interleaved, one or two channels (mono stays mono, every
// other layout is mixed down to stereo), at the mixer's rate.
struct DecodedSound {
    SoundFileType type = SoundFileType::Wave;
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Decodes a file's samples: WAVE as PCM 8/16/24/32-bit or IEEE float (plain or extensible
// format), XWMA through the WMA v2 decoder. Refuses damaged or inconsistent format blocks.
[[nodiscard]] bool DecodeSoundFile(const SoundFile& file, int outputRate, DecodedSound& out,
                                   SoundFileError& error);

// Music kept as it is stored: the packets of an XWMA file and what decoding them needs. One
// pass of the sound is `frames` frames at `sampleRate`: the length the packet table gives.
// Packets are decoded as the sound plays (MusicStream), so a track costs its file's size in
// memory, not its decoded size.
struct CompressedSound {
    int sampleRate = 0;
    int channels = 0;
    uint32_t averageBytesPerSecond = 0;
    size_t blockAlign = 0;
    std::vector<uint8_t> extradata;  // the encoder's data from "fmt "; may be empty
    std::vector<uint8_t> packets;    // the "data" chunk: blockAlign bytes a packet
    size_t frames = 0;

    size_t PacketCount() const { return blockAlign > 0 ? packets.size() / blockAlign : 0; }
};

// Checks an XWMA file's format, packets and packet table, and that the decoder accepts the
// format, without decoding the sound; takes its packets.
[[nodiscard]] bool PrepareCompressedSound(SoundFile&& file, CompressedSound& out, SoundFileError& error);

// Reads the file at `path` and decodes it.
[[nodiscard]] bool LoadSoundFile(const std::string& path, int outputRate, DecodedSound& out,
                                 SoundFileError& error);

}  // namespace KRN::KRN_IMPLEMENTATION
