// Composes the game's music: seven looping tracks, encoded as WMA v2 in RIFF "XWMA" files under
// resources/audio/Background Music/, and the four win and lose stings as WAVE files under
// resources/audio/Sound Effects/WinLoose/. Every track is decoded back with FFmpeg as a check
// that it plays, is the length it should be and closes its loop; pictures go to docs/audio/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AudioPicture.h"
#include "Sequencer.h"
#include "Tracks.h"
#include "common/WaveWriter.h"
#include "common/XwmaWriter.h"

namespace {

// Pairs each output file with the function that composes it, and renders the whole list or a
// chosen few. A looping track is composed, rendered to whole codec frames, encoded, decoded again
// and measured; if the decoded peak is too high it is turned down and encoded again. A jingle is
// rendered once with a tail and written as it is. Both end with a picture, and a failure in one
// piece does not stop the others but does make the exit code 1.
struct Track {
    const char* file;
    std::function<Score::Song()> compose;
    const char* picture;  // docs/audio/<picture>.png
};

// The order matters: main numbers the seeds by position, from 1001 here and on through the
// jingles. Inserting or moving an entry gives the pieces after it other seeds, and so other note
// timing and loudness. The list is built once, on the first call.
const std::vector<Track>& AllTracks() {
    static const std::vector<Track> tracks = {
        {"Main Menu Music.xwm", Tracks::MainMenu, "music-main-menu"},
        {"Vacquero (Walking Music).xwm", Tracks::Walking, "music-walking"},
        {"Petticoat-Waltz (town music).xwm", Tracks::PetticoatWaltz, "music-waltz"},
        {"Town Music 1.xwm", Tracks::TownTune, "music-town"},
        {"Six-Shooter.xwm", Tracks::SixShooter, "music-six-shooter"},
        {"In-the-Vortex (fight music).xwm", Tracks::Vortex, "music-fight"},
        {"Credits Music.xwm", Tracks::Credits, "music-credits"},
    };
    return tracks;
}

const std::vector<Track>& AllJingles() {
    static const std::vector<Track> jingles = {
        {"win.wav", Tracks::Win, "jingle-win"},
        {"win2.wav", Tracks::Win2, "jingle-win2"},
        {"loss.wav", Tracks::Loss, "jingle-loss"},
        {"loss2.wav", Tracks::Loss2, "jingle-loss2"},
    };
    return jingles;
}

// Ratio in decibels of the reference's energy to that of the difference: 100 times as much gives
// 20 dB. The decoded buffer must be at least as long as the reference, which EncodeAndCheck has
// made sure of. The floor of 1e-12 avoids dividing by zero on a perfect match.
double SignalToNoise(const Dsp::Buffer& reference, const Dsp::Buffer& decoded) {
    double signal = 0.0, noise = 0.0;
    for (size_t i = 0; i < reference.size(); ++i) {
        const double r = std::clamp(reference[i], -1.0f, 1.0f);
        signal += r * r;
        noise += (decoded[i] - r) * (decoded[i] - r);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

// The step from the last frame to the first, against a typical step between neighbours.
double SeamJump(const Dsp::Buffer& stereo) {
    double steps = 0.0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 1; i < frames; ++i) {
        // Samples are interleaved, so a stride of two compares the left channel with itself.
        steps += std::fabs(stereo[2 * i] - stereo[2 * i - 2]);
    }
    const double typical = steps / static_cast<double>(frames - 1);
    // About 1 means that the jump at the loop point is like any other step: a jump of 0.02 against
    // a typical 0.01 gives 2.
    return std::fabs(stereo[0] - stereo[2 * (frames - 1)]) / std::max(typical, 1e-9);
}

// Writes the file, then decodes the encoded result. The sample counts can be equal because
// RenderLoop rounds the length to whole codec frames; SignalToNoise relies on that match to
// compare sample by sample.
bool EncodeAndCheck(const std::string& path, const Dsp::Buffer& stereo, Xwma::Encoded& encoded,
                    Xwma::Decoded& decoded) {
    std::string error;
    if (!Xwma::Write(path, stereo, Xwma::Settings{}, true, encoded, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!Xwma::Decode(encoded.file, decoded, error)) {
        std::fprintf(stderr, "%s does not decode: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (decoded.samples.size() != stereo.size() || decoded.channels != 2) {
        std::fprintf(stderr, "%s decodes to %zu samples, not %zu\n", path.c_str(), decoded.samples.size(),
                     stereo.size());
        return false;
    }
    return true;
}

bool MakeTrack(const Track& track, int frameSamples, uint32_t seed) {
    const Score::Song song = track.compose();
    Sequencer::Rendered rendered = Sequencer::RenderLoop(song, frameSamples, seed);
    const std::string path = std::string("resources/audio/Background Music/") + track.file;
    Xwma::Encoded encoded;
    Xwma::Decoded decoded;
    if (!EncodeAndCheck(path, rendered.stereo, encoded, decoded)) {
        return false;
    }
    // The codec rings a little on sharp attacks; if a decoded peak comes near full scale,
    // turn the whole track down and encode it again.
    constexpr float kDecodedCeiling = 0.94f;
    // At most three more encodes. The scaling aims a little under the limit, at 0.97 * 0.94 =
    // 0.912, so a decoded peak of 1.0 turns the track down to 91 percent. The buffer itself is
    // scaled, so each try builds on the last and the comparison below uses what was really
    // encoded.
    for (int attempt = 0; attempt < 3 && Dsp::Peak(decoded.samples) > kDecodedCeiling; ++attempt) {
        Dsp::Scale(rendered.stereo, 0.97f * kDecodedCeiling / Dsp::Peak(decoded.samples));
        if (!EncodeAndCheck(path, rendered.stereo, encoded, decoded)) {
            return false;
        }
    }
    const double snr = SignalToNoise(rendered.stereo, decoded.samples);
    const double seconds = static_cast<double>(decoded.samples.size()) / 2.0 / Dsp::kSampleRate;
    std::printf("%-36s %5.1f s  %4zu KB  %d bps  snr %4.1f dB  peak %.3f  seam %.2f x a typical step\n",
                track.file, seconds, encoded.file.size() / 1024, encoded.bitRate, snr,
                Dsp::Peak(decoded.samples), SeamJump(decoded.samples));
    std::printf("    part levels (dB):");
    for (size_t p = 0; p < rendered.partLevels.size(); ++p) {
        // Levels and parts share an index because the sequencer stores one level per part, in
        // order. The floor keeps the logarithm finite: a silent part prints as -120.
        std::printf(" %s %.0f", Instruments::Name(song.parts[p].kind),
                    20.0 * std::log10(std::max(rendered.partLevels[p], 1e-6f)));
    }
    std::printf("\n");
    // This check comes after the file is written, so a rejected track is still on disk; only the
    // result and the missing picture tell.
    if (seconds < 60.0 || snr < 12.0) {
        std::fprintf(stderr, "%s is too short or decodes badly\n", path.c_str());
        return false;
    }
    AudioPicture::Options options;
    options.channels = 2;
    // The tempo as rendered, not 60 / bpm, because fitting whole codec frames shifts it slightly.
    options.beatSeconds = static_cast<float>(rendered.beatSeconds);
    options.beatsPerBar = song.beatsPerBar;
    options.zoomBars = 4;
    return AudioPicture::Save(std::string("docs/audio/") + track.picture + ".png", decoded.samples, options);
}

// There is no codec here, so nothing is decoded or turned down. The tail adds 1.5 seconds after
// the last bar, and RenderOnce fades the final half second of it.
bool MakeJingle(const Track& jingle, uint32_t seed) {
    const Score::Song song = jingle.compose();
    const Sequencer::Rendered rendered = Sequencer::RenderOnce(song, 1.5f, seed);
    const std::string path = std::string("resources/audio/Sound Effects/WinLoose/") + jingle.file;
    std::printf("%-36s %5.2f s  peak %.3f\n", jingle.file,
                static_cast<double>(rendered.stereo.size()) / 2.0 / Dsp::kSampleRate,
                Dsp::Peak(rendered.stereo));
    AudioPicture::Options options;
    options.channels = 2;
    // The picture is drawn only if the sound file was written.
    return Wave::Write(path, rendered.stereo, 2, Dsp::kSampleRate) &&
           AudioPicture::Save(std::string("docs/audio/") + jingle.picture + ".png", rendered.stereo, options);
}

}  // namespace

int main(int argc, char** argv) {
    // An optional argument renders only the tracks whose file name contains it.
    const std::string only = argc > 1 ? argv[1] : "";
    // Needed before any rendering, since loop lengths are rounded to multiples of it.
    const int frameSamples = Xwma::FrameSamples(Xwma::Settings{});
    if (frameSamples <= 0) {
        std::fprintf(stderr, "FFmpeg's WMA v2 encoder is not available\n");
        return 1;
    }
    bool ok = true;
    uint32_t seed = 1000;
    for (const Track& track : AllTracks()) {
        // Counted for skipped pieces too, so a piece rendered alone gets the same seed as in a
        // full run.
        ++seed;
        if (only.empty() || std::string(track.file).find(only) != std::string::npos) {
            // The call stands left of && so that it still runs after an earlier failure.
            ok = MakeTrack(track, frameSamples, seed) && ok;
        }
    }
    for (const Track& jingle : AllJingles()) {
        ++seed;
        // The match is case-sensitive and covers both lists: "win" picks win.wav and win2.wav. A
        // name that matches nothing renders nothing and still returns 0.
        if (only.empty() || std::string(jingle.file).find(only) != std::string::npos) {
            ok = MakeJingle(jingle, seed) && ok;
        }
    }
    return ok ? 0 : 1;
}
