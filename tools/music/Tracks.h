#pragma once

#include "Score.h"

// The game's pieces. Each loop is written so its last bar leads back into its first.
namespace Tracks {

Score::Song MainMenu();        // brooding and wide: guitar, whistle, strings under a desert sky
Score::Song Walking();         // an easy-going ride: clip-clop hooves, boom-chick, harmonica
Score::Song PetticoatWaltz();  // a town dance in three: oom-pah-pah, accordion and fiddle
Score::Song TownTune();        // the saloon: upright piano stride, banjo, fiddle
Score::Song SixShooter();      // galloping, heroic: trumpet over a driving gallop
Score::Song Vortex();          // the fight: distorted chords, pounding drums, a fierce lead
Score::Song Credits();         // warm farewell: fingerpicking, harmonica, strings

Score::Song Win();
Score::Song Win2();
Score::Song Loss();
Score::Song Loss2();

}  // namespace Tracks
