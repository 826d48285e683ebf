/*
 * Turns interleaved float samples into RIFF "XWMA" files and back, with FFmpeg's WMA v2 codec
 * doing the work in both directions. Encoding surrounds the input with one extra frame at each
 * end, collects the encoder's packets, then decodes each of them again to learn the byte counts
 * for the packet table before the chunks are assembled. Decoding checks the chunks against each
 * other, runs the packets through a decoder in order and compares the running total with that
 * table. No state outlives a call; failures travel upwards as false, null or -1 together with a
 * text in `error`.
 */
#include "common/XwmaWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/WaveWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

namespace Xwma {
namespace {

// Sample width that the packet table counts in and the format chunk states; the samples handled
// here stay floats throughout.
constexpr uint16_t kBitsPerSample = 16;
// Bytes of the fixed format fields including the trailing extradata length: 2+2+4+4+2+2+2 = 18.
constexpr size_t kWaveFormatExSize = 18;
// The game's reader keeps at most this many bytes of "fmt ".
constexpr size_t kMaxFormatChunkSize = 40;

// FFmpeg's free functions take the address of a pointer so that they can null it; here that is
// only the deleter's own copy. Freeing the context also frees its extradata, so OpenDecoder needs
// no cleanup of its own on failure.
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

std::string Describe(const char* what, int code) {
    // av_strerror writes a generic text even for codes it does not know, so the result can be
    // appended without looking at its return value.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return std::string(what) + ": " + text;
}

// Returns an opened encoder, or null with `error` set; an early return frees the partly configured
// context through its unique_ptr. The frame size, packet size and extradata that callers read are
// set by avcodec_open2, so they mean nothing before it succeeds.
CodecContext OpenEncoder(const Settings& settings, int bitRate, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (codec == nullptr) {
        error = "FFmpeg has no WMA v2 encoder";
        return nullptr;
    }
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "cannot allocate the encoder";
        return nullptr;
    }
    // Planar float means one separate buffer per channel, which is why EncodePackets has to pull
    // the interleaved input apart.
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->sample_rate = settings.sampleRate;
    context->bit_rate = bitRate;
    av_channel_layout_default(&context->ch_layout, settings.channels);
    const int result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0) {
        error = Describe("cannot open the WMA v2 encoder", result);
        return nullptr;
    }
    return context;
}

// The encoder derives its packet size from the bit rate; an odd size would make an odd
// "data" chunk, so step the rate down until the packet size is even.
CodecContext OpenEvenEncoder(const Settings& settings, std::string& error) {
    // This first open exists to learn the packet size. If that is already even, the same context
    // is used for the real encoding.
    CodecContext context = OpenEncoder(settings, settings.bitRate, error);
    if (!context || context->block_align % 2 == 0) {
        return context;
    }
    // Rounds the rate up so that the encoder's own rounding down lands on the even size. With
    // 557-byte packets, 2048-sample frames and 44100 Hz the target is 556: 556 * 8 * 44100 / 2048
    // = 95779.7, so 95780 is asked for. Truncating to 95779 would fall just short of 556 bytes and
    // yield 555. The 64-bit type keeps the product from overflowing.
    const int64_t evenAlign = context->block_align - 1;
    const int64_t rate =
        (evenAlign * 8 * settings.sampleRate + context->frame_size - 1) / context->frame_size;
    // The rate has to be set before opening, so a second encoder is opened and the first is freed
    // on return.
    return OpenEncoder(settings, static_cast<int>(rate), error);
}

// Appends every packet the encoder has ready. EAGAIN (it wants more input) and EOF (it has been
// flushed) are both normal ends, so the same loop serves after each frame and after the final
// flush.
bool Drain(AVCodecContext* context, AVPacket* packet, std::vector<std::vector<uint8_t>>& packets,
           std::string& error) {
    for (;;) {
        const int result = avcodec_receive_packet(context, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return true;
        }
        if (result < 0) {
            error = Describe("encoding failed", result);
            return false;
        }
        // The bytes are copied because the packet's buffer is released on the next line and the
        // packet object is used again.
        packets.emplace_back(packet->data, packet->data + packet->size);
        av_packet_unref(packet);
    }
}

