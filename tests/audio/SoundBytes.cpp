/*
 * Assembles RIFF files from the inside out: Format or ExtensibleFormat and one of the encoders
 * give chunk bodies, Chunk puts a tag and a size before each, and Riff joins them under one
 * header. Numbers are written least significant byte first. Nothing checks that the parts agree,
 * so a test can combine or patch them into a damaged file. Frequency and Rms go the other way and
 * measure one channel of interleaved stereo.
 */
#include "SoundBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace SoundBytes {

void AppendU16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Takes exactly four characters of `tag`. The size counts the body alone, and an odd body gets no
// pad byte: three bytes make a chunk of 11.
Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes out(tag, tag + 4);
    AppendU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Riff(const char* fileType, const std::vector<Bytes>& chunks) {
    Bytes body(fileType, fileType + 4);
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts the file type and the chunks but not these first eight bytes: a 16-byte format and 64
    // bytes of data give 4 + 24 + 72 = 100 in a file of 108.
    AppendU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool withExtraSize) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    Bytes out;
    AppendU16(out, tag);
    AppendU16(out, channels);
    AppendU32(out, rate);
    // Unsigned, so an absurd rate wraps modulo 2^32 instead of overflowing.
    AppendU32(out, rate * blockAlign);
    AppendU16(out, blockAlign);
    AppendU16(out, bits);
    if (withExtraSize) {
        AppendU16(out, 0);
    }
    return out;
}

Bytes ExtensibleFormat(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                       uint32_t channelMask) {
    Bytes out = Format(0xFFFE, channels, rate, bits);
    // The bytes that follow this field: 2 of valid bits, 4 of channel mask and a 16-byte
    // sub-format GUID, whose first two bytes are `subFormat`.
    AppendU16(out, 22);
    AppendU16(out, bits);
    AppendU32(out, channelMask);
    AppendU16(out, subFormat);
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), std::begin(tail), std::end(tail));
    return out;
}

Bytes EncodePcm(const std::vector<float>& samples, uint16_t bits) {
    Bytes out;
    for (float sample : samples) {
        const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        if (bits == 8) {
            // 8-bit PCM is unsigned around 128: −1 becomes 0, silence 128, and 1 is held at 255
            // because 256 would wrap to 0.
            out.push_back(static_cast<uint8_t>(std::clamp(std::lround(clamped * 128.0), -128L, 127L) + 128));
            continue;
        }
        // Symmetric full scale, 32767 for 16 bits, so −1 encodes as −32767. A sample of 0.5 rounds
        // to 16384 and is stored as 00 40.
        const double scale = std::ldexp(1.0, bits - 1) - 1.0;
        const auto value = static_cast<uint32_t>(static_cast<int32_t>(std::llround(clamped * scale)));
        for (int shift = 0; shift < bits; shift += 8) {
            out.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    return out;
}

Bytes EncodeFloat(const std::vector<float>& samples, uint16_t bits) {
    Bytes out;
    for (float sample : samples) {
        uint8_t raw[8];
        if (bits == 64) {
            const double value = sample;
            std::memcpy(raw, &value, 8);
        } else {
            std::memcpy(raw, &sample, 4);
        }
        out.insert(out.end(), raw, raw + bits / 8);
    }
    return out;
}

Bytes Wave16(const std::vector<float>& interleaved, uint16_t channels, uint32_t rate) {
    return Riff("WAVE",
                {Chunk("fmt ", Format(1, channels, rate, 16)), Chunk("data", EncodePcm(interleaved, 16))});
}

std::vector<float> Tone(double frequency, uint32_t rate, double seconds, float amplitude, int channels) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> out;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const float value =
            amplitude *
            static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
        for (int channel = 0; channel < channels; ++channel) {
            out.push_back(value);
        }
    }
    return out;
}

double Frequency(const std::vector<float>& stereo, int channel, uint32_t rate) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < stereo.size() / 2; ++i) {
        const float before = stereo[(i - 1) * 2 + channel];
        const float now = stereo[i * 2 + channel];
        if (before < 0.0f && now >= 0.0f) {
            // Places the crossing between the two samples on a straight line: from −0.1 to 0.3 it
            // lies a quarter of the way. The divisor can't be zero, as `before` is negative and
            // `now` is not.
            const double at = static_cast<double>(i - 1) + before / (before - now);
            if (first < 0.0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    // The crossings enclose one period fewer than their number, hence the minus one and the need
    // for at least two.
    return (crossings - 1) * static_cast<double>(rate) / (last - first);
}

double Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0.0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        sum += static_cast<double>(stereo[i * 2 + channel]) * stereo[i * 2 + channel];
    }
    return frames > 0 ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnholm-audio-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place. If it fails, `folder` stays empty and
    // the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        folder = pattern;
    }
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    if (!folder.empty()) {
        // The overload with an error code reports a failed removal there, where a filesystem
        // exception leaving a destructor would end the test program.
        std::filesystem::remove_all(folder, error);
    }
}

}  // namespace SoundBytes
