// The saloon tune, C major, 112 bpm: an upright piano striding (bass on one and three, chord on
// two and four), banjo rolls, a fiddle on the melody and a brushed snare.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Builds a 32-bar loop of four eight-bar sections, the third with its own chords and tune. One set
// of changes feeds the piano, bass and banjo, while the fiddle tune is written out by hand and has
// to fit the same bars. Two piano parts share pan and reverb so that they sound like one
// instrument.
Score::Song TownTune() {
    Score::Song song;
    song.bpm = 112;
    song.beatsPerBar = 4;
    song.bars = 32;
    song.reverbRoom = 0.45f;
    song.loudness = 0.16f;
    const int b = song.beatsPerBar;

    const std::string a = "C C F C C A7 D7-G7 C-G7";
    Score::Changes changes(b, a);
    changes.Append(a);
    changes.Append("F F C C D7 D7 G G7");
    changes.Append(a);

    Score::Part& left = song.Add(Kind::Piano, 0.9f, -0.15f, 0.2f);
    Score::Bass(left, changes, b, 0, 32, "0:1:0.9 2:-5:0.9");
    // This has to follow the Bass call: it shifts the notes already in the part, and notes added
    // later would stay an octave lower.
    for (Score::Note& note : left.notes) {
        note.midi += 12.0f;  // the pianist's left hand, an octave over the bass
    }
    Score::Part& right = song.Add(Kind::Piano, 0.75f, -0.15f, 0.2f);
    Score::Stabs(right, changes, b, 0, 32, {1.0, 3.0}, 0.5, 60, 3, 0.5f);
    Score::Part& bass = song.Add(Kind::Bass, 0.6f, 0.0f, 0.05f);
    Score::Bass(bass, changes, b, 0, 32, "0:1 2:5");
    Score::Part& banjo = song.Add(Kind::Banjo, 0.5f, 0.45f, 0.2f);
    Score::Arpeggio(banjo, changes, b, 8, 32, "13241324", 62, 0.4f, 0.5);
    Score::Part& kick = song.Add(Kind::Kick, 0.35f, 0.0f, 0.05f);
    Score::Drums(kick, b, 0, 32, "x.......x.......", 0.7f);
    Score::Part& snare = song.Add(Kind::Brush, 0.3f, 0.15f, 0.1f);
    Score::Drums(snare, b, 0, 32, "....X..o....X.o.", 0.7f);

    // Seven bars and a closing bar line, so each ending added to it must supply exactly four
    // beats.
    const std::string tune =
        "E4:.5 G4:.5 C5:1 C5:.5 D5:.5 E5:1 | D5:.5 C5:.5 A4:.5 G4:.5 E4:2 | F4:.5 A4:.5 C5:1 D5:1 C5:1 | "
        "G4:2 E4:1 G4:1 | E4:.5 G4:.5 C5:1 E5:1 G5:1 | E5:1 C#5:1 A4:2 | D5:1 F#4:1 G4:1 B4:1 | ";
    Score::Part& fiddle = song.Add(Kind::Fiddle, 0.16f, 0.1f, 0.3f);
    double beat = Score::Melody(fiddle, 0, b, tune + "C5:2 r:1 G4:1", 0.8f);
    // The passes start at beats 0, 32, 64 and 96, and the last ends at 128, which is 32 bars of 4.
    // The rest closing this pass must count toward the returned beat, or the next section would
    // come in a beat early.
    beat = Score::Melody(fiddle, beat, b, tune + "C5:3 r:1", 0.8f);
    beat =
        Score::Melody(fiddle, beat, b,
                      "A4:1 C5:1 F5:1.5 E5:.5 | D5:1 C5:1 A4:2 | G4:1 C5:1 E5:1.5 D5:.5 | C5:1 G4:1 E4:2 | "
                      "F#4:1 A4:1 D5:1.5 C5:.5 | A4:1 F#4:1 D4:2 | G4:1 B4:1 D5:1 G5:1 | F5:1 D5:1 B4:1 G4:1",
                      0.8f);
    Score::Melody(fiddle, beat, b, tune + "C5:2 G4:.5 A4:.5 B4:1", 0.8f);
    return song;
}

}  // namespace Tracks