// Feeds the input to the encoder frame by frame and appends the resulting packets in order.
// `channels` must not be zero, since it divides the input size; EncodeWithNeighbours checks that
// beforehand.
bool EncodePackets(AVCodecContext* context, const std::vector<float>& interleaved, int channels,
                   std::vector<std::vector<uint8_t>>& packets, std::string& error) {
    const size_t frameSamples = static_cast<size_t>(context->frame_size);
    const size_t totalSamples = interleaved.size() / static_cast<size_t>(channels);
    Frame frame(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!frame || !packet) {
        error = "out of memory";
        return false;
    }
    // `start` counts samples per channel and advances by whole frames. 5000 samples with
    // 2048-sample frames give starts 0, 2048 and 4096, and the last frame is filled up with 1144
    // zeros. Input from EncodeWithNeighbours is already whole frames, so it needs no such filling.
    for (size_t start = 0; start < totalSamples; start += frameSamples) {
        // The unref further down resets the whole frame, so these fields are set again each round;
        // av_frame_get_buffer needs the sample count, format and layout to size the planes.
        frame->nb_samples = static_cast<int>(frameSamples);
        frame->format = context->sample_fmt;
        frame->sample_rate = context->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        int result = av_frame_get_buffer(frame.get(), 0);
        if (result < 0) {
            error = Describe("cannot allocate a frame", result);
            return false;
        }
        for (int channel = 0; channel < channels; ++channel) {
            float* plane = reinterpret_cast<float*>(frame->extended_data[channel]);
            for (size_t i = 0; i < frameSamples; ++i) {
                const size_t sample = start + i;
                plane[i] = sample < totalSamples
                               ? std::clamp(interleaved[sample * channels + channel], -1.0f, 1.0f)
                               : 0.0f;
            }
        }
        result = avcodec_send_frame(context, frame.get());
        // The encoder holds its own reference to whatever it still needs, so ours can go before
        // the result is checked.
        av_frame_unref(frame.get());
        if (result < 0) {
            error = Describe("encoding failed", result);
            return false;
        }
        // Emptying the encoder after every frame keeps it ready to accept the next one; otherwise
        // a later send could be answered with EAGAIN.
        if (!Drain(context, packet.get(), packets, error)) {
            return false;
        }
    }
    // A null frame tells the encoder that the input has ended, and no frame may follow it. EOF
    // only means it was already flushed, so it is not treated as a failure.
    const int result = avcodec_send_frame(context, nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        error = Describe("flushing the encoder failed", result);
        return false;
    }
    return Drain(context, packet.get(), packets, error);
}

// The packets carry no header of their own, so everything the decoder must know comes in as
// arguments: from the live encoder in EncodeFrames, from the format chunk in Decode. EncodeFrames
// passes the encoder's actual bit rate, as OpenEvenEncoder may have moved it away from the
// requested one.
CodecContext OpenDecoder(int sampleRate, int channels, int bitRate, int blockAlign,
                         const std::vector<uint8_t>& extradata, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    if (codec == nullptr) {
        error = "FFmpeg has no WMA v2 decoder";
        return nullptr;
    }
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "cannot allocate the decoder";
        return nullptr;
    }
    context->sample_rate = sampleRate;
    context->bit_rate = bitRate;
    context->block_align = blockAlign;
    av_channel_layout_default(&context->ch_layout, channels);
    // FFmpeg requires zeroed padding behind the extradata because its bit readers may read past
    // the end. The memory must come from FFmpeg's allocator, since the context takes ownership and
    // frees it.
    context->extradata = static_cast<uint8_t*>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (context->extradata == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    std::memcpy(context->extradata, extradata.data(), extradata.size());
    context->extradata_size = static_cast<int>(extradata.size());
    const int result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0) {
        error = Describe("cannot open the WMA v2 decoder", result);
        return nullptr;
    }
    return context;
}

// Decodes one packet, appending interleaved samples; returns the samples per channel it gave.
int DecodePacket(AVCodecContext* context, const uint8_t* bytes, size_t size, std::vector<float>& samples,
                 std::string& error) {
    // A result of 0 is a success: the decoder takes its first packets without giving sound. Only
    // -1 is a failure, with `error` set. Packets must arrive in stream order on one context,
    // because the decoder carries state from one to the next.
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    // av_new_packet allocates the padding the decoder needs behind the payload, so the bytes are
    // copied in instead of pointing the packet at the caller's buffer.
    if (!packet || !frame || av_new_packet(packet.get(), static_cast<int>(size)) < 0) {
        error = "out of memory";
        return -1;
    }
    std::memcpy(packet->data, bytes, size);
    int result = avcodec_send_packet(context, packet.get());
    if (result < 0) {
        error = Describe("decoding failed", result);
        return -1;
    }
    int produced = 0;
    const int channels = context->ch_layout.nb_channels;
    // Runs until the decoder has nothing left to give, which also leaves it ready for the next
    // packet.
    while ((result = avcodec_receive_frame(context, frame.get())) >= 0) {
        // The cast below reads each plane as floats, so another format would turn into garbage
        // samples.
        if (frame->format != AV_SAMPLE_FMT_FLTP) {
            error = "the decoder gave an unexpected sample format";
            return -1;
        }
        for (int i = 0; i < frame->nb_samples; ++i) {
            for (int channel = 0; channel < channels; ++channel) {
                samples.push_back(reinterpret_cast<const float*>(frame->extended_data[channel])[i]);
            }
        }
        // Counts samples per channel, while `samples` grows by that number times the channels.
        produced += frame->nb_samples;
        av_frame_unref(frame.get());
    }
    // `result` still holds the code that ended the loop; anything but "needs more input" or
    // "finished" is a real decoding error.
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
        error = Describe("decoding failed", result);
        return -1;
    }
    return produced;
}

