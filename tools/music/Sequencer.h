#pragma once

#include <vector>

#include "Score.h"

// Plays a score through the instruments into stereo 44.1 kHz samples.
namespace Sequencer {

struct Rendered {
    Dsp::Buffer stereo;             // interleaved left, right
    double beatSeconds = 0;         // as played (the tempo is nudged so a loop fills whole codec frames)
    std::vector<float> partLevels;  // each part's RMS in the final mix, in the song's part order
};

// A loop: exactly the song's bars, with every note and the reverb that rings past the end
// laid over the start, so that playing it again and again has no seam. The length is rounded
// to a multiple of `frameSamples` by nudging the tempo.
Rendered RenderLoop(const Score::Song& song, int frameSamples, uint32_t seed);

// A one-shot piece (a jingle): the bars plus `tailSeconds` of ring-out.
Rendered RenderOnce(const Score::Song& song, float tailSeconds, uint32_t seed);

}  // namespace Sequencer
