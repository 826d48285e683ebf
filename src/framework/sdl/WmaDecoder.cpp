/*
 * Decodes the packets of a CompressedSound to planar float samples through FFmpeg's WMA v2
 * decoder. Open builds the decoder from the sound's format fields and must succeed before
 * DecodePacket, which feeds it one packet and collects whatever frames come out. The codec context
 * carries state from one packet to the next, so packets belong in stored order. The same sound
 * must be passed to both calls, because packet size and channel count are read from it again.
 */
#include "framework/sdl/WmaDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// The encoder data a standard XWMA file leaves out: flags 0x1F at byte 4, as its encoder
// sets them and as the common players assume.
constexpr uint8_t kStandardExtradata[6] = {0, 0, 0, 0, 0x1F, 0};

// Returns false so that a caller can fill in the error and leave in one statement.
bool Fail(SoundFileError& error, uint32_t code, std::string reason) {
    error.code = code;
    error.reason = std::move(reason);
    return false;
}

std::string FfmpegReason(const std::string& what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return what + ": " + text;
}

}  // namespace

void SilenceFfmpegLog() {
    // The static initialiser runs once, however often this is called. The log level is global to
    // FFmpeg and so affects its other users in the process.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
}

WmaDecoder::~WmaDecoder() {
    Close();
}

// Each call accepts null and resets its pointer to null, so closing twice is harmless. Freeing the
// context also frees its extradata.
void WmaDecoder::Close() {
    avcodec_free_context(&context);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

bool WmaDecoder::Open(const CompressedSound& sound, SoundFileError& error) {
    Close();
    SilenceFfmpegLog();
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    if (codec == nullptr) {
        return Fail(error, kResultUnexpected, "no WMA v2 decoder");
    }
    context = avcodec_alloc_context3(codec);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (context == nullptr || frame == nullptr || packet == nullptr) {
        // What was allocated before a failure stays in the members until the next Open or the
        // destructor calls Close.
        return Fail(error, kResultOutOfMemory, "out of memory");
    }
    context->sample_rate = sound.sampleRate;
    // FFmpeg wants bits: 12000 bytes per second becomes 96000. These fields must be set before
    // avcodec_open2, which reads them.
    context->bit_rate = static_cast<int64_t>(sound.averageBytesPerSecond) * 8;
    context->block_align = static_cast<int>(sound.blockAlign);
    av_channel_layout_default(&context->ch_layout, sound.channels);
    const uint8_t* extra = sound.extradata.empty() ? kStandardExtradata : sound.extradata.data();
    const size_t extraSize = sound.extradata.empty() ? sizeof kStandardExtradata : sound.extradata.size();
    // The context frees this buffer itself, so it must come from FFmpeg's allocator. The zeroed
    // padding is required because its bit readers may read past the end of the data.
    context->extradata = static_cast<uint8_t*>(av_mallocz(extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
    if (context->extradata == nullptr) {
        return Fail(error, kResultOutOfMemory, "out of memory");
    }
    std::memcpy(context->extradata, extra, extraSize);
    context->extradata_size = static_cast<int>(extraSize);
    const int result = avcodec_open2(context, codec, nullptr);
    if (result < 0) {
        return Fail(error, kResultUnexpected, FfmpegReason("cannot open the WMA decoder", result));
    }
    return true;
}

bool WmaDecoder::DecodePacket(const CompressedSound& sound, size_t index,
                              std::vector<std::vector<float>>& planes, SoundFileError& error) {
    if (context == nullptr || index >= sound.PacketCount()) {
        return Fail(error, kResultUnexpected, "no such packet");
    }
    // The packet gets its own copy because FFmpeg needs padding after the input, which the middle
    // of sound.packets cannot offer.
    int result = av_new_packet(packet, static_cast<int>(sound.blockAlign));
    if (result < 0) {
        return Fail(error, kResultOutOfMemory, "out of memory");
    }
    // The index check above guarantees a whole packet here: with blockAlign 2230, packet 3 starts
    // at byte 6690.
    std::memcpy(packet->data, sound.packets.data() + index * sound.blockAlign, sound.blockAlign);
    result = avcodec_send_packet(context, packet);
    // The decoder holds its own reference to what it still needs, so the packet can be released
    // even if sending failed.
    av_packet_unref(packet);
    if (result < 0) {
        return Fail(error, kResultUnexpected, FfmpegReason("packet " + std::to_string(index), result));
    }
    const size_t channels = static_cast<size_t>(sound.channels);
    // Existing samples are kept and new ones appended, so a caller who wants this packet alone
    // must pass empty planes.
    planes.resize(channels);
    // A packet may yield no frame, one or several, so the decoder is drained until it reports an
    // error code.
    while ((result = avcodec_receive_frame(context, frame)) >= 0) {
        if (frame->format != AV_SAMPLE_FMT_FLTP || frame->ch_layout.nb_channels != sound.channels) {
            av_frame_unref(frame);
            return Fail(error, kResultUnexpected, "the WMA decoder gave an unexpected sample layout");
        }
        const size_t count = static_cast<size_t>(frame->nb_samples);
        for (size_t channel = 0; channel < channels; ++channel) {
            const float* plane = reinterpret_cast<const float*>(frame->extended_data[channel]);
            planes[channel].insert(planes[channel].end(), plane, plane + count);
        }
        av_frame_unref(frame);
    }
    // EAGAIN is the normal way out: the decoder wants another packet. On other errors, planes may
    // already hold frames from this packet.
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
        return Fail(error, kResultUnexpected, FfmpegReason("packet " + std::to_string(index), result));
    }
    return true;
}

}  // namespace KRN::KRN_IMPLEMENTATION