// Assembles little-endian bytes one at a time, so neither alignment nor the host's byte order
// matters. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
// fit a signed int. The caller guarantees four readable bytes.
uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
uint16_t ReadU16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// A view into the file's bytes, not a copy: it holds only while that vector lives unchanged.
// `body` starts after the 8-byte tag and size.
struct Chunk {
    const uint8_t* body = nullptr;
    size_t size = 0;
};

// Finds a chunk after the 12-byte header, walking by stated sizes as the game's reader does.
bool FindChunk(const std::vector<uint8_t>& file, const char* tag, Chunk& chunk) {
    // A 28-byte chunk at offset 12 puts the next header at 12 + 8 + 28 = 48. No padding byte is
    // skipped after an odd size, which is why the writer keeps its chunks even. If a tag occurs
    // twice, the first one wins.
    size_t offset = 12;
    while (offset + 8 <= file.size()) {
        const size_t size = ReadU32(&file[offset + 4]);
        // The loop condition guarantees that the subtraction cannot wrap, whereas adding a huge
        // stated size to the offset could on a 32-bit size_t.
        if (size > file.size() - offset - 8) {
            return false;
        }
        if (std::memcmp(&file[offset], tag, 4) == 0) {
            chunk = {&file[offset + 8], size};
            return true;
        }
        offset += 8 + size;
    }
    return false;
}

// Encodes input that already has its neighbour frames and builds the complete file. The data and
// the packet table grow in the same loop, so entry n always belongs to packet n.
bool EncodeFrames(const std::vector<float>& interleaved, const Settings& settings, Encoded& out,
                  std::string& error) {
    CodecContext encoder = OpenEvenEncoder(settings, error);
    if (!encoder) {
        return false;
    }
    std::vector<std::vector<uint8_t>> packets;
    if (!EncodePackets(encoder.get(), interleaved, settings.channels, packets, error)) {
        return false;
    }
    const size_t blockAlign = static_cast<size_t>(encoder->block_align);
    const std::vector<uint8_t> extradata(encoder->extradata, encoder->extradata + encoder->extradata_size);
    // With a limit of 40 bytes and 18 fixed ones, at most 22 bytes of extradata fit.
    if (kWaveFormatExSize + extradata.size() > kMaxFormatChunkSize) {
        error = "the encoder's extradata does not fit the format chunk";
        return false;
    }

    // The cumulative counts come from really decoding each packet, so they are what a player
    // of this file gets.
    CodecContext decoder =
        OpenDecoder(settings.sampleRate, settings.channels, static_cast<int>(encoder->bit_rate),
                    encoder->block_align, extradata, error);
    if (!decoder) {
        return false;
    }
    std::vector<uint8_t> data;
    std::vector<uint8_t> table;
    std::vector<float> scratch;
    uint64_t decodedBytes = 0;
    for (const std::vector<uint8_t>& packet : packets) {
        // A reader finds packet n at n * blockAlign, so a single packet of another size would
        // shift all those after it.
        if (packet.size() != blockAlign) {
            error = "the encoder gave a packet of " + std::to_string(packet.size()) + " bytes, not " +
                    std::to_string(blockAlign);
            return false;
        }
        data.insert(data.end(), packet.begin(), packet.end());
        // DecodePacket appends, and only its count matters here; clearing keeps the memory use at
        // one packet's worth.
        scratch.clear();
        const int produced = DecodePacket(decoder.get(), packet.data(), packet.size(), scratch, error);
        if (produced < 0) {
            return false;
        }
        // One stereo frame of 2048 samples adds 2048 * 2 * 2 = 8192 bytes, so a table runs 0, 0,
        // 8192, 16384 and so on. The sum is kept in 64 bits so that the limit can be tested before
        // it is narrowed to a table entry.
        decodedBytes += static_cast<uint64_t>(produced) * settings.channels * (kBitsPerSample / 8);
        if (decodedBytes > UINT32_MAX) {
            error = "too long for a 32-bit packet table";
            return false;
        }
        Riff::AppendU32(table, static_cast<uint32_t>(decodedBytes));
    }

    // The field order and widths are fixed by WAVEFORMATEX, and Decode reads them back by offset:
    // channels at 2, sample rate at 4, bytes per second at 8, packet size at 12, extradata length
    // at 16.
    std::vector<uint8_t> format;
    Riff::AppendU16(format, kWmaV2FormatTag);
    Riff::AppendU16(format, static_cast<uint16_t>(settings.channels));
    Riff::AppendU32(format, static_cast<uint32_t>(settings.sampleRate));
    Riff::AppendU32(format, static_cast<uint32_t>(encoder->bit_rate / 8));
    Riff::AppendU16(format, static_cast<uint16_t>(blockAlign));
    Riff::AppendU16(format, kBitsPerSample);
    Riff::AppendU16(format, static_cast<uint16_t>(extradata.size()));
    format.insert(format.end(), extradata.begin(), extradata.end());

    std::vector<uint8_t> chunks;
    Riff::AppendChunk(chunks, "fmt ", format);
    Riff::AppendChunk(chunks, "dpds", table);
    Riff::AppendChunk(chunks, "data", data);

    // `out` is filled only after every step in this function has succeeded. EncodeWithNeighbours
    // may still reject the result afterwards, so its contents count only when the public call
    // returns true.
    out.file = Riff::WrapFile("XWMA", chunks);
    out.blockAlign = static_cast<int>(blockAlign);
    out.bitRate = static_cast<int>(encoder->bit_rate);
    out.frameSamples = encoder->frame_size;
    out.packetCount = static_cast<int>(packets.size());
    out.decodedBytes = static_cast<uint32_t>(decodedBytes);
    return true;
}

