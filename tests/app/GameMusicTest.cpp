/*
 * Follows the game's music from loading, through changing tracks and fading in, to unloading. The
 * fixture puts in its own audio manager before the game starts, so the tracks are loaded, played
 * and released through it. Volume is a matter of frames: the tests run Frame before they read the
 * music group's master volume, which combines the player's setting with the fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/OptionsState.h"
#include "support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::RecordingState;

// Ends in a slash because the track names are appended to it as they are.
const std::string kMusicFolder = "resources/audio/Background Music/";
const char* const kTracks[] = {
    "Credits Music.xwm",
    "In-the-Vortex (fight music).xwm",
    "Main Menu Music.xwm",
    "Petticoat-Waltz (town music).xwm",
    "Town Music 1.xwm",
    "Six-Shooter.xwm",
    "Vacquero (Walking Music).xwm",
};

// Remembers which sounds were unloaded, past the manager's own deletion at Terminate.
class UnloadRecordingAudio : public TestSupport::SilentAudioManager {
public:
    // Keeps a reference to the fixture's list, so the record can still be read after the manager
    // is gone.
    explicit UnloadRecordingAudio(std::vector<uint32_t>& unloaded) : unloaded(unloaded) {}
    bool UnloadAudio(KRN::AudioHandle& sound) override {
        // Noted before the base class gets the handle, which is passed by reference and can be
        // changed by the call.
        unloaded.push_back(sound.value);
        return SilentAudioManager::UnloadAudio(sound);
    }

private:
    std::vector<uint32_t>& unloaded;
};

class GameMusicTest : public GameHarness {
protected:
    // The order matters: the harness first, then the new audio manager and the volume, and
    // StartGame last, because that is when the tracks load and the menu music begins.
    void SetUp() override {
        GameHarness::SetUp();
        audio = new UnloadRecordingAudio(unloaded);
        KRN::AudioManager::SetInstance(audio);
        OptionsState::GetInstance()->SetMusicVolume(80);
        StartGame();
    }
    void TearDown() override {
        // The options are one object shared by the tests of this program, so the volume of 80 must
        // not be left behind for others.
        OptionsState::GetInstance()->SetMusicVolume(50);
        GameHarness::TearDown();
    }
    int MusicVolume() { return audio->GetMasterVolume(KRN::AudioGroup::Music); }

    std::vector<uint32_t> unloaded;
};

TEST_F(GameMusicTest, LoadsTheSevenTracksAndStartsWithTheMainMenuMusicLooping) {
    for (const char* track : kTracks) {
        // A count of 1 means that the track is loaded and held once.
        EXPECT_EQ(audio->ReferenceCount(kMusicFolder + track), 1) << track;
    }
    EXPECT_TRUE(game->GetMainMenuMusic().IsValid());
    EXPECT_EQ(game->GetCurrentMusic(), game->GetMainMenuMusic());
    EXPECT_TRUE(audio->IsAudioPlaying(game->GetMainMenuMusic()));
    ASSERT_FALSE(audio->played.empty());
    EXPECT_EQ(audio->played.front(), kMusicFolder + "Main Menu Music.xwm");
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(MusicVolume(), 80) << "the music plays at the options' volume";
}

TEST_F(GameMusicTest, PlayMusicReplacesTheCurrentTrack) {
    game->PlayMusic(game->GetTownMusic(), false);
    EXPECT_EQ(game->GetCurrentMusic(), game->GetTownMusic());
    EXPECT_TRUE(audio->IsAudioPlaying(game->GetTownMusic()));
    EXPECT_FALSE(audio->IsAudioPlaying(game->GetMainMenuMusic()));
    EXPECT_EQ(audio->played.back(), kMusicFolder + "Town Music 1.xwm");
}

// Counts frames from PlayMusic: the first is still silent, the 99th is below the set volume of 80
// and the 100th reaches it.
TEST_F(GameMusicTest, AFadeInStartsSilentAndReachesFullVolumeAfterAHundredFrames) {
    ASSERT_EQ(Frame(), 0);
    game->PlayMusic(game->GetFightMusic(), true);
    EXPECT_FLOAT_EQ(game->GetMusicFade(), 0.0f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(MusicVolume(), 0);
    // Frame 1 has been run above, so this loop ends with frame 99 and the next call is frame 100.
    for (int frame = 2; frame <= 99; ++frame) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_LT(MusicVolume(), 80);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(MusicVolume(), 80) << "frame 100";
    EXPECT_EQ(game->GetMusicFade(), 1.0f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(game->GetMusicFade(), 1.0f) << "the fade stays at full";

    // The fade is at 1.0 by now, so the volume heard is the setting itself.
    OptionsState::GetInstance()->SetMusicVolume(35);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(MusicVolume(), 35) << "a new music volume takes effect on the next frame";
}

TEST_F(GameMusicTest, TerminateUnloadsEveryTrack) {
    // The numbers are copied before Terminate, which leaves the game's own handles invalid and
    // nothing to compare with.
    const std::vector<uint32_t> tracks = {
        game->GetCreditsMusic().value,   game->GetFightMusic().value, game->GetMainMenuMusic().value,
        game->GetTownWaltzMusic().value, game->GetTownMusic().value,  game->GetSixShooterMusic().value,
        game->GetWalkingMusic().value,
    };
    game->Terminate();
    for (uint32_t track : tracks) {
        EXPECT_NE(std::find(unloaded.begin(), unloaded.end(), track), unloaded.end()) << track;
    }
    EXPECT_FALSE(game->GetMainMenuMusic().IsValid());
    EXPECT_FALSE(game->GetWalkingMusic().IsValid());
}

}  // namespace
