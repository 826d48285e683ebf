/*
 * Builds RIFF files in memory and writes them in one go. For a WAVE file, float samples become
 * 16-bit PCM, the format and data bodies are each wrapped as a chunk, and the chunks are wrapped
 * in the RIFF header before the bytes reach the disk. Sizes are taken from finished buffers, so no
 * header has to be patched afterwards.
 */
#include "common/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Riff {

// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The array type admits only four-character literals at compile time; the terminating zero is not
// written.
void AppendTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    // Byte by byte: a ranged insert of four bytes trips a false overflow warning in optimised GCC builds.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// The stored size covers the body only, not the 8 bytes of tag and size. No pad byte follows an
// odd body.
void AppendChunk(std::vector<uint8_t>& out, const char (&tag)[5], const std::vector<uint8_t>& body) {
    AppendTag(out, tag);
    AppendU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> WrapFile(const char (&formType)[5], const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> file;
    file.reserve(chunks.size() + 12);
    AppendTag(file, "RIFF");
    // The size counts the form type and the chunks but not the first 8 bytes: 100 bytes of chunks
    // store 104 in a file of 112.
    AppendU32(file, static_cast<uint32_t>(chunks.size() + 4));
    AppendTag(file, formType);
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ignored;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches errors that appear only then,
    // as well as a failed open.
    stream.close();
    if (!stream) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace Riff

namespace Wave {

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767, and +1
        // still fits.
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    return pcm;
}

std::vector<uint8_t> Encode(const std::vector<int16_t>& interleaved, int channels, int sampleRate) {
    constexpr uint16_t kPcmFormatTag = 1;
    constexpr uint16_t kBitsPerSample = 16;
    // Bytes for one sample of every channel: stereo gives 2 * 16 / 8 = 4, so 44100 Hz needs 176400
    // bytes per second.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * kBitsPerSample / 8);

    std::vector<uint8_t> format;
    Riff::AppendU16(format, kPcmFormatTag);
    Riff::AppendU16(format, static_cast<uint16_t>(channels));
    Riff::AppendU32(format, static_cast<uint32_t>(sampleRate));
    Riff::AppendU32(format, static_cast<uint32_t>(sampleRate) * blockAlign);
    Riff::AppendU16(format, blockAlign);
    Riff::AppendU16(format, kBitsPerSample);

    std::vector<uint8_t> data;
    data.reserve(interleaved.size() * 2);
    for (const int16_t sample : interleaved) {
        Riff::AppendU16(data, static_cast<uint16_t>(sample));
    }

    std::vector<uint8_t> chunks;
    Riff::AppendChunk(chunks, "fmt ", format);
    Riff::AppendChunk(chunks, "data", data);
    return Riff::WrapFile("WAVE", chunks);
}

// The samples must already be interleaved; their count is not checked against channels.
bool Write(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate) {
    return Riff::WriteFile(path, Encode(ToPcm16(interleaved), channels, sampleRate));
}

}  // namespace Wave
