#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace Sequencer {
namespace {

constexpr float kCeiling = 0.8f;

// Plays one part into a mono buffer, each note a little early or late and a little louder
// or softer, as hands are.
Dsp::Buffer PlayPart(const Score::Part& part, double samplesPerBeat, size_t length, bool loop,
                     Dsp::Noise& humanise) {
    Dsp::Buffer out(length, 0.0f);
    const bool percussion = Instruments::IsPercussion(part.kind);
    const double jitter = (percussion ? 0.003 : 0.007) * Dsp::kSampleRate;
    uint32_t noteSeed = 1;
    for (const Score::Note& note : part.notes) {
        const double seconds = note.beats * samplesPerBeat / Dsp::kSampleRate;
        const float velocity = std::clamp(note.velocity * humanise.Uniform(0.92f, 1.06f), 0.05f, 1.0f);
        const Dsp::Buffer sound =
            Instruments::Render(part.kind, Dsp::MidiToHz(note.midi), static_cast<float>(seconds), velocity,
                                noteSeed++ * 7919u + static_cast<uint32_t>(note.midi));
        long start = std::lround(note.beat * samplesPerBeat + humanise.Uniform(-1.0f, 1.0f) * jitter);
        if (start < 0) {
            // A note played a hair early on the downbeat: at the end of the previous turn of a loop.
            start = loop ? start + static_cast<long>(length) : 0;
        }
        if (!sound.empty()) {
            // Notes past the end extend the buffer; the loop wrap folds them back to the top.
            if (out.size() < static_cast<size_t>(start) + sound.size()) {
                out.resize(static_cast<size_t>(start) + sound.size(), 0.0f);
            }
            for (size_t i = 0; i < sound.size(); ++i) {
                out[static_cast<size_t>(start) + i] += sound[i] * part.gain;
            }
        }
    }
    return out;
}

void AddPanned(Dsp::Buffer& stereo, const Dsp::Buffer& mono, float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * Dsp::kPi;
    const float left = std::cos(angle) * 1.41421356f;
    const float right = std::sin(angle) * 1.41421356f;
    const size_t frames = std::min(mono.size(), stereo.size() / 2);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] += mono[i] * left;
        stereo[2 * i + 1] += mono[i] * right;
    }
}

// Brings the mix to the song's loudness and bends the rare peak under the ceiling. Sample by
// sample, so a seamless loop stays seamless.
struct Mix {
    Dsp::Buffer stereo;
    Dsp::Buffer send;
    std::vector<float> partLevels;  // before mastering
};

float Rms(const Dsp::Buffer& buffer) {
    double sum = 0.0;
    for (const float sample : buffer) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, buffer.size()))));
}

// Returns the gain it applied.
float Master(Dsp::Buffer& stereo, float loudness) {
    const float rms = Rms(stereo);
    if (rms <= 0.0f) {
        return 1.0f;
    }
    const float gain = loudness / rms;
    // Lower than an effect's ceiling: the codec overshoots a little on decoding.
    constexpr float kKnee = 0.7f * kCeiling;
    for (float& sample : stereo) {
        const float x = sample * gain;
        const float magnitude = std::fabs(x);
        sample =
            magnitude <= kKnee
                ? x
                : std::copysign(
                      kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee)), x);
    }
    return gain;
}

std::vector<float> Scaled(std::vector<float> levels, float gain) {
    for (float& level : levels) {
        level *= gain;
    }
    return levels;
}

Mix PlayAll(const Score::Song& song, double samplesPerBeat, size_t frames, bool loop, uint32_t seed) {
    Dsp::Noise humanise(seed);
    Mix mix{Dsp::Buffer(frames * 2, 0.0f), Dsp::Buffer(frames, 0.0f)};
    for (const Score::Part& part : song.parts) {
        Dsp::Buffer mono = PlayPart(part, samplesPerBeat, frames, loop, humanise);
        if (loop) {
            Dsp::WrapLoop(mono, static_cast<int>(frames));
        } else {
            mono.resize(frames, 0.0f);
        }
        mix.partLevels.push_back(Rms(mono));
        AddPanned(mix.stereo, mono, part.pan);
        for (size_t i = 0; i < frames; ++i) {
            mix.send[i] += mono[i] * part.reverbSend;
        }
    }
    return mix;
}

void AddReverb(Mix& mix, const Score::Song& song, bool loop) {
    const size_t frames = mix.send.size();
    Dsp::Buffer input = mix.send;
    if (loop) {
        // Run the room over two turns of the loop and keep the second: it then already rings
        // with the end of the previous turn.
        input.insert(input.end(), mix.send.begin(), mix.send.end());
    }
    const Dsp::Buffer left = Dsp::ReverbWet(input, song.reverbRoom, 0.45f, 1);
    const Dsp::Buffer right = Dsp::ReverbWet(input, song.reverbRoom, 0.45f, 4);
    const size_t offset = loop ? frames : 0;
    for (size_t i = 0; i < frames; ++i) {
        mix.stereo[2 * i] += left[offset + i];
        mix.stereo[2 * i + 1] += right[offset + i];
    }
}

}  // namespace

Rendered RenderLoop(const Score::Song& song, int frameSamples, uint32_t seed) {
    const double nominal = song.Beats() * 60.0 / song.bpm * Dsp::kSampleRate;
    const double frame = static_cast<double>(std::max(1, frameSamples));
    const size_t frames = static_cast<size_t>(std::max(1.0, std::round(nominal / frame)) * frame);
    const double samplesPerBeat = static_cast<double>(frames) / song.Beats();
    Mix mix = PlayAll(song, samplesPerBeat, frames, true, seed);
    AddReverb(mix, song, true);
    Dsp::RemoveDcLoop(mix.stereo, 2);
    const float gain = Master(mix.stereo, song.loudness);
    return {std::move(mix.stereo), samplesPerBeat / Dsp::kSampleRate, Scaled(mix.partLevels, gain)};
}

Rendered RenderOnce(const Score::Song& song, float tailSeconds, uint32_t seed) {
    const double samplesPerBeat = 60.0 / song.bpm * Dsp::kSampleRate;
    const size_t frames =
        static_cast<size_t>(song.Beats() * samplesPerBeat) + static_cast<size_t>(Dsp::Samples(tailSeconds));
    Mix mix = PlayAll(song, samplesPerBeat, frames, false, seed);
    AddReverb(mix, song, false);
    Dsp::RemoveDc(mix.stereo, 2);
    const float gain = Master(mix.stereo, song.loudness);
    // Let the very end fade to silence.
    const size_t fade = static_cast<size_t>(Dsp::Samples(std::min(tailSeconds, 0.5f)));
    for (size_t i = 0; i < fade && i < frames; ++i) {
        const float level = static_cast<float>(i) / static_cast<float>(fade);
        mix.stereo[2 * (frames - 1 - i)] *= level;
        mix.stereo[2 * (frames - 1 - i) + 1] *= level;
    }
    return {std::move(mix.stereo), samplesPerBeat / Dsp::kSampleRate, Scaled(mix.partLevels, gain)};
}

}  // namespace Sequencer
