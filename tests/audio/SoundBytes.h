#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds small RIFF sound files in memory for the audio tests, and measures what the mixer
// produced.
namespace SoundBytes {

using Bytes = std::vector<uint8_t>;

void AppendU16(Bytes& out, uint16_t value);
void AppendU32(Bytes& out, uint32_t value);
Bytes Chunk(const char* tag, const Bytes& body);
// "RIFF", the size of what follows, the file type, then the chunks as given.
Bytes Riff(const char* fileType, const std::vector<Bytes>& chunks);

// A plain 16-byte format block (or 18 with a zero cbSize when `withExtraSize`).
Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool withExtraSize = false);
// A 40-byte extensible format block naming PCM (1) or float (3) as its sub-format.
Bytes ExtensibleFormat(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                       uint32_t channelMask);

// Interleaved samples in −1 … 1 encoded as PCM of 8, 16, 24 or 32 bits, or float of 32 or 64.
Bytes EncodePcm(const std::vector<float>& samples, uint16_t bits);
Bytes EncodeFloat(const std::vector<float>& samples, uint16_t bits);

// A canonical 16-bit PCM WAVE file.
Bytes Wave16(const std::vector<float>& interleaved, uint16_t channels, uint32_t rate);

// A sine of `frequency` Hz, `seconds` long, the same on every channel.
std::vector<float> Tone(double frequency, uint32_t rate, double seconds, float amplitude, int channels = 1);

// Frequency of one channel of interleaved stereo, from its rising zero crossings.
double Frequency(const std::vector<float>& stereo, int channel, uint32_t rate);
double Rms(const std::vector<float>& stereo, int channel);

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
// A fresh folder under the system's temporary folder, removed by the destructor.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    std::string Path(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

}  // namespace SoundBytes
