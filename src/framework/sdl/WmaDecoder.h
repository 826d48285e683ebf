#pragma once

#include <cstddef>
#include <vector>

#include "framework/sdl/SoundFile.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace KRN::KRN_IMPLEMENTATION {

// Damage in a file is reported as a failed load; FFmpeg's own remarks on it would only clutter
// the debug channel. Called before any decoding.
void SilenceFfmpegLog();

// FFmpeg's WMA v2 decoder over the packets of one XWMA file, one packet at a time.
//
// A standard XWMA file carries no encoder data in its "fmt " chunk; its packets are then
// decoded with the settings such files are encoded with (variable block sizes, the bit
// reservoir, VLC-coded exponents), as the common players decode them. Our own writer stores
// its encoder's data, which says otherwise.
class WmaDecoder {
public:
    WmaDecoder() = default;
    ~WmaDecoder();
    WmaDecoder(const WmaDecoder&) = delete;
    WmaDecoder& operator=(const WmaDecoder&) = delete;

    // Opens the decoder for the sound's format. False, with the reason, if FFmpeg refuses it.
    bool Open(const CompressedSound& sound, SoundFileError& error);
    // Decodes packet `index` and appends what it gave, one vector per channel, to `planes`
    // (which Open sized). A packet may give nothing (the decoder's start) or several frames.
    bool DecodePacket(const CompressedSound& sound, size_t index, std::vector<std::vector<float>>& planes,
                      SoundFileError& error);

private:
    void Close();

    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
};

}  // namespace KRN::KRN_IMPLEMENTATION
