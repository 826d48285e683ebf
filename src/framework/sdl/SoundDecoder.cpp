// Decoding a read sound file into the mixer's format: WAVE samples are converted, XWMA packets
// go through FFmpeg's WMA v2 decoder first; libswresample does every conversion of sample
// format, rate and channel layout, once, at load.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "framework/sdl/SoundFile.h"
#include "framework/sdl/WmaDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace KRN::KRN_IMPLEMENTATION {

namespace {

constexpr size_t kWaveFormatExSize = 18;
constexpr size_t kExtensibleFormatSize = 40;
constexpr uint16_t kExtensibleExtraSize = 22;
// The channel count libswresample can mix from.
constexpr int kMaxChannels = 64;
// Conversions run in slices so that no count handed to FFmpeg outgrows an int.
constexpr size_t kFramesPerSlice = 1 << 16;
// The WMA decoder's output is counted in 16-bit samples by the packet table.
constexpr uint64_t kTableBytesPerSample = 2;
// No WMA stream decodes to more than this many bytes of 16-bit audio per byte of packets (the
// lowest bit rates give about 45). A table claiming more describes a damaged file whose tiny
// packets could otherwise decode to more samples than memory holds.
constexpr uint64_t kMaxTableBytesPerPacketByte = 128;

// The tail every standard KSDATAFORMAT_SUBTYPE GUID shares after its two-byte format tag.
constexpr uint8_t kSubFormatGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t ReadU16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}
uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool Fail(SoundFileError& error, uint32_t code, std::string reason) {
    error.code = code;
    error.reason = std::move(reason);
    return false;
}
bool Unexpected(SoundFileError& error, std::string reason) {
    return Fail(error, kResultUnexpected, std::move(reason));
}

std::string FfmpegReason(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// The "fmt " block, with the extensible wrapper unwrapped into its sub-format.
struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    uint32_t averageBytesPerSecond = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    uint32_t channelMask = 0;  // extensible only; 0 when unknown
    std::vector<uint8_t> extra;
};

bool ParseFormat(const std::vector<uint8_t>& bytes, Format& format, SoundFileError& error) {
    if (bytes.size() < kMinFormatSize || bytes.size() > kMaxFormatSize) {
        return Unexpected(error, "the format block has a wrong size");
    }
    format.tag = ReadU16(&bytes[0]);
    format.channels = ReadU16(&bytes[2]);
    const uint32_t rate = ReadU32(&bytes[4]);
    format.averageBytesPerSecond = ReadU32(&bytes[8]);
    format.blockAlign = ReadU16(&bytes[12]);
    format.bitsPerSample = ReadU16(&bytes[14]);
    if (format.channels == 0 || format.channels > kMaxChannels) {
        return Unexpected(error, "the format has " + std::to_string(format.channels) + " channels");
    }
    if (rate < kMinSampleRate || rate > kMaxSampleRate) {
        return Unexpected(error, "the format's sample rate " + std::to_string(rate) + " Hz is out of range");
    }
    format.sampleRate = static_cast<int>(rate);
    if (bytes.size() >= kWaveFormatExSize) {
        const size_t extraSize = ReadU16(&bytes[16]);
        if (extraSize > bytes.size() - kWaveFormatExSize) {
            return Unexpected(error, "the format's extra bytes run past its chunk");
        }
        format.extra.assign(bytes.begin() + kWaveFormatExSize, bytes.begin() + kWaveFormatExSize + extraSize);
    }
    if (format.tag == kFormatExtensible) {
        if (bytes.size() < kExtensibleFormatSize || format.extra.size() < kExtensibleExtraSize) {
            return Unexpected(error, "the extensible format block is short");
        }
        format.channelMask = ReadU32(&bytes[20]);
        if (std::memcmp(&bytes[26], kSubFormatGuidTail, sizeof kSubFormatGuidTail) != 0) {
            return Unexpected(error, "the extensible format names an unknown sub-format");
        }
        format.tag = ReadU16(&bytes[24]);
    }
    return true;
}

struct SwrDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

