#pragma once

#include <string_view>

// The player's settings while the program runs: music and sound-effect volumes (0 … 100)
// and the full-screen choice. The setters store what they are given, without clamping.
class OptionsState {
public:
    static OptionsState* GetInstance();

    int GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(int volume) { musicVolume = volume; }
    int GetSfxVolume() const { return sfxVolume; }
    void SetSfxVolume(int volume) { sfxVolume = volume; }
    bool GetFullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }

private:
    OptionsState() = default;

    int musicVolume = 50;
    int sfxVolume = 50;
    bool fullscreen = false;
};

// The three settings as stored in "resources/Options.txt": "music,sfx,fullscreen", for
// example "50,50,0".
struct OptionsValues {
    int musicVolume = 50;
    int sfxVolume = 50;
    bool fullscreen = false;
};

// Reads the options file's text the way the main menu does: an integer, then past the next
// ",", an integer, then past the next ",", 0 or 1. A value that cannot be read keeps its
// current value in `current`.
OptionsValues ParseOptionsText(std::string_view text, OptionsValues current);
