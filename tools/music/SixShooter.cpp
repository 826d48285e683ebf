// The six-shooter theme, E minor, 144 bpm: a gallop (da-da-DUM on every beat) in the bass,
// guitar and tambourine, a trumpet calling over it and a whistle answering.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Builds one looping piece as data: tempo, chord changes, then part after part filled by the
// pattern writers and Melody. Bars count from 0 and melodies start at a beat, so a tune for bar 4
// starts at 4 * b = 16. The 40 bars run intro 0-3, verses 4-11 and 12-19, middle 20-27, verse
// 28-35 and ending 36-39. At 144 bpm that is 160 beats, about 66.7 seconds.
Score::Song SixShooter() {
    Score::Song song;
    song.bpm = 144;
    song.beatsPerBar = 4;
    song.bars = 40;
    song.reverbRoom = 0.7f;
    song.loudness = 0.17f;
    const int b = song.beatsPerBar;

    // Eight tokens make eight bars: Am-B7 is a single bar, two beats of each. The changes come to
    // 4 + 4 * 8 + 4 = 40 bars, which has to match song.bars or the chords drift from the melodies.
    const std::string verse = "Em Em C D Em Em Am-B7 Em";
    Score::Changes changes(b, "Em Em Em B7");
    changes.Append(verse);
    changes.Append(verse);
    changes.Append("G D Em C Am Em B7 B7");
    changes.Append(verse);
    changes.Append("Em C B7 B7");

    // The gallop: an eighth and two sixteenths on every beat.
    Score::Part& bass = song.Add(Kind::Bass, 0.8f, 0.0f, 0.08f);
    Score::Bass(bass, changes, b, 0, 40,
                "0:1:.4 .5:1:.2 .75:5:.2 1:1:.4 1.5:1:.2 1.75:5:.2 2:1:.4 2.5:1:.2 2.75:5:.2 3:1:.4 3.5:8:.2 "
                "3.75:5:.2");
    Score::Part& guitar = song.Add(Kind::Guitar, 0.45f, -0.4f, 0.2f);
    Score::Strum(guitar, changes, b, 0, 40, "DxDxDxDx", 52, 5, 0.5f);
    Score::Part& tambourine = song.Add(Kind::Tambourine, 0.3f, 0.45f, 0.15f);
    Score::Drums(tambourine, b, 4, 40, "x.ooX.oox.ooX.oo", 0.7f);
    Score::Part& kick = song.Add(Kind::Kick, 0.45f, 0.0f, 0.05f);
    Score::Drums(kick, b, 0, 40, "X.......x.......", 0.8f);
    Score::Part& snare = song.Add(Kind::Snare, 0.4f, 0.1f, 0.15f);
    Score::Drums(snare, b, 4, 40, "....X.......X..o", 0.7f);
    Score::Part& strings = song.Add(Kind::Strings, 0.22f, 0.3f, 0.4f);
    Score::Pad(strings, changes, b, 20, 36, 59, 3, 0.5f);

    const std::string call =
        "E5:3 B4:1 | E5:1 F#5:1 G5:2 | E5:2 C5:2 | D5:3 r:1 | "
        "E5:1.5 F#5:.5 G5:1 A5:1 | B5:2 G5:2 | A5:1 G5:1 F#5:2 | E5:4";
    Score::Part& trumpet = song.Add(Kind::Trumpet, 0.36f, 0.1f, 0.4f);
    // The call fills bars 4-11 and stops at beat 48, where the whistle enters. The -12 sounds it
    // an octave below the written notes, which keeps it under the whistle.
    Score::Melody(trumpet, 4 * b, b, call, 0.85f, -12);
    Score::Melody(trumpet, 20 * b, b,
                  "D5:1 G5:1 B5:2 | A5:2 F#5:2 | G5:1 E5:1 B4:2 | C5:2 E5:2 | "
                  "A5:1.5 G5:.5 E5:2 | G5:1 F#5:1 E5:2 | D#5:1 F#5:1 B5:2 | A5:1 F#5:1 D#5:2",
                  0.85f, -12);
    Score::Melody(trumpet, 28 * b, b, call, 0.9f, -12);
    Score::Part& whistle = song.Add(Kind::Whistle, 0.3f, -0.15f, 0.45f);
    Score::Melody(whistle, 12 * b, b,
                  "B5:3 G5:1 | B5:1 A5:1 G5:2 | G5:2 E5:2 | F#5:3 r:1 | "
                  "G5:1.5 A5:.5 B5:1 C6:1 | D6:2 B5:2 | C6:1 B5:1 A5:2 | B5:4",
                  0.7f);
    Score::Melody(whistle, 36 * b, b, "E5:2 G5:2 | E5:4 | D#5:2 F#5:2 | B5:3 r:1", 0.6f);
    return song;
}

}  // namespace Tracks
