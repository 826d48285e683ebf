// The credits theme, F major, 92 bpm: a warm farewell. Fingerpicked guitar and strings, the
// harmonica singing the tune, a fiddle joining for the last verse.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Two harmonica verses of 8 bars, a fiddle verse of 8 and a close of 4 make 112 beats, about 73
// seconds at 92 bpm.
Score::Song Credits() {
    Score::Song song;
    song.bpm = 92;
    song.beatsPerBar = 4;
    song.bars = 28;
    song.reverbRoom = 0.75f;
    song.loudness = 0.15f;
    const int b = song.beatsPerBar;

    // The chord lines must add up to song.bars: 8 + 8 + 8 + 4. Bb-C shares one bar, so the second
    // line still ends on F in its eighth.
    Score::Changes changes(b, "F C Dm Bb F C Bb C");
    changes.Append("F C Dm Bb F C Bb-C F");
    changes.Append("Bb F C Dm Bb F Gm C");
    changes.Append("F Bb F C");

    Score::Part& guitar = song.Add(Kind::Guitar, 0.5f, -0.3f, 0.35f);
    Score::Arpeggio(guitar, changes, b, 0, 28, "03142314", 57, 0.5f, 1.2);
    Score::Part& bass = song.Add(Kind::Bass, 0.65f, 0.0f, 0.1f);
    Score::Bass(bass, changes, b, 0, 28, "0:1:1.8 2:5:1.8");
    Score::Part& strings = song.Add(Kind::Strings, 0.3f, 0.35f, 0.5f);
    Score::Pad(strings, changes, b, 0, 28, 57, 4, 0.45f);
    Score::Part& brush = song.Add(Kind::Brush, 0.4f, 0.2f, 0.15f);
    // Of 16 steps the brush takes 4 and 12, beats two and four; the kick below fills beats one and
    // three.
    Score::Drums(brush, b, 8, 24, "....x.......x...", 0.6f);
    Score::Part& kick = song.Add(Kind::Kick, 0.22f, 0.0f, 0.05f);
    Score::Drums(kick, b, 8, 24, "x.......x.......", 0.6f);

    Score::Part& harmonica = song.Add(Kind::Harmonica, 0.38f, 0.05f, 0.4f);
    // Melody's result is where the second verse starts, beat 32 here, so changing a note length in
    // this verse moves the next one.
    double beat = Score::Melody(harmonica, 0, b,
                                "A4:1 C5:1 F5:2 | E5:1 D5:1 C5:2 | D5:1 E5:1 F5:1 A5:1 | G5:3 F5:1 | "
                                "A5:1.5 G5:.5 F5:1 C5:1 | E5:2 G5:2 | F5:1 D5:1 Bb4:1 D5:1 | C5:4",
                                0.75f);
    Score::Melody(harmonica, beat, b,
                  "A4:1 C5:1 F5:2 | E5:1 D5:1 C5:2 | D5:1 E5:1 F5:1 A5:1 | Bb5:2 A5:1 G5:1 | "
                  "A5:1.5 G5:.5 F5:1 A5:1 | G5:1 E5:1 C5:2 | D5:1 F5:1 E5:1 G5:1 | F5:4",
                  0.75f);
    Score::Part& fiddle = song.Add(Kind::Fiddle, 0.25f, -0.1f, 0.45f);
    Score::Melody(fiddle, 16 * b, b,
                  "D5:1 F5:1 Bb5:2 | A5:1 G5:1 F5:2 | E5:1 G5:1 C6:2 | A5:3 r:1 | "
                  "Bb5:1.5 A5:.5 G5:1 F5:1 | A5:2 F5:2 | G5:1 A5:1 Bb5:1 G5:1 | E5:3 r:1",
                  0.7f);
    // The harmonica has rested since beat 64 and returns at beat 96. Its reference is used after
    // another Add, so adding a part must not move earlier ones.
    Score::Melody(harmonica, 24 * b, b, "C5:2 A4:2 | D5:2 F5:2 | A4:2 C5:2 | E5:2 G4:2", 0.6f);
    return song;
}

}  // namespace Tracks
