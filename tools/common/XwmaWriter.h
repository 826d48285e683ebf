#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RIFF "XWMA" files: WMA v2 packets from FFmpeg's encoder, wrapped by our own RIFF writer as
//   "fmt "  WAVEFORMATEX, format tag 0x0161, followed by the encoder's extradata (cbSize
//           bytes; 10 for WMA v2, so the chunk is 28 bytes, inside the reader's 40-byte limit)
//   "dpds"  one little-endian uint32 per packet: the cumulative number of bytes of 16-bit PCM
//           (all channels) that FFmpeg's decoder has produced after decoding that packet. The
//           decoder primes on the first two packets, so the table starts 0, 0, ...; its last
//           entry is the length of the whole decoded sound.
//   "data"  the packets back to back, each exactly nBlockAlign bytes
// nBlockAlign is kept even so that no chunk has an odd size.
//
// Decoding every packet of a file gives back exactly the samples that were encoded (padded
// with silence to whole frames): no lead-in to skip, and a loop made with EncodeLoop repeats
// without a seam.
namespace Xwma {

inline constexpr uint16_t kWmaV2FormatTag = 0x0161;

struct Settings {
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 96000;  // bits per second asked of the encoder (adjusted to an even packet size)
};

struct Encoded {
    std::vector<uint8_t> file;  // the complete RIFF file
    int blockAlign = 0;         // bytes per packet
    int bitRate = 0;            // the bit rate actually used
    int frameSamples = 0;       // samples per channel that one packet decodes to
    int packetCount = 0;
    uint32_t decodedBytes = 0;  // 16-bit PCM bytes of the whole decoded sound
};

struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
};

// Samples per channel of one codec frame at these settings (2048 at 44.1 kHz); 0 when the
// encoder refuses the settings. A loop's length must be a multiple of it.
int FrameSamples(const Settings& settings);

// Encodes interleaved float samples (-1 … 1, clamped), padded with silence to whole frames.
// False with `error` set when FFmpeg refuses.
[[nodiscard]] bool Encode(const std::vector<float>& interleaved, const Settings& settings, Encoded& out,
                          std::string& error);

// Encodes a sound that the game loops: the length must be whole frames, and the first and last
// frames are coded as the neighbours of the loop's other end.
[[nodiscard]] bool EncodeLoop(const std::vector<float>& interleaved, const Settings& settings, Encoded& out,
                              std::string& error);

// Decodes a WMA v2 XWMA file with FFmpeg's decoder and checks that its "dpds" table matches
// what the decoder produced.
[[nodiscard]] bool Decode(const std::vector<uint8_t>& file, Decoded& out, std::string& error);

// Encodes (as a loop or not) and writes the file, creating its folder.
[[nodiscard]] bool Write(const std::string& path, const std::vector<float>& interleaved,
                         const Settings& settings, bool loop, Encoded& out, std::string& error);

}  // namespace Xwma
