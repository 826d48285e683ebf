/*
 * Turns a RIFF sound file into its format block, sample or packet bytes and, for XWMA, its packet
 * table, without decoding anything. A path is first read whole into memory, then handed to the
 * overload that takes bytes, which checks the RIFF header and looks up each chunk it needs by tag.
 * Failures return false with a code and a reason in the error object. Loading by path chains this
 * reading with DecodeSoundFile, which does the conversion to the mixer's format.
 */
#include "framework/sdl/SoundFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/platform/FileSystem.h"

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// Built byte by byte, lowest first, so neither the host's byte order nor the pointer's alignment
// matters: 10 01 00 00 in hex gives 0x110, or 272.
uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Compares exactly four bytes, so the caller must have that many left, and the space in "fmt "
// counts.
bool TagIs(const uint8_t* bytes, const char* tag) {
    return std::memcmp(bytes, tag, 4) == 0;
}

constexpr uint64_t kChunkHeaderSize = 8;
constexpr uint64_t kFileTypeSize = 4;

// Missing and Damaged end in the same error code; they differ only in the reason given.
enum class Search { Found, Missing, Damaged };

// Walks the chunks from the start of the file by their stated sizes (no pad byte after an odd
// size). "RIFF" is entered: only its file type is stepped over. Offsets are 64-bit and every
// chunk must fit in what remains, so neither a huge size nor a short file can lead the walk
// outside the bytes; every step moves forward, so it always ends.
Search FindChunk(const uint8_t* bytes, uint64_t size, const char* tag, uint64_t& bodyOffset,
                 uint64_t& bodySize) {
    uint64_t offset = 0;
    // The offset never passes the size, so the subtraction cannot wrap. Fewer than 8 bytes left
    // over cannot hold a header and end the walk as Missing.
    while (size - offset >= kChunkHeaderSize) {
        const uint8_t* header = bytes + offset;
        const uint64_t chunkSize = ReadU32(header + 4);
        offset += kChunkHeaderSize;
        if (chunkSize > size - offset) {
            return Search::Damaged;
        }
        if (TagIs(header, tag)) {
            bodyOffset = offset;
            bodySize = chunkSize;
            return Search::Found;
        }
        if (TagIs(header, "RIFF")) {
            if (chunkSize < kFileTypeSize) {
                return Search::Damaged;
            }
            // With RIFF at 0, the offset goes from 8 to 12, where the first inner chunk starts.
            // The size check above keeps this step inside the file.
            offset += kFileTypeSize;
        } else {
            offset += chunkSize;
        }
    }
    return Search::Missing;
}

bool Fail(SoundFileError& error, uint32_t code, std::string reason) {
    error.code = code;
    error.reason = std::move(reason);
    return false;
}

// Finds a required chunk; a missing or damaged one fails the read.
bool RequireChunk(const uint8_t* bytes, uint64_t size, const char* tag, uint64_t& bodyOffset,
                  uint64_t& bodySize, SoundFileError& error) {
    switch (FindChunk(bytes, size, tag, bodyOffset, bodySize)) {
        case Search::Found:
            return true;
        case Search::Missing:
            return Fail(error, kResultUnexpected, std::string("no \"") + tag + "\" chunk");
        case Search::Damaged:
            break;
    }
    return Fail(error, kResultUnexpected,
                std::string("a chunk before \"") + tag + "\" runs past the end of the file");
}

}  // namespace

uint32_t ResultFromErrorNumber(int errorNumber) {
    if (errorNumber <= 0) {
        return static_cast<uint32_t>(errorNumber);
    }
    // The form of a Windows HRESULT made from a system error: number 2 becomes 0x80070002. Zero
    // and negative numbers pass through unchanged above.
    return 0x80070000u | (static_cast<uint32_t>(errorNumber) & 0xFFFFu);
}

