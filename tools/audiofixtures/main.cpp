// Writes the XWMA files the audio tests play that our music writer alone cannot make:
//   tests/fixtures/audio/loop440-stereo.xwm     a seamless stereo sine loop (music streaming)
//   tests/fixtures/audio/standard-tone440.xwm   a standard XWMA file as the common encoders
//                                                write them (no encoder data in "fmt ")
// Deterministic: the same bytes on every run.
//
//   build/dev/tools/tool_audiofixtures         (run from the source tree)
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "StandardXwma.h"
#include "common/WaveWriter.h"
#include "common/XwmaWriter.h"

namespace {

constexpr int kRate = 44100;
const std::string kFolder = "tests/fixtures/audio/";

// 11 codec frames of 2048 at 44.1 kHz holding exactly 225 cycles of a 440.45 Hz sine, the right
// channel a quarter-cycle behind, at half scale: a loop with no seam of its own.
bool WriteLoop() {
    constexpr int kFrames = 2048 * 11;
    const double frequency = 225.0 * kRate / kFrames;
    std::vector<float> samples;
    for (int i = 0; i < kFrames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / kRate;
        samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
        samples.push_back(static_cast<float>(0.5 * std::cos(phase)));
    }
    Xwma::Settings settings;
    settings.channels = 2;
    settings.bitRate = 64000;
    Xwma::Encoded encoded;
    std::string error;
    if (!Xwma::Write(kFolder + "loop440-stereo.xwm", samples, settings, true, encoded, error)) {
        std::fprintf(stderr, "loop440-stereo.xwm: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Half a second of a 440 Hz sine at half scale, stereo.
bool WriteStandardTone() {
    std::vector<float> samples;
    for (int i = 0; i < kRate / 2; ++i) {
        const auto value = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
        samples.push_back(value);
        samples.push_back(value);
    }
    Xwma::Settings settings;
    settings.channels = 2;
    settings.bitRate = 96000;
    Xwma::Encoded encoded;
    std::vector<uint8_t> standard;
    std::string error;
    if (!Xwma::Encode(samples, settings, encoded, error) ||
        !StandardXwma::Convert(encoded.file, standard, error) ||
        !Riff::WriteFile(kFolder + "standard-tone440.xwm", standard)) {
        std::fprintf(stderr, "standard-tone440.xwm: %s\n", error.empty() ? "cannot write" : error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main() {
    const bool loop = WriteLoop();
    const bool standard = WriteStandardTone();
    return loop && standard ? 0 : 1;
}
