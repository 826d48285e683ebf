#pragma once

#include <string>

#include "Dsp.h"

// Pictures to look at a sound with: a waveform (clipped samples in red), a spectrogram
// (0 … 16 kHz, brighter is louder), and a zoomed strip — across the loop seam for a loop, or
// over the first bars with the beat grid for music.
namespace AudioPicture {

struct Options {
    int channels = 1;
    bool loop = false;
    float beatSeconds = 0.0f;  // > 0 draws a beat grid in the zoomed strip
    int beatsPerBar = 4;
    int zoomBars = 4;
};

[[nodiscard]] bool Save(const std::string& path, const Dsp::Buffer& interleaved, const Options& options);

}  // namespace AudioPicture
