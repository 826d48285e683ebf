#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Instruments.h"

// What a piece is made of: parts of notes on a beat grid, and the chords they follow.
// Melodies are written in a small text notation (see Melody) so that a tune reads like a tune.
namespace Score {

struct Note {
    double beat = 0.0;   // start, in beats from the top of the piece
    double beats = 1.0;  // held length
    float midi = 60.0f;  // pitch (ignored by percussion)
    float velocity = 0.8f;
};

struct Part {
    Instruments::Kind kind = Instruments::Kind::Guitar;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left … 1 right
    float reverbSend = 0.2f;
    std::vector<Note> notes;
};

struct Song {
    double bpm = 100.0;
    int beatsPerBar = 4;
    int bars = 0;
    float reverbRoom = 0.6f;
    float loudness = 0.16f;  // target RMS of the final mix
    std::deque<Part> parts;  // a deque, so the Part& that Add returns stays valid

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    Part& Add(Instruments::Kind kind, float gain, float pan, float reverbSend);
};

struct Chord {
    int root = 48;               // MIDI note of the root in the bass octave
    std::vector<int> intervals;  // semitones above the root, root first
};

// Chord symbols, one per bar: "Am", "C", "G7", "E7", "Dm", "Bb", "F#m", "Bdim", "Dsus4".
// A token "D7-G7" splits its bar evenly between two chords.
class Changes {
public:
    Changes(int beatsPerBar, const std::string& symbols);
    void Append(const std::string& symbols);
    // The chord sounding at `beat` (the changes repeat if the piece is longer).
    const Chord& At(double beat) const;
    int Bars() const { return static_cast<int>(bars.size()); }

private:
    int beatsPerBar;
    std::vector<std::vector<Chord>> bars;
};

Chord ParseChord(const std::string& symbol);

// A melody: tokens separated by spaces, each a pitch and an optional length in beats
// ("E4:1.5", "C#5:.5", "Bb3", "r:2" for a rest; a token without a length keeps the last one).
// A "|" checks that a bar line falls there, so a miscounted bar is caught at once.
// Appends to `part` starting at `beat`; returns the beat after the last note.
double Melody(Part& part, double beat, int beatsPerBar, const std::string& text, float velocity = 0.8f,
              int transpose = 0);

// --- accompaniment patterns over bars [fromBar, toBar) ---

// Strums per bar on a grid of eighths: 'D' down (low to high), 'U' up, 'x' a muted chop,
// '.' nothing. Voicing: the chord over `lowNote` upwards, `strings` notes; a `lowNote` of 0
// stacks root, fifth and octave on the chord's bass root instead (power chords).
void Strum(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
           const std::string& pattern, int lowNote = 52, int strings = 5, float velocity = 0.55f);

// Bass per bar: tokens "beat:degree[:beats]" with degree 1 (root), 3, 5 or 8 (octave), -5
// (fifth below), e.g. "0:1 2:5" for boom-chick on roots and fifths.
void Bass(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
          const std::string& pattern, float velocity = 0.8f);

// Fingerpicking on a grid of eighths: digits index chord tones from the bass upwards
// (0 = root in the bass octave, 1, 2 … the voicing from `lowNote`), '.' rests.
void Arpeggio(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
              const std::string& pattern, int lowNote = 55, float velocity = 0.5f, double noteBeats = 1.5);

// Chord stabs at the listed beats of each bar, held `beats` long.
void Stabs(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
           const std::vector<double>& at, double beats, int lowNote = 60, int notes = 3,
           float velocity = 0.5f);

// The chord held for each whole bar (pads).
void Pad(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar, int lowNote = 57,
         int notes = 3, float velocity = 0.5f);

// A drum line on an even grid across each bar (16 steps make sixteenths in 4/4): 'X' accent, 'x' normal, 'o'
// ghost, '.' rest.
void Drums(Part& part, int beatsPerBar, int fromBar, int toBar, const std::string& pattern,
           float velocity = 0.8f);

}  // namespace Score