// The layout the file's channels are in: the extensible mask when it names exactly as many
// channels, otherwise the usual layout for the count (possibly one without names).
AVChannelLayout InputLayout(int channels, uint32_t channelMask) {
    AVChannelLayout layout{};
    if (channels > 1 && channelMask != 0 && std::popcount(channelMask) == channels &&
        av_channel_layout_from_mask(&layout, channelMask) == 0) {
        return layout;
    }
    av_channel_layout_default(&layout, channels);
    return layout;
}

// Converts `frames` frames from any sample format, layout and rate into interleaved float at
// `outputRate`, mono kept mono and everything else mixed to stereo; appends to `samples`.
// `planes` holds one pointer for interleaved input or one per channel for planar input.
bool Convert(const uint8_t* const* planes, AVSampleFormat inputFormat, int channels, uint32_t channelMask,
             int inputRate, size_t frames, int outputRate, std::vector<float>& samples, int& outputChannels,
             SoundFileError& error) {
    outputChannels = channels == 1 ? 1 : 2;
    AVChannelLayout inputLayout = InputLayout(channels, channelMask);
    AVChannelLayout outputLayout{};
    av_channel_layout_default(&outputLayout, outputChannels);

    SwrContext* raw = nullptr;
    int result = swr_alloc_set_opts2(&raw, &outputLayout, AV_SAMPLE_FMT_FLT, outputRate, &inputLayout,
                                     inputFormat, inputRate, 0, nullptr);
    std::unique_ptr<SwrContext, SwrDeleter> swr(raw);
    const bool unnamed = inputLayout.order == AV_CHANNEL_ORDER_UNSPEC && channels > 2;
    av_channel_layout_uninit(&inputLayout);
    av_channel_layout_uninit(&outputLayout);
    if (result < 0 || !swr) {
        return Unexpected(error, FfmpegReason("cannot set up the sample conversion", result));
    }
    if (unnamed) {
        // Channels without names: even ones go left, odd ones right, at equal weight.
        std::vector<double> matrix(static_cast<size_t>(2 * channels), 0.0);
        const double leftWeight = 1.0 / ((channels + 1) / 2);
        const double rightWeight = 1.0 / (channels / 2);
        for (int channel = 0; channel < channels; ++channel) {
            const int side = channel % 2;
            matrix[static_cast<size_t>(side * channels + channel)] = side == 0 ? leftWeight : rightWeight;
        }
        result = swr_set_matrix(swr.get(), matrix.data(), channels);
        if (result < 0) {
            return Unexpected(error, FfmpegReason("cannot set up the channel mix", result));
        }
    }
    result = swr_init(swr.get());
    if (result < 0) {
        return Unexpected(error, FfmpegReason("cannot set up the sample conversion", result));
    }

    const bool planar = av_sample_fmt_is_planar(inputFormat) != 0;
    const size_t bytesPerSample = static_cast<size_t>(av_get_bytes_per_sample(inputFormat));
    const size_t stride = planar ? bytesPerSample : bytesPerSample * static_cast<size_t>(channels);
    const size_t planeCount = planar ? static_cast<size_t>(channels) : 1;
    std::vector<const uint8_t*> slice(planeCount);
    size_t done = 0;
    for (;;) {
        const size_t count = std::min(kFramesPerSlice, frames - done);
        const bool flushing = count == 0;
        for (size_t plane = 0; plane < planeCount; ++plane) {
            slice[plane] = planes[plane] + done * stride;
        }
        const int room = swr_get_out_samples(swr.get(), static_cast<int>(count));
        if (room < 0) {
            return Unexpected(error, FfmpegReason("the sample conversion failed", room));
        }
        const size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(room) * static_cast<size_t>(outputChannels));
        uint8_t* output = reinterpret_cast<uint8_t*>(samples.data() + used);
        const int converted =
            swr_convert(swr.get(), &output, room, flushing ? nullptr : slice.data(), static_cast<int>(count));
        if (converted < 0) {
            samples.resize(used);
            return Unexpected(error, FfmpegReason("the sample conversion failed", converted));
        }
        samples.resize(used + static_cast<size_t>(converted) * static_cast<size_t>(outputChannels));
        if (flushing && converted == 0) {
            return true;
        }
        done += count;
    }
}

