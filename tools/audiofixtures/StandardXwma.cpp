#include "StandardXwma.h"

#include <cmath>
#include <cstring>

#include "common/WaveWriter.h"

namespace StandardXwma {
namespace {

constexpr uint16_t kWmaV2FormatTag = 0x0161;
constexpr int kFrameSamples = 2048;  // at 32 … 48 kHz
// With the standard flags the decoder allows 5 block sizes at these bit rates, coded in 3 bits
// each; a block of the full frame length codes as 0.
constexpr int kBlockSizeBits = 3;
// The packets grow by this much to carry the added fields and headers.
constexpr size_t kExtraBytesPerPacket = 4;

uint16_t ReadU16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}
uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(ReadU16(bytes)) | static_cast<uint32_t>(ReadU16(bytes + 2)) << 16;
}

bool FindChunk(const std::vector<uint8_t>& file, const char* tag, const uint8_t*& body, size_t& size) {
    for (size_t offset = 12; offset + 8 <= file.size();) {
        const size_t length = ReadU32(&file[offset + 4]);
        if (length > file.size() - offset - 8) {
            return false;
        }
        if (std::memcmp(&file[offset], tag, 4) == 0) {
            body = &file[offset + 8];
            size = length;
            return true;
        }
        offset += 8 + length;
    }
    return false;
}

// Bits, most significant first, as the WMA bitstream reads them.
class Bits {
public:
    void Put(uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            bits.push_back(static_cast<uint8_t>((value >> bit) & 1));
        }
    }
    void PutBytes(const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            Put(bytes[i], 8);
        }
    }
    void Append(const Bits& other, size_t from, size_t to) {
        bits.insert(bits.end(), other.bits.begin() + static_cast<std::ptrdiff_t>(from),
                    other.bits.begin() + static_cast<std::ptrdiff_t>(to));
    }
    void PadTo(size_t count) { bits.resize(count, 0); }
    size_t Size() const { return bits.size(); }
    void AppendBytesTo(std::vector<uint8_t>& out) const {
        for (size_t i = 0; i + 8 <= bits.size(); i += 8) {
            uint8_t byte = 0;
            for (size_t j = 0; j < 8; ++j) {
                byte = static_cast<uint8_t>(byte << 1 | bits[i + j]);
            }
            out.push_back(byte);
        }
    }

private:
    std::vector<uint8_t> bits;
};

}  // namespace

bool Convert(const std::vector<uint8_t>& ours, std::vector<uint8_t>& standard, std::string& error) {
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    size_t formatSize = 0;
    size_t dataSize = 0;
    if (!FindChunk(ours, "fmt ", format, formatSize) || !FindChunk(ours, "data", data, dataSize) ||
        formatSize < 18 || ReadU16(format) != kWmaV2FormatTag) {
        error = "not one of our XWMA files";
        return false;
    }
    const int channels = ReadU16(format + 2);
    const uint32_t rate = ReadU32(format + 4);
    const uint32_t averageBytes = ReadU32(format + 8);
    const size_t blockAlign = ReadU16(format + 12);
    if (blockAlign == 0 || dataSize % blockAlign != 0 || channels < 1 || channels > 2) {
        error = "unexpected packets";
        return false;
    }
    const size_t frames = dataSize / blockAlign;

    // The reservoir's packet header: a sequence number, the count of frames that end in the
    // packet plus one, and where the first frame starting in it begins, in as many bits as the
    // decoder derives from the bit rate.
    const double bitsPerSample =
        static_cast<double>(averageBytes) * 8.0 / (channels * static_cast<double>(rate));
    const int offsetBits =
        static_cast<int>(std::floor(std::log2(std::floor(bitsPerSample * kFrameSamples / 8.0 + 0.5)))) + 2 +
        3;
    const size_t headerBits = 4 + 4 + static_cast<size_t>(offsetBits);
    const size_t packetBytes = blockAlign + kExtraBytesPerPacket;
    // Every frame is padded to fill exactly one packet's payload, so each one starts at the same
    // place in its packet: right after the end of the one before.
    const size_t frameBits = 8 * packetBytes - headerBits;

    // A silent frame: the block size fields (full length), no mid-side flag set and no
    // channel coded.
    Bits silent;
    silent.Put(0, 3 * kBlockSizeBits + (channels == 2 ? 1 : 0) + channels);
    std::vector<Bits> coded(frames);
    for (size_t k = 0; k < frames; ++k) {
        // The decoder reads all three size fields for the first block after a packet header
        // has reset them and only the next size otherwise; the frame after the silent one is
        // the only one that follows a frame within its packet.
        coded[k].Put(0, k == 0 ? kBlockSizeBits : 3 * kBlockSizeBits);
        coded[k].PutBytes(data + k * blockAlign, blockAlign);
        if (coded[k].Size() > frameBits) {
            error = "a frame does not fit a packet";
            return false;
        }
        coded[k].PadTo(frameBits);
    }

    std::vector<uint8_t> packets;
    const size_t tail = silent.Size();  // what each frame carries into the next packet
    for (size_t p = 0; p <= frames; ++p) {
        Bits packet;
        packet.Put(static_cast<uint32_t>(p & 15), 4);
        packet.Put(p == 0 ? 2 : 1, 4);
        packet.Put(p == 0 ? 0 : static_cast<uint32_t>(tail), offsetBits);
        if (p == 0) {
            packet.Append(silent, 0, silent.Size());
        } else {
            packet.Append(coded[p - 1], frameBits - tail, frameBits);
        }
        if (p < frames) {
            packet.Append(coded[p], 0, frameBits - tail);
        }
        packet.PadTo(8 * packetBytes);
        packet.AppendBytesTo(packets);
    }

    std::vector<uint8_t> formatChunk;
    Riff::AppendU16(formatChunk, kWmaV2FormatTag);
    Riff::AppendU16(formatChunk, static_cast<uint16_t>(channels));
    Riff::AppendU32(formatChunk, rate);
    Riff::AppendU32(formatChunk, averageBytes);
    Riff::AppendU16(formatChunk, static_cast<uint16_t>(packetBytes));
    Riff::AppendU16(formatChunk, 16);
    Riff::AppendU16(formatChunk, 0);
    std::vector<uint8_t> table;
    for (size_t p = 0; p <= frames; ++p) {
        Riff::AppendU32(table,
                        static_cast<uint32_t>((p + 1) * kFrameSamples * static_cast<size_t>(channels) * 2));
    }
    std::vector<uint8_t> chunks;
    Riff::AppendChunk(chunks, "fmt ", formatChunk);
    Riff::AppendChunk(chunks, "dpds", table);
    Riff::AppendChunk(chunks, "data", packets);
    standard = Riff::WrapFile("XWMA", chunks);
    return true;
}

}  // namespace StandardXwma
