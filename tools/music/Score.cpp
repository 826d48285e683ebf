/*
 * Turns short text patterns into timed notes appended to a Part. ParseChord reads chord symbols,
 * Changes stores them bar by bar, and Strum, Bass, Arpeggio and Stabs ask Changes::At which chord
 * sounds at a beat before choosing pitches; Pad goes through Stabs, while Melody and Drums need no
 * chords. Positions and lengths are in beats counted from the start of the song, and pitches are
 * MIDI numbers. Notes are appended in the order they are written, so a part filled by several
 * calls need not be sorted by time. Text the parsers reject ends the program through Fail.
 */
#include "Score.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Score {
namespace {

// Being noreturn, it lets PitchClass end in its default case without returning a value.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "score error: %s\n", what.c_str());
    std::exit(2);
}

// Semitones above C. Only capitals are notes, which keeps the lowercase b free to mean flat.
int PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            Fail(std::string("bad note letter ") + letter);
    }
}

// "C#5" → 73, "Bb3" → 58.
int ParsePitch(const std::string& text) {
    if (text.empty()) {
        Fail("empty pitch");
    }
    int pitch = PitchClass(text[0]);
    size_t i = 1;
    // Accidentals add up, so a double sharp raises by 2. The octave follows the letter: Cb4 is -1
    // + 60 = 59, not 71.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) {
        pitch += text[i] == '#' ? 1 : -1;
    }
    if (i >= text.size()) {
        Fail("pitch without octave: " + text);
    }
    // The extra 1 puts C4 at 60, since MIDI octaves start at -1.
    return pitch + 12 * (std::atoi(text.c_str() + i) + 1);
}

std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

// The chord's notes from `lowNote` upwards.
std::vector<int> Voicing(const Chord& chord, int lowNote, int count) {
    std::vector<int> notes;
    // Climbs a semitone at a time and stops after four octaves, so the loop ends even when the
    // chord cannot supply enough notes; the result may then be shorter than count. Am from 55
    // gives 57, 60, 64, 69, 72, 76.
    for (int note = lowNote; static_cast<int>(notes.size()) < count && note < lowNote + 48; ++note) {
        for (const int interval : chord.intervals) {
            // The second modulo matters for notes below the root, where % yields a negative
            // remainder: 40 against root 45 gives -5, which becomes 7.
            if (((note - chord.root - interval) % 12 + 12) % 12 == 0) {
                notes.push_back(note);
                break;
            }
        }
    }
    return notes;
}

// Root, fifth, octave, tenth …: the chord stacked on its own root, as power chords are played.
std::vector<int> RootPosition(const Chord& chord, int count) {
    // At most six notes. The tenth (16) drops to 15 for a minor chord, so Em with five notes is
    // 40, 47, 52, 55, 59. With three or fewer the third never sounds.
    static constexpr int kStack[] = {0, 7, 12, 16, 19, 24};
    const bool minor = chord.intervals.size() > 1 && chord.intervals[1] == 3;
    std::vector<int> notes;
    for (int i = 0; i < count && i < 6; ++i) {
        notes.push_back(chord.root + kStack[i] - (minor && kStack[i] == 16 ? 1 : 0));
    }
    return notes;
}

}  // namespace

// The returned reference is to the element inside parts, so notes pushed through it land in the
// song directly.
Part& Song::Add(Instruments::Kind kind, float gain, float pan, float reverbSend) {
    parts.push_back(Part{kind, gain, pan, reverbSend, {}});
    return parts.back();
}

// Root letter, optional accidental, then the quality. An empty symbol also ends in Fail, because
// symbol[0] is then the null character and matches no letter.
Chord ParseChord(const std::string& symbol) {
    Chord chord;
    size_t i = 1;
    int root = PitchClass(symbol[0]);
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        root += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    // Wraps into one octave first, so Cb (-1) becomes 11 and lands on 47. C gives 36 and is then
    // lifted to 48, while E stays at 40.
    chord.root = 36 + ((root % 12) + 12) % 12;
    if (chord.root < 40) {
        chord.root += 12;  // keep the bass between E2 and D#3
    }
    const std::string quality = symbol.substr(i);
    // Where a chord has a third, it must sit at index 1: RootPosition and Bass look there for a 3
    // to tell minor from the rest.
    if (quality.empty()) {
        chord.intervals = {0, 4, 7};
    } else if (quality == "m") {
        chord.intervals = {0, 3, 7};
    } else if (quality == "7") {
        chord.intervals = {0, 4, 7, 10};
    } else if (quality == "m7") {
        chord.intervals = {0, 3, 7, 10};
    } else if (quality == "maj7") {
        chord.intervals = {0, 4, 7, 11};
    } else if (quality == "dim") {
        chord.intervals = {0, 3, 6, 9};
    } else if (quality == "sus4") {
        chord.intervals = {0, 5, 7};
    } else if (quality == "5") {
        chord.intervals = {0, 7};
    } else {
        Fail("unknown chord " + symbol);
    }
    return chord;
}