bool DecodeWave(const SoundFile& file, const Format& format, int outputRate, DecodedSound& out,
                SoundFileError& error) {
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    if (format.tag == kFormatPcm) {
        switch (format.bitsPerSample) {
            case 8:
                sampleFormat = AV_SAMPLE_FMT_U8;
                break;
            case 16:
                sampleFormat = AV_SAMPLE_FMT_S16;
                break;
            case 24:  // widened to 32 bits below
            case 32:
                sampleFormat = AV_SAMPLE_FMT_S32;
                break;
            default:
                break;
        }
    } else if (format.tag == kFormatIeeeFloat) {
        sampleFormat = format.bitsPerSample == 32   ? AV_SAMPLE_FMT_FLT
                       : format.bitsPerSample == 64 ? AV_SAMPLE_FMT_DBL
                                                    : AV_SAMPLE_FMT_NONE;
    } else {
        return Unexpected(error, "a WAVE file with format tag " + std::to_string(format.tag));
    }
    if (sampleFormat == AV_SAMPLE_FMT_NONE) {
        return Unexpected(error, "WAVE samples of " + std::to_string(format.bitsPerSample) + " bits");
    }
    const size_t bytesPerSample = static_cast<size_t>(format.bitsPerSample / 8);
    const size_t frameSize = bytesPerSample * static_cast<size_t>(format.channels);
    if (static_cast<size_t>(format.blockAlign) != frameSize) {
        return Unexpected(error, "the block alignment " + std::to_string(format.blockAlign) +
                                     " does not match the channels and sample size");
    }
    // A partial frame at the end carries no whole sample for every channel; it is dropped.
    const size_t frames = file.data.size() / frameSize;
    if (frames == 0) {
        return Unexpected(error, "the \"data\" chunk holds less than one frame");
    }

    std::vector<uint8_t> widened;
    const uint8_t* samples = file.data.data();
    if (format.bitsPerSample == 24) {
        const size_t count = frames * static_cast<size_t>(format.channels);
        widened.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* in = &file.data[i * 3];
            const uint32_t value = static_cast<uint32_t>(in[0]) << 8 | static_cast<uint32_t>(in[1]) << 16 |
                                   static_cast<uint32_t>(in[2]) << 24;
            std::memcpy(&widened[i * 4], &value, 4);
        }
        samples = widened.data();
    }

    out.type = SoundFileType::Wave;
    out.sampleRate = outputRate;
    out.samples.reserve(
        static_cast<size_t>(static_cast<double>(frames) * outputRate / format.sampleRate + 64) *
        (format.channels == 1 ? 1 : 2));
    return Convert(&samples, sampleFormat, format.channels, format.channelMask, format.sampleRate, frames,
                   outputRate, out.samples, out.channels, error);
}

// Checks what PrepareCompressedSound promises, on the parsed format.
bool CheckXwma(const SoundFile& file, const Format& format, SoundFileError& error) {
    if (format.tag != kFormatWmaV2) {
        return Unexpected(error, "an XWMA file with format tag " + std::to_string(format.tag));
    }
    if (format.channels > 2) {
        return Unexpected(error, "WMA with " + std::to_string(format.channels) + " channels");
    }
    if (format.blockAlign == 0 || file.data.empty() ||
        file.data.size() % static_cast<size_t>(format.blockAlign) != 0) {
        return Unexpected(error, "the \"data\" chunk is not a whole number of packets");
    }
    const size_t packets = file.data.size() / static_cast<size_t>(format.blockAlign);
    const std::vector<uint32_t>& table = file.packetTable;
    if (table.size() != packets) {
        return Unexpected(error, "the packet table has " + std::to_string(table.size()) + " entries for " +
                                     std::to_string(packets) + " packets");
    }
    if (!std::is_sorted(table.begin(), table.end())) {
        return Unexpected(error, "the packet table is not cumulative");
    }
    if (table.back() > file.data.size() * kMaxTableBytesPerPacketByte) {
        return Unexpected(error, "the packet table claims more audio than the packets can hold");
    }
    if (table.back() / (kTableBytesPerSample * static_cast<uint64_t>(format.channels)) == 0) {
        return Unexpected(error, "the packet table says the packets hold no audio");
    }
    return true;
}

