// The menu theme, A minor, 84 bpm: a lonely whistle over fingerpicked guitar, a harmonica
// answering in the middle, strings like wind over the plain.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Three eight-bar stretches: the whistle leads, the harmonica takes over at beat 32, the whistle
// returns at beat 64. The count of 24 bars is spelled out in song.bars, the chord strings, the
// toBar arguments and the melody offsets, so they have to change together.
Score::Song MainMenu() {
    Score::Song song;
    song.bpm = 84;
    song.beatsPerBar = 4;
    song.bars = 24;
    song.reverbRoom = 0.8f;
    song.loudness = 0.15f;
    const int b = song.beatsPerBar;

    // F-E shares a single bar: in bar 6, F covers beats 24 and 25 and E covers 26 and 27.
    const std::string a = "Am Am F G Am Em F-E Am";
    const std::string bridge = "C G Am Em F C Dm E";
    Score::Changes changes(b, a);
    changes.Append(bridge);
    changes.Append(a);

    Score::Part& guitar = song.Add(Kind::Guitar, 0.8f, -0.3f, 0.35f);
    // Eight half-beat steps fill the bar. Over Am they give 57 57 60 64 60 64 57 60, each held 1.6
    // beats so the strings ring into one another.
    Score::Arpeggio(guitar, changes, b, 0, 24, "01232312", 55, 0.5f, 1.6);
    Score::Part& bass = song.Add(Kind::Bass, 0.7f, 0.0f, 0.1f);
    Score::Bass(bass, changes, b, 0, 24, "0:1:2.5 3:5:0.9");
    Score::Part& strings = song.Add(Kind::Strings, 0.32f, 0.35f, 0.5f);
    Score::Pad(strings, changes, b, 0, 24, 57, 3, 0.45f);

    Score::Part& whistle = song.Add(Kind::Whistle, 0.42f, 0.15f, 0.5f);
    const std::string tune =
        "A4:1.5 C5:.5 E5:2 | D5:1 C5:1 B4:1 A4:1 | C5:1.5 A4:.5 F4:2 | G4:1 A4:1 B4:2 | "
        "A4:1.5 C5:.5 E5:2 | G5:1 E5:1 B4:2 | C5:1 A4:1 B4:1 G#4:1 | A4:4";
    Score::Melody(whistle, 0, b, tune, 0.75f);
    Score::Melody(whistle, 16 * b, b,
                  "A4:1.5 C5:.5 E5:2 | D5:1 C5:1 B4:1 A4:1 | C5:1.5 A4:.5 F4:2 | G4:1 B4:1 D5:2 | "
                  "E5:1.5 D5:.5 C5:1 E5:1 | B4:1 G4:1 E4:2 | F4:1 A4:1 G#4:1 B4:1 | A4:3 E4:1",
                  0.75f);

    Score::Part& harmonica = song.Add(Kind::Harmonica, 0.6f, -0.1f, 0.4f);
    Score::Melody(harmonica, 8 * b, b,
                  "E5:1.5 D5:.5 C5:1 E5:1 | D5:2 B4:2 | C5:1 B4:1 A4:1 C5:1 | B4:4 | "
                  "A4:1 C5:1 F5:2 | E5:1 D5:1 C5:2 | D5:1 F5:1 A5:1 F5:1 | E5:3 r:1",
                  0.7f);

    // A slow heartbeat on the low drum, a dry shaker on the off-beats.
    Score::Part& tom = song.Add(Kind::Tom, 0.35f, 0.0f, 0.3f);
    Score::Drums(tom, b, 0, 24, "x.......o.......", 0.7f);
    // Drums writes its hits at pitch 60, so the retuning has to come after it.
    for (Score::Note& note : tom.notes) {
        note.midi = 40;
    }
    Score::Part& shaker = song.Add(Kind::Shaker, 0.18f, 0.4f, 0.2f);
    // Enters at bar 8 together with the harmonica and stays to the end.
    Score::Drums(shaker, b, 8, 24, "..x...x...x...x.", 0.6f);
    return song;
}

}  // namespace Tracks