Changes::Changes(int beatsPerBar, const std::string& symbols) : beatsPerBar(beatsPerBar) {
    Append(symbols);
}

// Each token is one bar, and a dash splits it into equal shares. New bars go after those already
// held, so sections can be chained.
void Changes::Append(const std::string& symbols) {
    for (const std::string& token : Tokens(symbols)) {
        if (token == "|") {
            continue;
        }
        std::vector<Chord> bar;
        std::stringstream pieces(token);
        for (std::string piece; std::getline(pieces, piece, '-');) {
            bar.push_back(ParseChord(piece));
        }
        bars.push_back(bar);
    }
}

// Needs at least one bar and a beat of zero or more. Past the last bar the changes start over. The
// small 1e-9 keeps a beat that rounding left just under a boundary from falling into the previous
// bar or chord.
const Chord& Changes::At(double beat) const {
    const int bar = static_cast<int>(std::floor(beat / beatsPerBar + 1e-9));
    const std::vector<Chord>& chords = bars[static_cast<size_t>(bar) % bars.size()];
    const double within = beat - static_cast<double>(bar) * beatsPerBar;
    // For F-E in 4/4, 1.5 beats into the bar gives 0.75, so index 0 (F); 2 beats gives 1 (E).
    const size_t index =
        static_cast<size_t>(within / beatsPerBar * static_cast<double>(chords.size()) + 1e-9);
    return chords[std::min(index, chords.size() - 1)];
}

// Walks a beat cursor through the tokens and returns where it ends, so another phrase can follow
// on. Transpose is in semitones.
double Melody(Part& part, double beat, int beatsPerBar, const std::string& text, float velocity,
              int transpose) {
    // Kept between tokens: a note without a length repeats the last one given, rests included, and
    // the first defaults to one beat.
    double length = 1.0;
    for (const std::string& token : Tokens(text)) {
        if (token == "|") {
            const double within = std::fmod(beat, static_cast<double>(beatsPerBar));
            // Bar lines only check the count and add no time. Rounding can leave the remainder
            // just above zero or just below a full bar, hence both tests. Bars are counted from
            // beat 0 of the song, not from the phrase's start.
            if (std::fabs(within) > 1e-6 && std::fabs(within - beatsPerBar) > 1e-6) {
                Fail("bar line at beat " + std::to_string(beat) + " in: " + text);
            }
            continue;
        }
        const size_t colon = token.find(':');
        if (colon != std::string::npos) {
            length = std::atof(token.c_str() + colon + 1);
        }
        const std::string pitch = token.substr(0, colon);
        if (pitch != "r") {
            // Slightly detached, as a player breathes between notes; accents on the beat.
            const bool onBeat = std::fabs(beat - std::round(beat)) < 1e-6;
            // Only the sounding length shrinks; the cursor still moves by the full one. A 2-beat
            // note sounds for 1.84 beats and the next starts 2 beats later.
            part.notes.push_back({beat, length * 0.92, static_cast<float>(ParsePitch(pitch) + transpose),
                                  velocity * (onBeat ? 1.0f : 0.88f)});
        }
        beat += length;
    }
    return beat;
}

// Each pattern character is half a beat whatever the meter, so a 4/4 bar takes eight. A lowNote of
// 0 or less selects the root-position stack instead of a voicing.
void Strum(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
           const std::string& pattern, int lowNote, int strings, float velocity) {
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (size_t step = 0; step < pattern.size(); ++step) {
            const char stroke = pattern[step];
            if (stroke == '.') {
                continue;
            }
            const double beat = static_cast<double>(bar) * beatsPerBar + 0.5 * static_cast<double>(step);
            const Chord& chord = changes.At(beat);
            std::vector<int> notes =
                lowNote > 0 ? Voicing(chord, lowNote, strings) : RootPosition(chord, strings);
            if (stroke == 'U') {
                // Reversing before the cut is what keeps the highest notes: 40, 47, 52, 55 becomes
                // 55, 52, 47, also struck from the top down.
                notes = std::vector<int>(notes.rbegin(), notes.rend());
                notes.resize(std::min<size_t>(notes.size(), 3));  // an upstroke catches the top strings
            }
            const bool chop = stroke == 'x';
            for (size_t n = 0; n < notes.size(); ++n) {
                const double spread =
                    0.012 * static_cast<double>(n);  // the pick crossing the strings, in beats
                part.notes.push_back({beat + spread, chop ? 0.12 : 0.45, static_cast<float>(notes[n]),
                                      velocity * (stroke == 'D' ? 1.0f
                                                  : chop        ? 0.6f
                                                                : 0.75f)});
            }
        }
    }
}