// On failure `out` may already hold the type or earlier chunks, so callers must go by the return
// value.
bool ReadSoundFile(const uint8_t* bytes, size_t size, SoundFile& out, SoundFileError& error) {
    out = SoundFile();
    error = SoundFileError();
    const uint64_t total = size;
    // The length is tested before the tag is read, and it also keeps the subtraction below from
    // wrapping.
    if (bytes == nullptr || total < kChunkHeaderSize + kFileTypeSize || !TagIs(bytes, "RIFF")) {
        return Fail(error, kResultUnexpected, "not a RIFF file");
    }
    const uint64_t riffSize = ReadU32(bytes + 4);
    if (riffSize < kFileTypeSize || riffSize > total - kChunkHeaderSize) {
        return Fail(error, kResultUnexpected, "the RIFF chunk runs past the end of the file");
    }
    const uint8_t* fileType = bytes + kChunkHeaderSize;
    if (TagIs(fileType, "WAVE")) {
        out.type = SoundFileType::Wave;
    } else if (TagIs(fileType, "XWMA")) {
        out.type = SoundFileType::Xwma;
    } else {
        return Fail(error, kResultUnexpected, "the RIFF file type is neither WAVE nor XWMA");
    }

    // Both are reused for each chunk. Every search starts again at the front of the file, so the
    // chunks may come in any order.
    uint64_t offset = 0;
    uint64_t length = 0;
    if (!RequireChunk(bytes, total, "fmt ", offset, length, error)) {
        return false;
    }
    if (length < kMinFormatSize || length > kMaxFormatSize) {
        return Fail(error, kResultUnexpected,
                    "the \"fmt \" chunk has " + std::to_string(length) + " bytes (16 … 40 expected)");
    }
    out.format.assign(bytes + offset, bytes + offset + length);

    if (!RequireChunk(bytes, total, "data", offset, length, error)) {
        return false;
    }
    if (length == 0) {
        return Fail(error, kResultUnexpected, "the \"data\" chunk is empty");
    }
    out.data.assign(bytes + offset, bytes + offset + length);

    if (out.type == SoundFileType::Xwma) {
        if (!RequireChunk(bytes, total, "dpds", offset, length, error)) {
            return false;
        }
        // An empty table passes here; CheckXwma later refuses it, as its entries must match the
        // packets in number.
        if (length % 4 != 0) {
            return Fail(
                error, kResultUnexpected,
                "the \"dpds\" chunk has " + std::to_string(length) + " bytes (a multiple of 4 expected)");
        }
        out.packetTable.resize(length / 4);
        for (size_t i = 0; i < out.packetTable.size(); ++i) {
            out.packetTable[i] = ReadU32(bytes + offset + i * 4);
        }
    }
    return true;
}

bool ReadSoundFile(const std::string& path, SoundFile& out, SoundFileError& error) {
    out = SoundFile();
    error = SoundFileError();
    const std::string mapped = Platform::MapPath(path);
    if (mapped.empty()) {
        return Fail(error, ResultFromErrorNumber(ENOENT), "no file name");
    }
    if (mapped.size() > Platform::kMaxPathLength) {
        return Fail(error, ResultFromErrorNumber(ENAMETOOLONG), "the path is too long");
    }
    errno = 0;
    std::FILE* file = std::fopen(mapped.c_str(), "rb");
    if (file == nullptr) {
        // A zero number would turn into a zero result code, so EIO stands in.
        const int number = errno != 0 ? errno : EIO;
        return Fail(error, ResultFromErrorNumber(number), std::strerror(number));
    }
    // Sized first, so the whole file comes in one read (one that grows meanwhile is read on).
    struct stat info;
    const bool sized = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    // The spare byte lets a file of unchanged size reach its end without the buffer doubling: 1000
    // bytes fill 1000 of 1001, and the next read gives 0. It also keeps the buffer from starting
    // at size 0, which doubling could never grow.
    std::vector<uint8_t> bytes(sized ? static_cast<size_t>(info.st_size) + 1 : 64 * 1024);
    size_t filled = 0;
    size_t got = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        got = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.resize(filled);
    // A folder opens but cannot be read; the error number says why.
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    const int number = errno != 0 ? errno : EIO;
    std::fclose(file);
    if (failed) {
        return Fail(error, ResultFromErrorNumber(number), std::strerror(number));
    }
    return ReadSoundFile(bytes.data(), bytes.size(), out, error);
}

bool LoadSoundFile(const std::string& path, int outputRate, DecodedSound& out, SoundFileError& error) {
    // Cleared here because a failed read never reaches DecodeSoundFile, which does its own
    // clearing.
    out = DecodedSound();
    SoundFile file;
    return ReadSoundFile(path, file, error) && DecodeSoundFile(file, outputRate, out, error);
}

}  // namespace KRN::KRN_IMPLEMENTATION
