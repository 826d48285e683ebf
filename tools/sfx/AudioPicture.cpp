/*
 * Draws a sound as one picture, 1000 pixels wide, in three stacked strips: the whole waveform, its
 * spectrum over time, and a zoomed part chosen by the options. Save checks the input, creates the
 * image and passes it to the drawing helpers, which write into it at the top offset they are
 * given. The waveforms read the interleaved samples directly, while the spectrum and the onset
 * bars work on a mono mix.
 */
#include "AudioPicture.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>

#include "common/Image.h"

namespace AudioPicture {
namespace {

constexpr int kWidth = 1000;
constexpr int kWaveHeight = 160;
constexpr int kSpectrumHeight = 200;
constexpr int kZoomHeight = 140;
// Must stay a power of two, because Fft halves and doubles its way through the data. 1024 samples
// give 512 usable frequency bins.
constexpr int kFftSize = 1024;
constexpr float kTopHz = 16000.0f;

const Palette::Rgba kBackground = Palette::Hex(0x14161a);
const Palette::Rgba kAxis = Palette::Hex(0x3a3f48);
const Palette::Rgba kWave = Palette::Hex(0x7fd0a0);
const Palette::Rgba kClipped = Palette::Hex(0xff3030);
const Palette::Rgba kBar = Palette::Hex(0xe0bf84);
const Palette::Rgba kBeat = Palette::Hex(0x5a5040);
const Palette::Rgba kSeam = Palette::Hex(0xffe060);

// Averages rather than sums, so the mix stays within the range of its channels. The integer
// division drops an incomplete last frame. The channel count must be at least 1, which Save
// ensures.
Dsp::Buffer MixToMono(const Dsp::Buffer& interleaved, int channels) {
    Dsp::Buffer mono(interleaved.size() / channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += interleaved[i * channels + c];
        }
        mono[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

// Per column, the extreme samples of the span it covers; any sample at full scale is red.
void DrawWave(Image& image, int top, int height, const Dsp::Buffer& interleaved, int channels, size_t first,
              size_t count) {
    image.FillRect(0, top + height / 2, kWidth, 1, kAxis);
    const size_t frames = interleaved.size() / channels;
    for (int x = 0; x < kWidth; ++x) {
        // Multiplying before dividing makes neighbouring spans meet without gaps: with 2500
        // frames, column 0 covers 0 and 1, and column 1 covers 2 to 4.
        const size_t begin = first + count * x / kWidth;
        // Below 1000 frames a span can be empty, so it is widened to one frame and neighbouring
        // columns repeat it.
        const size_t end = std::max(begin + 1, first + count * (x + 1) / kWidth);
        // Starting both extremes at zero ties every bar to the centre line, even where all samples
        // have the same sign.
        float lo = 0.0f, hi = 0.0f;
        bool clipped = false;
        for (size_t i = begin; i < end; ++i) {
            // Wrapping lets a range run past the end and continue at the start, which the loop
            // seam view relies on.
            const size_t frame = i % frames;
            for (int c = 0; c < channels; ++c) {
                const float sample = interleaved[frame * channels + c];
                lo = std::min(lo, sample);
                hi = std::max(hi, sample);
                clipped = clipped || std::fabs(sample) >= 0.999f;
            }
        }
        // The top row stands for +1 and the bottom row for -1: at height 160, a sample of 1 gives
        // row 0 and -1 gives row 159.
        const int y0 = top + static_cast<int>((0.5f - 0.5f * hi) * (height - 1));
        const int y1 = top + static_cast<int>((0.5f - 0.5f * lo) * (height - 1));
        image.FillRect(x, y0, 1, std::max(1, y1 - y0 + 1), clipped ? kClipped : kWave);
    }
}

// Transforms in place without scaling the result. The length must be a power of two.
void Fft(std::vector<std::complex<float>>& data) {
    const size_t n = data.size();
    // Puts the data in bit-reversed order, with j as the reversed i: for 8 entries, 1 pairs with 4
    // and 3 with 6. Swapping only when i is below j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    // Joins neighbouring transforms of half the length into one of the full length, doubling until
    // one covers all the data. w turns by one step per k.
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<float> step = std::polar(1.0f, -Dsp::kTwoPi / static_cast<float>(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<float> w(1.0f, 0.0f);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<float> a = data[i + k];
                const std::complex<float> b = data[i + k + length / 2] * w;
                data[i + k] = a + b;
                data[i + k + length / 2] = a - b;
                w *= step;
            }
        }
    }
}

// Red fills up first, then green, then blue, with some blue mixed into the lowest levels. Level
// 0.25 gives 191, 0, 95, and level 0.5 gives 255, 127, 0.
Palette::Rgba Heat(float level) {
    // Twelve steps read just as well and keep the pictures small.
    const float v = std::round(std::clamp(level, 0.0f, 1.0f) * 12.0f) / 12.0f;
    const auto channel = [](float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f); };
    return {channel(v * 3.0f), channel(v * 3.0f - 1.0f), channel(v < 0.33f ? v * 1.5f : v * 3.0f - 2.0f),
            255};
}

void DrawSpectrum(Image& image, int top, const Dsp::Buffer& mono) {
    const float binHz = static_cast<float>(Dsp::kSampleRate) / kFftSize;
    for (int x = 0; x < kWidth; ++x) {
        const size_t centre = mono.size() * x / kWidth;
        std::vector<std::complex<float>> data(kFftSize);
        for (int i = 0; i < kFftSize; ++i) {
            // Signed, because the window is centred on the column and starts 512 samples before
            // it. Positions outside the sound count as silence.
            const long index = static_cast<long>(centre) + i - kFftSize / 2;
            const float sample = index >= 0 && static_cast<size_t>(index) < mono.size() ? mono[index] : 0.0f;
            // A Hann window fades both ends to zero, so the cut edges do not smear energy across
            // the bins.
            const float window = 0.5f - 0.5f * std::cos(Dsp::kTwoPi * i / (kFftSize - 1));
            data[i] = sample * window;
        }
        Fft(data);
        for (int y = 0; y < kSpectrumHeight; ++y) {
            // High frequencies are at the top: row 0 is 15920 Hz and row 199 is 0 Hz.
            const float hz = kTopHz * static_cast<float>(kSpectrumHeight - 1 - y) / kSpectrumHeight;
            const int bin = std::clamp(static_cast<int>(hz / binHz), 0, kFftSize / 2 - 1);
            // The window halves the amplitude and a sine splits between two mirrored bins, so a
            // full-scale sine peaks near a quarter of the size. Dividing by that puts it at about
            // 0 dB.
            const float magnitude = std::abs(data[bin]) / (kFftSize / 4.0f);
            const float db = 20.0f * std::log10(magnitude + 1e-9f);
            // Maps -90 dB to 0 and -10 dB to 1, so -50 dB lands at 0.5. The small term above keeps
            // the logarithm finite in silence.
            image.Set(x, top + y, Heat((db + 90.0f) / 80.0f));
        }
    }
}

// Where notes start: the rise in energy of the sample-to-sample differences (which favours
// attacks over sustained tones), drawn as bars along the bottom of the strip.
void DrawOnsets(Image& image, int top, int height, const Dsp::Buffer& mono, size_t count) {
    const size_t hop = std::max<size_t>(1, count / kWidth);
    std::vector<float> energy(kWidth, 0.0f);
    for (int x = 0; x < kWidth; ++x) {
        const size_t begin = count * x / kWidth;
        for (size_t i = begin + 1; i < std::min(begin + hop, mono.size()); ++i) {
            const float d = mono[i] - mono[i - 1];
            energy[x] += d * d;
        }
    }
    std::vector<float> rise(kWidth, 0.0f);
    // Starts just above zero so that silence does not divide by zero below.
    float largest = 1e-12f;
    for (int x = 2; x < kWidth; ++x) {
        // Compares a column with the mean of the two before it: energies 1, 3, 10 give a rise of
        // 8. Falling energy counts as zero, and columns 0 and 1 stay zero for lack of
        // predecessors.
        rise[x] = std::max(0.0f, energy[x] - 0.5f * (energy[x - 1] + energy[x - 2]));
        largest = std::max(largest, rise[x]);
    }
    for (int x = 0; x < kWidth; ++x) {
        // The square root lifts weak onsets: a quarter of the largest rise still gets half its bar
        // height.
        const int bar = static_cast<int>(std::sqrt(rise[x] / largest) * height * 0.45f);
        image.FillRect(x, top + height - bar, 1, bar, kSeam);
    }
}

}  // namespace

bool Save(const std::string& path, const Dsp::Buffer& interleaved, const Options& options) {
    const int channels = std::max(1, options.channels);
    const size_t frames = interleaved.size() / channels;
    if (frames == 0) {
        return false;
    }
    const int zoomTop = kWaveHeight + kSpectrumHeight + 8;
    Image image(kWidth, zoomTop + kZoomHeight, kBackground);
    DrawWave(image, 0, kWaveHeight, interleaved, channels, 0, frames);
    DrawSpectrum(image, kWaveHeight + 4, MixToMono(interleaved, channels));

    if (options.beatSeconds > 0.0f) {
        const float barSeconds = options.beatSeconds * options.beatsPerBar;
        // With 0.5 seconds per beat, 4 beats per bar and 4 bars this is 8 seconds, cut to the
        // length of the sound.
        const size_t span =
            std::min(frames, static_cast<size_t>(Dsp::Samples(barSeconds * options.zoomBars)));
        DrawWave(image, zoomTop, kZoomHeight, interleaved, channels, 0, span);
        DrawOnsets(image, zoomTop, kZoomHeight, MixToMono(interleaved, channels), span);
        for (int beat = 0; beat <= options.beatsPerBar * options.zoomBars; ++beat) {
            const int x = static_cast<int>(Dsp::Samples(beat * options.beatSeconds) * kWidth /
                                           static_cast<double>(span));
            // Bar starts get a line of full height and other beats a 10-pixel tick. With 4 beats
            // per bar, beats 0, 4 and 8 are bar starts.
            image.FillRect(x, zoomTop, 1, beat % options.beatsPerBar == 0 ? kZoomHeight : 10,
                           beat % options.beatsPerBar == 0 ? kBar : kBeat);
        }
    } else if (options.loop) {
        // 20 ms either side of the seam: the end of the sound followed by its start.
        const size_t half = std::min(frames / 2, static_cast<size_t>(Dsp::Samples(0.02f)));
        // Starting half a range before the end puts frame 0 at the middle column, where the seam
        // mark is drawn.
        DrawWave(image, zoomTop, kZoomHeight, interleaved, channels, frames - half, 2 * half);
        image.FillRect(kWidth / 2, zoomTop, 1, 12, kSeam);
    } else {
        const size_t span = std::min(frames, static_cast<size_t>(Dsp::Samples(0.1f)));
        DrawWave(image, zoomTop, kZoomHeight, interleaved, channels, 0, span);
    }
    std::error_code ignored;
    // A directory error is ignored here because the save that follows reports failure through its
    // own result.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return image.SavePng(path);
}

}  // namespace AudioPicture
