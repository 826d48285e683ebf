// The fight theme, D minor, 160 bpm: pounding drums, chugging distorted power chords, a
// pulsing synth ostinato and a fierce lead; a tom break before it winds back up.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

// Builds a 44-bar loop: intro 0-3, verses 4-11 and 12-19, middle 20-27, verse 28-35 and a drum
// break 36-43. Two sets of changes run side by side, full chords for most of the band and power
// chords for the distorted guitars. The kick, snare and toms are written in several passes, each
// adding notes to a part made earlier. At 160 bpm the 176 beats last 66 seconds.
Score::Song Vortex() {
    Score::Song song;
    song.bpm = 160;
    song.beatsPerBar = 4;
    song.bars = 44;
    song.reverbRoom = 0.5f;
    song.loudness = 0.19f;
    const int b = song.beatsPerBar;

    const std::string verse = "Dm Dm Bb C Dm Dm Gm A";
    Score::Changes changes(b, "Dm Dm Dm A");
    changes.Append(verse);
    changes.Append(verse);
    changes.Append("Bb C Dm Dm Bb C A A");
    changes.Append(verse);
    changes.Append("Dm Dm Bb A Dm Dm Bb A");

    Score::Part& bass = song.Add(Kind::Bass, 0.75f, 0.0f, 0.05f);
    Score::Bass(bass, changes, b, 0, 44,
                "0:1:.45 .5:1:.45 1:1:.45 1.5:1:.45 2:1:.45 2.5:1:.45 3:8:.45 3.5:1:.45");
    // Power chords: root and fifth, palm-muted eighths with accents.
    Score::Changes power(b, "D5 D5 D5 A5");
    // These lines must match the full changes bar for bar, with the same roots: Dm becomes D5 and
    // Gm becomes G5. Here D5 is a chord symbol; in a Melody text the same letters are a note.
    power.Append("D5 D5 Bb5 C5 D5 D5 G5 A5");
    power.Append("D5 D5 Bb5 C5 D5 D5 G5 A5");
    power.Append("Bb5 C5 D5 D5 Bb5 C5 A5 A5");
    power.Append("D5 D5 Bb5 C5 D5 D5 G5 A5");
    power.Append("D5 D5 Bb5 A5 D5 D5 Bb5 A5");
    Score::Part& chug = song.Add(Kind::Overdrive, 0.3f, -0.45f, 0.1f);
    Score::Strum(chug, power, b, 4, 36, "DxxDxxDx", 0, 3, 0.7f);
    Score::Part& chug2 = song.Add(Kind::Overdrive, 0.3f, 0.45f, 0.1f);
    // Same pattern as the other guitar, on the opposite side. The sequencer varies timing and
    // loudness note by note, so the two do not play in lockstep.
    Score::Strum(chug2, power, b, 4, 36, "DxxDxxDx", 0, 3, 0.68f);
    Score::Part& pulse = song.Add(Kind::SynthPulse, 0.22f, 0.2f, 0.25f);
    Score::Arpeggio(pulse, changes, b, 0, 44, "13213231", 62, 0.55f, 0.4);

    Score::Part& kick = song.Add(Kind::Kick, 0.55f, 0.0f, 0.03f);
    Score::Drums(kick, b, 0, 36, "X.x...x.X.x..x..", 0.9f);
    Score::Part& snare = song.Add(Kind::Snare, 0.6f, 0.05f, 0.15f);
    Score::Drums(snare, b, 4, 36, "....X.......X...", 0.85f);
    Score::Part& hats = song.Add(Kind::HatClosed, 0.4f, 0.35f, 0.05f);
    Score::Drums(hats, b, 0, 36, "x.x.X.x.x.x.X.xo", 0.7f);
    Score::Part& crash = song.Add(Kind::Crash, 0.22f, -0.2f, 0.2f);
    // Each crash marks the first beat of an eight-bar section.
    for (const int bar : {4, 12, 20, 28}) {
        Score::Drums(crash, b, bar, bar + 1, "X...............", 0.8f);
    }
    // The break: toms rolling round the kit, then the snare winding back up.
    Score::Part& toms = song.Add(Kind::Tom, 0.5f, 0.0f, 0.2f);
    const float tomPitches[] = {50.0f, 47.0f, 43.0f, 40.0f};
    for (int bar = 36; bar < 44; ++bar) {
        Score::Drums(toms, b, bar, bar + 1, bar < 40 ? "X..x..x.X..x.x.x" : "X.x.x.x.X.x.xxxx", 0.8f);
    }
    // Drums takes no pitch, so pitches are set once all the tom notes exist. The cycle runs by
    // note and not by bar: the first pattern has 7 hits, so the second bar opens on n = 7, 7 % 4 =
    // 3, the lowest tom at 40.
    for (size_t n = 0; n < toms.notes.size(); ++n) {
        toms.notes[n].midi = tomPitches[n % 4];
    }
    // Kick and snare were last written up to bar 36, so these passes continue them without
    // doubling a hit.
    Score::Drums(kick, b, 36, 44, "X.......X.......", 0.9f);
    Score::Drums(snare, b, 40, 44, "x.x.x.x.xxxxXXXX", 0.6f);
    Score::Part& strings = song.Add(Kind::Strings, 0.3f, -0.1f, 0.4f);
    Score::Pad(strings, changes, b, 20, 44, 57, 3, 0.55f);

    const std::string lead =
        "D5:1.5 A4:.5 D5:1 E5:1 | F5:1.5 E5:.5 D5:2 | D5:1 F5:1 Bb5:1.5 A5:.5 | G5:2 E5:2 | "
        "A5:1.5 F5:.5 D5:1 F5:1 | E5:1 D5:1 A4:2 | Bb4:1 D5:1 G5:1 F5:1 | E5:2 C#5:2";
    Score::Part& trumpet = song.Add(Kind::Trumpet, 0.3f, 0.1f, 0.35f);
    Score::Melody(trumpet, 12 * b, b, lead, 0.9f);
    Score::Melody(trumpet, 20 * b, b,
                  "F5:2 D5:1 Bb4:1 | G5:2 E5:1 C5:1 | A5:3 F5:1 | D5:4 | "
                  "F5:2 D5:1 Bb4:1 | G5:2 E5:1 C5:1 | C#5:1 E5:1 A5:1 G5:1 | E5:2 C#5:2",
                  0.9f);
    Score::Melody(trumpet, 28 * b, b, lead, 0.95f);
    Score::Part& lead2 = song.Add(Kind::Overdrive, 0.35f, -0.1f, 0.3f);
    // Doubles the trumpet an octave lower, for the last verse only.
    Score::Melody(lead2, 28 * b, b, lead, 0.8f, -12);
    return song;
}

}  // namespace Tracks
