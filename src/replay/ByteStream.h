#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The little-endian building blocks of the recording format: fixed-size numbers, varints
// (seven bits a byte, low bits first), zigzag signed varints, floats by their bits, and
// length-prefixed strings.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out(out) {}

    void Byte(uint8_t value) { out.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    void Varint(uint64_t value);
    void Signed(int64_t value);
    void FloatBits(float value);
    void String(const std::string& text);
    void Bytes(std::span<const uint8_t> bytes);

private:
    std::vector<uint8_t>& out;
};

// Reads what ByteWriter writes, never past the end: a read that does not fit fails, and once
// one has failed every later one does too, so a caller may check Ok once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool Byte(uint8_t& value);
    bool U16(uint16_t& value);
    bool U32(uint32_t& value);
    bool U64(uint64_t& value);
    // At most ten bytes; a value past 64 bits fails.
    bool Varint(uint64_t& value);
    bool Signed(int64_t& value);
    bool FloatBits(float& value);
    // A string of at most `maxLength` bytes.
    bool String(std::string& text, size_t maxLength);
    // The next `count` bytes, without copying.
    bool Bytes(size_t count, std::span<const uint8_t>& view);

    // Reading fails from here on.
    void Fail() { ok = false; }
    bool Ok() const { return ok; }
    bool AtEnd() const { return position == bytes.size(); }
    size_t Position() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }

private:
    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool ok = true;
};

// CRC-32 (the polynomial of zip and PNG). Table-driven with a table made at compile time, so
// it is safe to call from a signal handler.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
