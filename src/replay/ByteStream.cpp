/*
 * Turns numbers, strings and raw bytes into a compact byte sequence and back, and computes a
 * checksum over bytes. Fixed-size values are stored low byte first whatever the machine's own
 * order, and Varint uses fewer bytes for small values. The stream carries no type marks, so reads
 * must follow the order and types of the writes. A failed read clears the reader's ok flag, after
 * which further reads fail as well; a caller can therefore read a whole group and check once.
 */
#include "replay/ByteStream.h"

#include <array>
#include <bit>
#include <cstring>

void ByteWriter::U16(uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::U64(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Seven bits go into each byte, lowest first, and the top bit says that more follow. 300 becomes
// AC 02, 0 takes one byte and the largest value takes ten.
void ByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift is done on the unsigned copy, so the smallest int64_t works too.
void ByteWriter::Signed(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    Varint((bits << 1) ^ (value < 0 ? ~uint64_t{0} : 0));
}

// Stores the exact bit pattern, so negative zero and NaN payloads survive the round trip.
void ByteWriter::FloatBits(float value) {
    U32(std::bit_cast<uint32_t>(value));
}

void ByteWriter::String(const std::string& text) {
    Varint(text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Writes no length, unlike String; the reader has to know the count.
void ByteWriter::Bytes(std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool ByteReader::Byte(uint8_t& value) {
    if (!ok || position >= bytes.size()) {
        ok = false;
        return false;
    }
    value = bytes[position++];
    return true;
}

// If the second byte is missing, the first has been consumed but the output keeps its old value.
// U32 and U64 build the result in place, so after a failure theirs may be partial.
bool ByteReader::U16(uint16_t& value) {
    uint8_t low = 0, high = 0;
    if (!Byte(low) || !Byte(high)) {
        return false;
    }
    value = static_cast<uint16_t>(low | high << 8);
    return true;
}

bool ByteReader::U32(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t byte = 0;
        if (!Byte(byte)) {
            return false;
        }
        value |= static_cast<uint32_t>(byte) << (8 * i);
    }
    return true;
}

bool ByteReader::U64(uint64_t& value) {
    value = 0;
    for (int i = 0; i < 8; ++i) {
        uint8_t byte = 0;
        if (!Byte(byte)) {
            return false;
        }
        value |= static_cast<uint64_t>(byte) << (8 * i);
    }
    return true;
}

bool ByteReader::Varint(uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t byte = 0;
        if (!Byte(byte)) {
            return false;
        }
        // The tenth byte holds the 64th bit only.
        if (shift == 63 && byte > 1) {
            break;
        }
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    // Reached through the break above, when the tenth byte would not fit 64 bits. Longer forms
    // than needed are accepted: 80 00 reads as 0.
    ok = false;
    return false;
}

bool ByteReader::Signed(int64_t& value) {
    uint64_t bits = 0;
    if (!Varint(bits)) {
        return false;
    }
    // Undoes the folding: for an odd number the second term is all ones and flips the bits, so 3
    // gives 1 ^ ~0 = -2; for an even number it is 0.
    value = static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
    return true;
}

bool ByteReader::FloatBits(float& value) {
    uint32_t bits = 0;
    if (!U32(bits)) {
        return false;
    }
    value = std::bit_cast<float>(bits);
    return true;
}

bool ByteReader::String(std::string& text, size_t maxLength) {
    uint64_t length = 0;
    std::span<const uint8_t> view;
    // The length is compared with the limit before the cast and before text is filled, so a
    // damaged length cannot cause a huge allocation. On failure text keeps its old content.
    if (!Varint(length) || length > maxLength || !Bytes(static_cast<size_t>(length), view)) {
        ok = false;
        return false;
    }
    text.assign(view.begin(), view.end());
    return true;
}

bool ByteReader::Bytes(size_t count, std::span<const uint8_t>& view) {
    // Compares with what is left instead of adding count to position, a sum that could overflow.
    // The view points into the source bytes without copying, so it is valid only while they are.
    if (!ok || count > bytes.size() - position) {
        ok = false;
        return false;
    }
    view = bytes.subspan(position, count);
    position += count;
    return true;
}

namespace {

// Entry n is the remainder of byte n after eight single-bit steps, lowest bit first, which lets
// Crc32 handle a whole byte with one lookup. The table is computed at compile time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

// Start with crc 0. Inverting on entry and on exit lets calls be chained: passing the result for
// one block as crc for the next gives the checksum of both joined. Empty input returns crc
// unchanged.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    crc = ~crc;
    for (const uint8_t byte : bytes) {
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}