void Bass(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
          const std::string& pattern, float velocity) {
    const std::vector<std::string> tokens = Tokens(pattern);
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (const std::string& token : tokens) {
            // Reset for each token, so an omitted length means 0.9 beats rather than the previous
            // token's. Position and degree are required; 0:1 reads two fields and passes.
            double at = 0.0, beats = 0.9;
            int degree = 1;
            if (std::sscanf(token.c_str(), "%lf:%d:%lf", &at, &degree, &beats) < 2) {
                Fail("bad bass token " + token);
            }
            const double beat = static_cast<double>(bar) * beatsPerBar + at;
            const Chord& chord = changes.At(beat);
            int note = chord.root;
            const bool minor = chord.intervals.size() > 1 && chord.intervals[1] == 3;
            switch (degree) {
                case 3:
                    note += minor ? 3 : 4;
                    break;
                case 5:
                    note += 7;
                    break;
                // The same note name as the fifth above, an octave lower: from 45, degree 5 gives
                // 52 and -5 gives 40. Degrees without a case play the root.
                case -5:
                    note -= 5;
                    break;
                case 8:
                    note += 12;
                    break;
                default:
                    break;
            }
            part.notes.push_back(
                {beat, beats, static_cast<float>(note), velocity * (at == 0.0 ? 1.0f : 0.85f)});
        }
    }
}

void Arpeggio(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
              const std::string& pattern, int lowNote, float velocity, double noteBeats) {
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (size_t step = 0; step < pattern.size(); ++step) {
            if (pattern[step] == '.') {
                continue;
            }
            const double beat = static_cast<double>(bar) * beatsPerBar + 0.5 * static_cast<double>(step);
            const Chord& chord = changes.At(beat);
            // Digits 1 to 6 count up the six voicing notes, and 0 is the root an octave up; the
            // pattern may hold only these and dots. Over C from 55, 0 gives 60 but 1 gives 55, the
            // G below it.
            const int index = pattern[step] - '0';
            const int note =
                index == 0 ? chord.root + 12 : Voicing(chord, lowNote, 6)[static_cast<size_t>(index - 1)];
            // The first step is lifted by a tenth, so a velocity above 0.9 would leave the 0 to 1
            // range.
            part.notes.push_back(
                {beat, noteBeats, static_cast<float>(note), velocity * (step == 0 ? 1.1f : 1.0f)});
        }
    }
}

void Stabs(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar,
           const std::vector<double>& at, double beats, int lowNote, int notes, float velocity) {
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (const double offset : at) {
            // The chord is looked up at each offset, so stabs in a split bar follow its change.
            const double beat = static_cast<double>(bar) * beatsPerBar + offset;
            for (const int note : Voicing(changes.At(beat), lowNote, notes)) {
                part.notes.push_back({beat, beats, static_cast<float>(note), velocity});
            }
        }
    }
}

void Pad(Part& part, const Changes& changes, int beatsPerBar, int fromBar, int toBar, int lowNote, int notes,
         float velocity) {
    // Looks up the chord only at the start of the bar and holds it for 3.88 of 4 beats, leaving a
    // small gap before the next.
    Stabs(part, changes, beatsPerBar, fromBar, toBar, {0.0}, beatsPerBar * 0.97, lowNote, notes, velocity);
}

void Drums(Part& part, int beatsPerBar, int fromBar, int toBar, const std::string& pattern, float velocity) {
    // The pattern is stretched over exactly one bar, so its length sets the grid: 16 characters in
    // 4 beats, or 12 in 3, both give quarter-beat steps.
    const double step = static_cast<double>(beatsPerBar) / static_cast<double>(pattern.size());
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char hit = pattern[i];
            if (hit == '.') {
                continue;
            }
            // Any character other than X, x or a dot counts as a soft hit.
            const float level = hit == 'X' ? 1.0f : hit == 'x' ? 0.75f : 0.4f;
            part.notes.push_back({static_cast<double>(bar) * beatsPerBar + step * static_cast<double>(i),
                                  0.25, 60.0f, velocity * level});
        }
    }
}

}  // namespace Score