// FFmpeg's WMA v2 decoder gives nothing for the first two packets and then, from the third
// on, one frame per packet that is the encoder's input one frame later; the encoder never
// flushes its last input frame. So the input gets one extra frame on each side: silence for a
// one-shot stream, the loop's own tail and head for a loop, whose edges then decode exactly
// as the middle of an endless repetition would.
bool EncodeWithNeighbours(const std::vector<float>& interleaved, const Settings& settings, bool loop,
                          Encoded& out, std::string& error) {
    const size_t channels = static_cast<size_t>(settings.channels);
    // The channel range is tested first, so the remainder below is never taken with zero channels.
    if (settings.channels < 1 || settings.channels > 2 || interleaved.empty() ||
        interleaved.size() % channels != 0) {
        error = "expected mono or stereo interleaved samples";
        return false;
    }
    // From here on a frame is counted in floats across all channels: 2048 samples in stereo are
    // 4096.
    const size_t frame = static_cast<size_t>(FrameSamples(settings)) * channels;
    if (frame == 0) {
        error = "the WMA v2 encoder refuses these settings";
        return false;
    }
    std::vector<float> body = interleaved;
    // Silence added to a loop would be heard as a gap on every repetition, so a partial frame is
    // refused there. A one-shot sound is rounded up instead: 10000 floats with 4096 per frame
    // become 12288.
    if (body.size() % frame != 0) {
        if (loop) {
            error = "a loop must be a whole number of " + std::to_string(frame / channels) + "-sample frames";
            return false;
        }
        body.resize((body.size() / frame + 1) * frame, 0.0f);
    }
    // For a body of three frames, five go in. Packets 3, 4 and 5 then decode to input frames 2, 3
    // and 4, which are exactly the body.
    std::vector<float> padded;
    padded.reserve(body.size() + 2 * frame);
    if (loop) {
        // The body is not empty and is a whole number of frames by now, so there is at least one
        // frame to take from either end. For a loop of a single frame, that frame is its own
        // neighbour on both sides.
        padded.insert(padded.end(), body.end() - static_cast<std::ptrdiff_t>(frame), body.end());
    } else {
        padded.insert(padded.end(), frame, 0.0f);
    }
    padded.insert(padded.end(), body.begin(), body.end());
    if (loop) {
        padded.insert(padded.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(frame));
    } else {
        padded.insert(padded.end(), frame, 0.0f);
    }
    if (!EncodeFrames(padded, settings, out, error)) {
        return false;
    }
    // The body's size already counts all channels, so two bytes per float give the expected
    // length. An FFmpeg build with another delay would yield a different total and is caught here,
    // before a file with missing or surplus frames gets out.
    if (out.decodedBytes != body.size() * (kBitsPerSample / 8)) {
        error = "the decoder's delay is not the expected one frame";
        return false;
    }
    return true;
}

}  // namespace