// Decodes every packet of an XWMA file to planar float. The sound is as long as its packet
// table says: what the decoder gives beyond that is dropped, what it gives short of it is
// silence (a file from another encoder counts its decoder's start differently from ours).
bool DecodeXwma(const SoundFile& file, int outputRate, DecodedSound& out, SoundFileError& error) {
    CompressedSound sound;
    SoundFile copy = file;
    if (!PrepareCompressedSound(std::move(copy), sound, error)) {
        return false;
    }
    WmaDecoder decoder;
    if (!decoder.Open(sound, error)) {
        return false;
    }
    std::vector<std::vector<float>> planes(static_cast<size_t>(sound.channels));
    for (size_t index = 0; index < sound.PacketCount(); ++index) {
        if (!decoder.DecodePacket(sound, index, planes, error)) {
            return false;
        }
        if (planes[0].size() >= sound.frames) {
            break;
        }
    }
    if (planes[0].empty()) {
        return Unexpected(error, "the packets decode to no audio");
    }
    for (std::vector<float>& plane : planes) {
        plane.resize(sound.frames, 0.0f);
    }

    std::vector<const uint8_t*> pointers;
    for (const std::vector<float>& plane : planes) {
        pointers.push_back(reinterpret_cast<const uint8_t*>(plane.data()));
    }
    out.type = SoundFileType::Xwma;
    out.sampleRate = outputRate;
    out.samples.reserve(
        static_cast<size_t>(static_cast<double>(sound.frames) * outputRate / sound.sampleRate + 64) *
        static_cast<size_t>(sound.channels));
    return Convert(pointers.data(), AV_SAMPLE_FMT_FLTP, sound.channels, 0, sound.sampleRate, sound.frames,
                   outputRate, out.samples, out.channels, error);
}

}  // namespace

bool PrepareCompressedSound(SoundFile&& file, CompressedSound& out, SoundFileError& error) {
    out = CompressedSound();
    error = SoundFileError();
    if (file.type != SoundFileType::Xwma) {
        return Unexpected(error, "not an XWMA file");
    }
    Format format;
    if (!ParseFormat(file.format, format, error) || !CheckXwma(file, format, error)) {
        return false;
    }
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    out.averageBytesPerSecond = format.averageBytesPerSecond;
    out.blockAlign = static_cast<size_t>(format.blockAlign);
    out.extradata = std::move(format.extra);
    out.frames = static_cast<size_t>(file.packetTable.back() /
                                     (kTableBytesPerSample * static_cast<uint64_t>(format.channels)));
    out.packets = std::move(file.data);
    // Opening a decoder costs far less than decoding: it proves the format is one FFmpeg plays.
    WmaDecoder decoder;
    if (!decoder.Open(out, error)) {
        out = CompressedSound();
        return false;
    }
    return true;
}

bool DecodeSoundFile(const SoundFile& file, int outputRate, DecodedSound& out, SoundFileError& error) {
    SilenceFfmpegLog();
    out = DecodedSound();
    error = SoundFileError();
    if (outputRate < static_cast<int>(kMinSampleRate) || outputRate > static_cast<int>(kMaxSampleRate)) {
        return Unexpected(error, "the mixer's rate is out of range");
    }
    if (file.data.empty()) {
        return Unexpected(error, "no samples");
    }
    Format format;
    if (!ParseFormat(file.format, format, error)) {
        return false;
    }
    const bool decoded = file.type == SoundFileType::Xwma ? DecodeXwma(file, outputRate, out, error)
                                                          : DecodeWave(file, format, outputRate, out, error);
    if (!decoded) {
        out = DecodedSound();
        return false;
    }
    if (out.samples.empty()) {
        out = DecodedSound();
        return Unexpected(error, "the conversion gave no samples");
    }
    return true;
}

}  // namespace KRN::KRN_IMPLEMENTATION
