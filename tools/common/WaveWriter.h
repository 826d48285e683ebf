#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little RIFF building blocks shared by the WAVE and XWMA writers. The game's reader walks
// chunks by their stated size without skipping pad bytes, so callers keep every chunk but the
// last one even-sized.
namespace Riff {

void AppendU16(std::vector<uint8_t>& out, uint16_t value);
void AppendU32(std::vector<uint8_t>& out, uint32_t value);
void AppendTag(std::vector<uint8_t>& out, const char (&tag)[5]);
void AppendChunk(std::vector<uint8_t>& out, const char (&tag)[5], const std::vector<uint8_t>& body);
// Wraps chunks into a complete file: "RIFF", size, form type ("WAVE" or "XWMA"), chunks.
std::vector<uint8_t> WrapFile(const char (&formType)[5], const std::vector<uint8_t>& chunks);

[[nodiscard]] bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace Riff

// Canonical 16-bit PCM WAVE files: "RIFF" "WAVE", a 16-byte "fmt ", "data"; nothing else.
namespace Wave {

// Float samples in -1 … 1, interleaved by channel; values outside are clamped.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
std::vector<uint8_t> Encode(const std::vector<int16_t>& interleaved, int channels, int sampleRate);

// Writes the file (creating its folder). False, with a line on stderr, when it cannot.
[[nodiscard]] bool Write(const std::string& path, const std::vector<float>& interleaved, int channels,
                         int sampleRate);

}  // namespace Wave
