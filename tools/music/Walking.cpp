// The walking theme, D major, 100 bpm: a horse ambling along (coconut-shell hooves), bass and
// guitar going boom-chick, a harmonica singing to itself, a fiddle taking the second verse.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Builds a 32-bar loop in two halves: the harmonica has bars 0-15, the fiddle bars 16-31, where
// the banjo joins in. Bass, guitar, hooves and brush run from start to end under both. Each line
// of changes is eight bars long, and so is each melody call, so tune and chords can be checked
// against each other line by line. At 100 bpm the 128 beats last 76.8 seconds.
Score::Song Walking() {
    Score::Song song;
    song.bpm = 100;
    song.beatsPerBar = 4;
    song.bars = 32;
    song.reverbRoom = 0.55f;
    song.loudness = 0.16f;
    const int b = song.beatsPerBar;

    Score::Changes changes(b, "D D G D D Bm E7 A7");
    changes.Append("D D G D G D A7 D");
    changes.Append("G G D D E7 E7 A A7");
    changes.Append("G G D Bm G A7 D D");

    Score::Part& bass = song.Add(Kind::Bass, 0.75f, 0.0f, 0.1f);
    Score::Bass(bass, changes, b, 0, 32, "0:1 2:5");
    Score::Part& guitar = song.Add(Kind::Guitar, 0.42f, -0.35f, 0.25f);
    // On a grid of eighths, positions 2 and 6 are beats 1 and 3, counted from 0. The bass plays on
    // beats 0 and 2, so the two alternate.
    Score::Strum(guitar, changes, b, 0, 32, "..D...D.", 52, 5, 0.5f);
    Score::Part& banjo = song.Add(Kind::Banjo, 0.5f, 0.4f, 0.2f);
    // The picks fall on the odd eighths, at beats 0.5, 1.5, 2.5 and 3.5, in the gaps between bass
    // and guitar.
    Score::Arpeggio(banjo, changes, b, 16, 32, ".3.4.3.5", 60, 0.45f, 0.5);

    // The horse: a lazy four-beat walk with the off-hoof a little late and softer.
    Score::Part& hooves = song.Add(Kind::Woodblock, 0.6f, 0.2f, 0.15f);
    Score::Drums(hooves, b, 0, 32, "X...o.x...o.x..o", 0.7f);
    Score::Part& brush = song.Add(Kind::Brush, 0.2f, -0.2f, 0.15f);
    Score::Drums(brush, b, 0, 32, "....x.......x...", 0.6f);

    Score::Part& harmonica = song.Add(Kind::Harmonica, 0.5f, 0.1f, 0.35f);
    double beat = Score::Melody(harmonica, 0, b,
                                "F#4:1 A4:1 D5:1.5 C#5:.5 | B4:1 A4:1 F#4:2 | G4:1 B4:1 D5:1 B4:1 | A4:4 | "
                                "F#4:1 A4:1 D5:1 E5:1 | F#5:1.5 E5:.5 D5:2 | E5:1 D5:1 B4:1 G#4:1 | A4:3 r:1",
                                0.75f);
    Score::Melody(harmonica, beat, b,
                  "F#4:1 A4:1 D5:1.5 C#5:.5 | B4:1 A4:1 F#4:2 | G4:1 B4:1 D5:1 E5:1 | F#5:4 | "
                  "G5:1 F#5:1 E5:1 D5:1 | F#5:1 E5:1 D5:1 B4:1 | A4:1 B4:1 C#5:1 E5:1 | D5:3 r:1",
                  0.75f);
    Score::Part& fiddle = song.Add(Kind::Fiddle, 0.2f, -0.1f, 0.35f);
    // Starts at 16 * b = 64, the beat where the harmonica's second call ends. Eight bars later the
    // returned beat is 96, and the next call ends at 128, the length of the song.
    beat = Score::Melody(fiddle, 16 * b, b,
                         "B4:2 D5:1 B4:1 | G4:4 | A4:1 D5:1 F#5:1 D5:1 | A4:4 | "
                         "G#4:1 B4:1 D5:1 E5:1 | D5:1 B4:1 G#4:2 | A4:1 C#5:1 E5:1 A5:1 | G5:2 E5:2",
                         0.7f);
    Score::Melody(fiddle, beat, b,
                  "B4:2 D5:1 G5:1 | F#5:2 E5:2 | D5:1 F#5:1 A5:1 F#5:1 | D5:2 B4:2 | "
                  "B4:1 D5:1 G5:1 B4:1 | A4:1 C#5:1 E5:1 G5:1 | F#5:2 E5:1 C#5:1 | D5:3 A4:1",
                  0.7f);
    return song;
}

}  // namespace Tracks
