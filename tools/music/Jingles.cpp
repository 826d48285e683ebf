// The win and lose stings: short, clear, over in a few seconds, and unmistakably glad or sad.
#include "Tracks.h"

namespace Tracks {

using Instruments::Kind;

Score::Song Win() {
    // A brass fanfare in C with a drum roll into a held major chord.
    Score::Song song;
    song.bpm = 132;
    song.bars = 2;
    song.reverbRoom = 0.7f;
    song.loudness = 0.2f;
    Score::Part& trumpet = song.Add(Kind::Trumpet, 0.5f, 0.1f, 0.4f);
    Score::Melody(trumpet, 0, 4, "G4:.5 C5:.5 E5:.5 G5:1 E5:.5 G5:5", 0.9f);
    Score::Part& second = song.Add(Kind::Trumpet, 0.35f, -0.2f, 0.4f);
    Score::Melody(second, 0, 4, "r:.5 G4:.5 C5:.5 E5:1 C5:.5 E5:5", 0.8f);
    Score::Part& strings = song.Add(Kind::Strings, 0.35f, 0.3f, 0.5f);
    Score::Melody(strings, 0, 4, "r:3 C4:5", 0.6f);
    Score::Melody(strings, 0, 4, "r:3 G4:5", 0.6f);
    Score::Part& snare = song.Add(Kind::Snare, 0.35f, 0.0f, 0.2f);
    Score::Drums(snare, 4, 0, 1, "x.x.x.xxxxxxX...", 0.7f);
    Score::Part& crash = song.Add(Kind::Crash, 0.35f, 0.0f, 0.3f);
    Score::Drums(crash, 4, 0, 1, "............X...", 0.9f);
    Score::Part& timpani = song.Add(Kind::Tom, 0.5f, 0.0f, 0.3f);
    Score::Drums(timpani, 4, 0, 1, "X.....X.....X...", 0.9f);
    for (Score::Note& note : timpani.notes) {
        note.midi = 36;
    }
    return song;
}

Score::Song Win2() {
    // The western way: a strummed D chord run and a whistle riding off into the sunset.
    Score::Song song;
    song.bpm = 120;
    song.bars = 2;
    song.reverbRoom = 0.75f;
    song.loudness = 0.19f;
    Score::Changes changes(4, "D A7-D");
    Score::Part& guitar = song.Add(Kind::Guitar, 0.5f, -0.3f, 0.35f);
    Score::Strum(guitar, changes, 4, 0, 2, "D.DUD.D.", 52, 6, 0.6f);
    Score::Part& whistle = song.Add(Kind::Whistle, 0.5f, 0.15f, 0.45f);
    Score::Melody(whistle, 0, 4, "D5:.5 E5:.5 F#5:.5 A5:1.5 F#5:.5 A5:.5 | B5:.5 A5:.5 D6:3", 0.85f);
    Score::Part& bass = song.Add(Kind::Bass, 0.7f, 0.0f, 0.1f);
    Score::Bass(bass, changes, 4, 0, 2, "0:1 2:5");
    Score::Part& hooves = song.Add(Kind::Woodblock, 0.3f, 0.3f, 0.2f);
    Score::Drums(hooves, 4, 0, 1, "X.o.x.o.X.o.x.o.", 0.7f);
    return song;
}

Score::Song Loss() {
    // A harmonica sighing down by half steps over a low minor chord.
    Score::Song song;
    song.bpm = 76;
    song.bars = 2;
    song.reverbRoom = 0.8f;
    song.loudness = 0.17f;
    Score::Part& harmonica = song.Add(Kind::Harmonica, 0.5f, 0.1f, 0.5f);
    Score::Melody(harmonica, 0, 4, "E4:1 D#4:1 D4:1 C#4:4", 0.8f);
    Score::Part& guitar = song.Add(Kind::Guitar, 0.45f, -0.3f, 0.4f);
    Score::Melody(guitar, 0, 4, "A2:3 A2:4", 0.7f);
    Score::Melody(guitar, 0, 4, "r:3 E3:4", 0.6f);
    Score::Melody(guitar, 0, 4, "r:3.03 A3:4", 0.55f);
    Score::Melody(guitar, 0, 4, "r:3.06 C4:4", 0.5f);
    Score::Part& tom = song.Add(Kind::Tom, 0.4f, 0.0f, 0.4f);
    Score::Drums(tom, 4, 0, 1, "............X...", 0.8f);
    for (Score::Note& note : tom.notes) {
        note.midi = 33;
    }
    return song;
}

Score::Song Loss2() {
    // A lone guitar walking down to the low A, a whistle fading like the wind.
    Score::Song song;
    song.bpm = 70;
    song.bars = 2;
    song.reverbRoom = 0.85f;
    song.loudness = 0.16f;
    Score::Part& guitar = song.Add(Kind::Guitar, 0.6f, -0.2f, 0.45f);
    Score::Melody(guitar, 0, 4, "A4:.5 G4:.5 E4:.5 C4:.5 D4:1 B3:1 | A3:4", 0.75f);
    Score::Melody(guitar, 0, 4, "A2:4 | A2:4", 0.6f);
    Score::Part& whistle = song.Add(Kind::Whistle, 0.35f, 0.25f, 0.6f);
    Score::Melody(whistle, 0, 4, "r:2 E5:1 D5:1 | C5:1.5 B4:.5 A4:2", 0.6f);
    return song;
}

}  // namespace Tracks
