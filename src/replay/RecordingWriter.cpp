/*
 * Turns a run of the game into a recording file: a start with its own check sum, blocks of encoded
 * frames, then an end block. Frames are encoded into `scratch`, copied whole into the fixed
 * `block`, and written out when the block fills up or a digest arrives. The calls go Open, Begin,
 * AddFrame for the frames, then Finish; once a write has failed, `failed` keeps further blocks out
 * of the file.
 */
#include "replay/RecordingWriter.h"

#include <cstring>

#include "framework/platform/CrashSignals.h"
#include "replay/ByteStream.h"

namespace Platform = KRN::Platform;

std::atomic<RecordingWriter*> RecordingWriter::crashWriter{nullptr};

RecordingWriter::~RecordingWriter() {
    if (crashWriter.load() == this) {
        Platform::SetCrashHandler(nullptr);
        crashWriter.store(nullptr);
    }
    if (file.IsOpen()) {
        SealFrames();
        file.Close();
    }
}

bool RecordingWriter::Open(const std::string& path, std::string& error) {
    return file.Open(path, error);
}

bool RecordingWriter::Begin(const RecordingHeader& header) {
    if (!file.IsOpen()) {
        return false;
    }
    std::vector<uint8_t> payload;
    ByteWriter fields(payload);
    fields.String(header.gameVersion);
    fields.U32(header.seed);
    fields.U64(header.startTick);
    fields.U64(header.recordedAt);
    fields.Varint(header.options.size());
    for (const RecordingOption& option : header.options) {
        fields.String(option.name);
        fields.String(option.value);
    }

    std::vector<uint8_t> start(RecordingFormat::kMagic.begin(), RecordingFormat::kMagic.end());
    ByteWriter out(start);
    out.U16(RecordingFormat::kVersion);
    out.Varint(payload.size());
    out.Bytes(payload);
    out.U32(Crc32(payload));
    if (!file.Write(start.data(), start.size())) {
        failed = true;
        return false;
    }
    // Registered only once the start is in the file, so a crash block cannot come before the magic
    // and the header.
    crashWriter.store(this);
    Platform::SetCrashHandler(&RecordingWriter::SealOnCrash);
    return true;
}

void RecordingWriter::AddFrame(const FrameRecord& frame) {
    if (failed || !file.IsOpen()) {
        return;
    }
    scratch.clear();
    encoder.Encode(frame, scratch);
    // With 65000 bytes waiting, 536 are left, so a 600-byte frame has the block sealed first and
    // then starts the next one. `committed` never passes the capacity, so the subtraction cannot
    // wrap.
    if (scratch.size() > kBlockCapacity - committed.load()) {
        SealFrames();
    }
    if (scratch.size() > kBlockCapacity) {
        failed = true;
        return;
    }
    const size_t at = committed.load();
    std::memcpy(block.data() + at, scratch.data(), scratch.size());
    committed.store(at + scratch.size());
    ++frameCount;
    if (frame.digest) {
        SealFrames();
    }
}

bool RecordingWriter::Finish(const RecordingEnd& end) {
    if (!file.IsOpen()) {
        return false;
    }
    SealFrames();
    std::vector<uint8_t> payload;
    ByteWriter out(payload);
    out.Varint(end.frameCount);
    out.Signed(end.lastUpdateResult);
    out.Byte(end.finalDigest ? 1 : 0);
    if (end.finalDigest) {
        WriteDigest(out, *end.finalDigest);
    }
    // A crash signal during this write adds no frames: by now `committed` is zero or `failed` is
    // set.
    const bool written = !failed && WriteBlock(RecordingFormat::kEndBlock, payload.data(), payload.size());
    if (crashWriter.load() == this) {
        Platform::SetCrashHandler(nullptr);
        crashWriter.store(nullptr);
    }
    // Close stands first so that the file is closed even when a write has failed.
    return file.Close() && written;
}

void RecordingWriter::SealFrames() {
    const size_t length = committed.load();
    if (length == 0 || failed) {
        return;
    }
    // Between this store and the one that lowers it, SealOnCrash writes nothing. `committed` is
    // cleared before the flag drops, or a signal in between would write the same frames a second
    // time.
    writing.store(true);
    if (!WriteBlock(RecordingFormat::kFrameBlock, block.data(), length)) {
        failed = true;
    }
    committed.store(0);
    writing.store(false);
}

// Called from the crash signal handler as well: no allocation, only the file's write.
bool RecordingWriter::WriteBlock(uint8_t tag, const uint8_t* payload, size_t length) {
    uint8_t head[11];
    size_t used = 0;
    head[used++] = tag;
    // Seven bits a byte, lowest first, the high bit saying that more follow: length 300 becomes
    // 0xAC 0x02.
    for (uint64_t value = length;; value >>= 7) {
        head[used++] = static_cast<uint8_t>(value < 0x80 ? value : (value & 0x7F) | 0x80);
        if (value < 0x80) {
            break;
        }
    }
    uint32_t crc = Crc32(std::span(&tag, 1));
    crc = Crc32(std::span(payload, length), crc);
    const uint8_t tail[4] = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8),
                             static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 24)};
    return file.Write(head, used) && file.Write(payload, length) && file.Write(tail, sizeof tail);
}

void RecordingWriter::SealOnCrash() {
    RecordingWriter* writer = crashWriter.load();
    // A block half written when the signal came cannot be finished from here.
    if (writer == nullptr || writer->writing.load() || writer->failed) {
        return;
    }
    const size_t length = writer->committed.load();
    if (length > 0) {
        writer->WriteBlock(RecordingFormat::kFrameBlock, writer->block.data(), length);
    }
}