// Opens an encoder just to ask it and closes it again, so each call costs a full codec setup. The
// reason for a refusal is dropped; callers see only the 0.
int FrameSamples(const Settings& settings) {
    std::string ignored;
    CodecContext encoder = OpenEncoder(settings, settings.bitRate, ignored);
    return encoder ? encoder->frame_size : 0;
}

bool Encode(const std::vector<float>& interleaved, const Settings& settings, Encoded& out,
            std::string& error) {
    return EncodeWithNeighbours(interleaved, settings, false, out, error);
}

bool EncodeLoop(const std::vector<float>& interleaved, const Settings& settings, Encoded& out,
                std::string& error) {
    return EncodeWithNeighbours(interleaved, settings, true, out, error);
}

// `out` stays untouched until the chunks have passed their checks. A failure after that leaves it
// with the samples decoded so far.
bool Decode(const std::vector<uint8_t>& file, Decoded& out, std::string& error) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(&file[8], "XWMA", 4) != 0) {
        error = "not a RIFF XWMA file";
        return false;
    }
    Chunk format;
    Chunk table;
    Chunk data;
    // Each search starts again at the first chunk, so the order of the three in the file does not
    // matter.
    if (!FindChunk(file, "fmt ", format) || !FindChunk(file, "dpds", table) ||
        !FindChunk(file, "data", data)) {
        error = "a chunk is missing or runs past the end";
        return false;
    }
    // The lower bound must hold before the fields are read, since the last one ends at byte 18.
    if (format.size < kWaveFormatExSize || format.size > kMaxFormatChunkSize ||
        ReadU16(format.body) != kWmaV2FormatTag) {
        error = "the format chunk does not describe WMA v2";
        return false;
    }
    const int channels = ReadU16(format.body + 2);
    const int sampleRate = static_cast<int>(ReadU32(format.body + 4));
    // The chunk stores whole bytes per second: 95780 bits per second is written as 11972 and comes
    // back as 95776.
    const int bitRate = static_cast<int>(ReadU32(format.body + 8) * 8);
    const size_t blockAlign = ReadU16(format.body + 12);
    const size_t extraSize = ReadU16(format.body + 16);
    // The packet size is tested for zero before it divides. The table needs four bytes per packet:
    // 2780 bytes of data in 556-byte packets are five packets, so exactly 20 bytes.
    if (channels < 1 || channels > 2 || blockAlign == 0 || kWaveFormatExSize + extraSize > format.size ||
        data.size % blockAlign != 0 || table.size != data.size / blockAlign * 4) {
        error = "the format, packet table and data disagree";
        return false;
    }
    const std::vector<uint8_t> extradata(format.body + kWaveFormatExSize,
                                         format.body + kWaveFormatExSize + extraSize);
    CodecContext decoder =
        OpenDecoder(sampleRate, channels, bitRate, static_cast<int>(blockAlign), extradata, error);
    if (!decoder) {
        return false;
    }
    out = Decoded{sampleRate, channels, {}};
    uint64_t decodedBytes = 0;
    for (size_t packet = 0; packet * blockAlign < data.size; ++packet) {
        const int produced =
            DecodePacket(decoder.get(), data.body + packet * blockAlign, blockAlign, out.samples, error);
        if (produced < 0) {
            return false;
        }
        decodedBytes += static_cast<uint64_t>(produced) * channels * (kBitsPerSample / 8);
        // The total stays in 64 bits, so a sound too long for the table can never match by
        // wrapping around.
        if (ReadU32(table.body + packet * 4) != decodedBytes) {
            error =
                "packet " + std::to_string(packet) + " decodes to a different length than its table entry";
            return false;
        }
    }
    return true;
}

// Encoding comes first, so a failed encode never touches the path. If only the writing fails,
// `out` still holds the finished file.
bool Write(const std::string& path, const std::vector<float>& interleaved, const Settings& settings,
           bool loop, Encoded& out, std::string& error) {
    if (!(loop ? EncodeLoop(interleaved, settings, out, error) : Encode(interleaved, settings, out, error))) {
        return false;
    }
    if (!Riff::WriteFile(path, out.file)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Xwma
