// The town waltz, G major in 3/4, 168 bpm: bass on one, guitar and accordion chords on two
// and three (oom-pah-pah), the accordion leading, the fiddle taking the tune the second time.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

Score::Song PetticoatWaltz() {
    Score::Song song;
    song.bpm = 168;
    song.beatsPerBar = 3;
    song.bars = 64;
    song.reverbRoom = 0.6f;
    song.loudness = 0.16f;
    const int b = song.beatsPerBar;

    const std::string a = "G G D7 D7 D7 D7 G G G G7 C C G D7 G G";
    const std::string bridge = "C C G G D7 D7 G G C C G E7 A7 D7 G G";
    Score::Changes changes(b, a);
    changes.Append(bridge);
    changes.Append(a);
    changes.Append(bridge);

    Score::Part& bass = song.Add(Kind::Bass, 0.8f, 0.0f, 0.1f);
    Score::Bass(bass, changes, b, 0, 64, "0:1:1.5");
    // Alternate root and fifth on every other bar, as a tuba would.
    for (size_t n = 0; n < bass.notes.size(); n += 2) {
        if (n + 1 < bass.notes.size()) {
            bass.notes[n + 1].midi += 7.0f;
            if (bass.notes[n + 1].midi > 55.0f) {
                bass.notes[n + 1].midi -= 12.0f;
            }
        }
    }
    Score::Part& guitar = song.Add(Kind::Guitar, 0.65f, -0.35f, 0.2f);
    Score::Stabs(guitar, changes, b, 0, 64, {1.0, 2.0}, 0.4, 55, 4, 0.5f);
    Score::Part& pah = song.Add(Kind::Accordion, 0.22f, 0.3f, 0.25f);
    Score::Stabs(pah, changes, b, 0, 64, {1.0, 2.0}, 0.45, 60, 3, 0.45f);
    Score::Part& brush = song.Add(Kind::Brush, 0.3f, 0.1f, 0.1f);
    Score::Drums(brush, b, 0, 64, "X...x...x...", 0.6f);

    const std::string tune =
        "D5:2 B4:1 | G4:2 B4:1 | A4:2 F#4:1 | D4:3 | C5:2 A4:1 | F#4:2 A4:1 | B4:2 G4:1 | D4:3 | "
        "D5:2 B4:1 | G5:2 D5:1 | E5:2 G5:1 | C5:3 | B4:1 D5:1 G5:1 | F#5:2 A4:1 | G4:3 | r:3";
    const std::string answer =
        "E5:2 G5:1 | E5:2 C5:1 | D5:2 B4:1 | G4:3 | F#4:1 A4:1 C5:1 | E5:2 D5:1 | B4:2 G4:1 | D5:3 | "
        "E5:2 G5:1 | C6:2 G5:1 | G5:2 D5:1 | B4:2 G#4:1 | A4:1 C#5:1 E5:1 | D5:1 C5:1 F#4:1 | G4:3 | r:3";
    Score::Part& accordion = song.Add(Kind::Accordion, 0.28f, 0.05f, 0.3f);
    Score::Melody(accordion, 0, b, tune, 0.8f);
    Score::Melody(accordion, 16 * b, b, answer, 0.8f);
    Score::Melody(accordion, 48 * b, b, answer, 0.8f);
    Score::Part& fiddle = song.Add(Kind::Fiddle, 0.38f, -0.15f, 0.35f);
    Score::Melody(fiddle, 32 * b, b, tune, 0.8f, 12);
    // A fiddle counter-line under the last answer.
    Score::Melody(fiddle, 48 * b, b,
                  "C5:3 | C5:3 | B4:3 | B4:3 | A4:3 | C5:3 | D5:3 | B4:3 | "
                  "C5:3 | E5:3 | D5:3 | D5:3 | C#5:3 | C5:3 | B4:3 | D5:3",
                  0.55f);
    return song;
}

}  // namespace Tracks
