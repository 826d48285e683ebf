/*
 * Loads XML animation definitions through the shared AnimationSystem, steps playbacks through them
 * and checks timing, drawing, geometry and error reports. Each test loads a fixture or an inline
 * text, points an AnimationPlayback at an animation by name and passes it to the system, which
 * looks up the frames. Results are read from the playback, from the draw calls and sheet counts
 * the graphics manager recorded, or from captured debug lines. The system is one instance shared
 * by the tests, so whatever a test loads must be unloaded before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/AnimationSystem.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScratchFolder.h"

namespace {

using TestSupport::RecordingGraphicsManager;

const std::string kFixtures = std::string(TARNHOLM_FIXTURE_DIR) + "/animations/";

// Each test runs in a scratch folder holding resources/xml/ with the fixture files, with a
// recording graphics manager and an empty library.
class AnimationSystemTest : public ::testing::Test {
protected:
    // The recording manager goes in before a test can load anything, because loading an animation
    // takes its sheet from the current graphics manager.
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        for (const char* name : {"Walker.xml", "Rival.xml", "Broken.xml"}) {
            folder.Copy(kFixtures + name, std::string("resources/xml/") + name);
        }
        // The sink keeps a pointer to this fixture, so it must not outlive the test; TearDown
        // clears it.
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        system = AnimationSystem::GetInstance();
    }
    // Unloading comes first, while the recording manager that counted the sheets is still
    // installed to take them back. Clearing the sink then drops the lambda before the fixture it
    // points to is destroyed.
    void TearDown() override {
        system->UnloadAll();
        KRN::Platform::SetDebugSink(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // Only the name is stored here. Whether it stands for a loaded animation is settled when the
    // system is called, so a playback can also be made for a name that does not exist.
    AnimationPlayback Playing(const std::string& name) {
        AnimationPlayback playback;
        playback.SetAnimation(name);
        return playback;
    }

    TestSupport::ScratchFolder folder{true};
    RecordingGraphicsManager* graphics = nullptr;
    AnimationSystem* system = nullptr;
    std::vector<std::string> debugLines;
};

TEST_F(AnimationSystemTest, LoadsEveryAnimationWithItsFramesInFileOrder) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    ASSERT_EQ(system->Count(), 2u);
    const Animation* walk = system->Find("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->looping);
    ASSERT_EQ(walk->frames.size(), 2u);
    const AnimationFrame& first = walk->frames[0];
    EXPECT_FLOAT_EQ(first.duration, 0.1f);
    EXPECT_EQ(first.renderRect, KRN::Rectangle(0, 0, 64, 48));
    // Rectangles are given by their edges, not by a size: 48, 8, 80, 40 is a box of 32 × 32 with
    // its corner at (48, 8).
    EXPECT_EQ(first.collisionRect, KRN::Rectangle(48, 8, 80, 40));
    EXPECT_EQ(first.activeRect, KRN::Rectangle(-10, 4, 10, 34));
    EXPECT_EQ(first.anchor.x, 32);
    EXPECT_EQ(first.weaponPoint.y, 10);
    EXPECT_EQ(first.event, "step");
    EXPECT_EQ(walk->frames[1].renderRect, KRN::Rectangle(64, 0, 128, 48));
    EXPECT_FALSE(system->Find("Swing")->looping);
    // Both animations share one sheet through the graphics manager's counting.
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\anim\\walker.png"), 2);
}

// A repeated name is not a failure: the second load still returns true, and the count goes from 2
// to 3 because only RivalIdle is new.
TEST_F(AnimationSystemTest, TheFirstDefinitionOfANameIsKeptAndTheDuplicatesSheetReturned) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    ASSERT_TRUE(system->LoadAnimation("Rival.xml"));
    EXPECT_EQ(system->Count(), 3u);
    EXPECT_EQ(system->Find("Walk")->frames.size(), 2u);
    EXPECT_TRUE(system->Find("Walk")->looping);
    // Only RivalIdle still holds the rival sheet.
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\anim\\rival.png"), 1);
}

// A failed load is not rolled back. The call returns false, yet the animations completed before
// the fault stay in the library, so a false result does not mean that nothing was added.
TEST_F(AnimationSystemTest, AMalformedAnimationStopsTheFileAndKeepsTheOnesBeforeIt) {
    EXPECT_FALSE(system->LoadAnimation("Broken.xml"));
    EXPECT_NE(system->Find("BeforeTheFault"), nullptr);
    EXPECT_EQ(system->Find("MissingHeight"), nullptr);
    EXPECT_EQ(system->Find("AfterTheFault"), nullptr);
    ASSERT_EQ(debugLines.size(), 1u);
    // Frames and animations are counted from 0 in the message, so Animation 1 is the second in the
    // file. The faulty element comes first, followed by what encloses it.
    EXPECT_NE(debugLines[0].find("Broken.xml: rendRect of Frame 0 of Animation 1 (line 20): "),
              std::string::npos)
        << debugLines[0];
    // The one reference belongs to BeforeTheFault; the animation that failed must not leave one
    // behind.
    EXPECT_EQ(graphics->ReferenceCount("resources\\graphics\\anim\\broken.png"), 1);
}

TEST_F(AnimationSystemTest, AMissingFileOrAnOverLongPathLoadsNothing) {
    EXPECT_FALSE(system->LoadAnimation("NoSuchFile.xml"));
    // The name alone has 264 characters, before any folder is put in front of it.
    EXPECT_FALSE(system->LoadAnimation(std::string(260, 'a') + ".xml"));
    EXPECT_EQ(system->Count(), 0u);
}

// A missing image does not fail the load. Find returns the animation all the same, so only the
// texture's validity tells whether there is a sheet to draw.
TEST_F(AnimationSystemTest, AnAnimationWhoseSheetIsMissingIsStillAdded) {
    graphics->MarkMissing("resources\\graphics\\anim\\walker.png");
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    EXPECT_FALSE(system->Find("Walk")->texture.IsValid());
}

TEST_F(AnimationSystemTest, MalformedTextsAreRejectedWithALineNamingTheElement) {
    const std::string rects =
        "<rendRect x=\"0\" y=\"0\" width=\"1\" heigth=\"1\"/>\n"
        "<collRect x=\"0\" y=\"0\" width=\"1\" heigth=\"1\"/>\n"
        "<actRect x=\"0\" y=\"0\" width=\"1\" heigth=\"1\"/>\n";
    const std::string points = "<anchor x=\"0\" y=\"0\"/>\n<weaponPoint x=\"0\" y=\"0\"/>\n";
    const std::string frame = "<Frame duration=\"1\"><Event>e</Event>\n" + rects + points + "</Frame>\n";
    const std::string head = "<A>\n<Animation loop=\"1\"><ImgPath>s</ImgPath><AniName>n</AniName>\n";
    // The valid text has fixed lines that the expected places rely on: 1 the root, 2 the animation
    // with path and name, 3 the frame with its event, 4 to 6 the rectangles, 7 the anchor, 8 the
    // weapon point, 9 and 10 the closing tags. Moving a line break means changing the numbers
    // below.
    const std::string good = head + frame + "</Animation>\n</A>";
    // Swaps the first match of a fragment in a copy of the valid text. A fragment that is not
    // found fails the test, since the case would otherwise run on an unbroken text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
        const char* place;
    } cases[] = {
        {"not XML", "<Animations>\n<Animation", "document (line 2)"},
        {"empty", "", "document (line 1)"},
        {"no Animation", "<Animations>\n<Other/></Animations>", "Animations (line 1)"},
        {"no frames", "<A>\n\n<Animation loop=\"1\"><ImgPath>s</ImgPath><AniName>n</AniName></Animation></A>",
         "Animation 0 (line 3)"},
        {"no loop", replaced("loop=\"1\"", ""), "Animation 0 (line 2)"},
        {"name before path",
         replaced("<ImgPath>s</ImgPath><AniName>n</AniName>", "<AniName>n</AniName><ImgPath>s</ImgPath>"),
         "ImgPath of Animation 0 (line 2)"},
        {"empty name", replaced("<AniName>n</AniName>", "<AniName></AniName>"),
         "ImgPath of Animation 0 (line 2)"},
        {"empty event", replaced("<Event>e</Event>", "<Event></Event>"), "Frame 0 of Animation 0 (line 3)"},
        {"no duration", replaced("duration=\"1\"", ""), "Frame 0 of Animation 0 (line 3)"},
        {"rectangle without heigth",
         replaced("<collRect x=\"0\" y=\"0\" width=\"1\" heigth=\"1\"/>",
                  "<collRect x=\"0\" y=\"0\" width=\"1\"/>"),
         "collRect of Frame 0 of Animation 0 (line 5)"},
        {"no actRect", replaced("<actRect x=\"0\" y=\"0\" width=\"1\" heigth=\"1\"/>", ""),
         "collRect of Frame 0 of Animation 0 (line 5)"},
        {"anchor without y", replaced("<anchor x=\"0\" y=\"0\"/>", "<anchor x=\"0\"/>"),
         "anchor of Frame 0 of Animation 0 (line 7)"},
        {"second frame broken", replaced("</Frame>\n", "</Frame>\n<Frame duration=\"x\"/>\n"),
         "Frame 1 of Animation 0 (line 10)"},
        {"second animation broken", replaced("</Animation>\n", "</Animation>\n<Animation/>\n"),
         "Animation 1 (line 11)"},
    };
    for (const auto& c : cases) {
        debugLines.clear();
        EXPECT_FALSE(system->LoadAnimationText(c.text.data(), c.text.size(), "inline")) << c.what;
        ASSERT_EQ(debugLines.size(), 1u) << c.what;
        // Searching backwards from position 0 can only match at the start, so this compares the
        // prefix and leaves the wording of the reason open.
        EXPECT_EQ(debugLines[0].rfind(
                      "!!! AnimationSystem::LoadAnimation - inline: " + std::string(c.place) + ": ", 0),
                  0u)
            << c.what << ": " << debugLines[0];
        // The last case adds a good animation before it fails, so the library is emptied after
        // each round.
        system->UnloadAll();
    }
    // The unchanged text must load; otherwise the cases above could be failing for some reason
    // other than their one change.
    EXPECT_TRUE(system->LoadAnimationText(good.data(), good.size(), "inline"));
}

TEST_F(AnimationSystemTest, OneCallAdvancesAtMostOneFrameAndKeepsTheRest) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Walk");
    system->Update(playback, 0.25f);
    EXPECT_EQ(playback.GetCurrentFrame(), 1);
    // The first frame lasts 0.1 s, so 0.25 − 0.1 = 0.15 s is carried over.
    EXPECT_NEAR(playback.GetElapsed(), 0.15f, 1e-6);
    // The remainder still exceeds the next frame's 0.1 s, so a call of 0 advances again.
    system->Update(playback, 0.0f);
    EXPECT_EQ(playback.GetCurrentFrame(), 0);
    EXPECT_NEAR(playback.GetElapsed(), 0.05f, 1e-6);
    EXPECT_FALSE(playback.IsFinished());
}

// The elapsed time must exceed the duration, not just reach it. 0.25 has an exact float value, so
// the comparison really is one of equals.
TEST_F(AnimationSystemTest, ElapsedEqualToTheDurationDoesNotAdvance) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Swing");
    system->Update(playback, 0.25f);
    EXPECT_EQ(playback.GetCurrentFrame(), 0);
    EXPECT_EQ(playback.GetElapsed(), 0.25f);
}

TEST_F(AnimationSystemTest, ALoopingAnimationWrapsAndAOneShotHoldsItsLastFrame) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    const struct {
        const char* name;
        float step;
        int frameAfterEnd;
        // Each step is just longer than the first frame, 0.11 against 0.1 and 0.26 against 0.25,
        // so one update reaches frame 1 and the next runs past the end. The third update checks
        // that the finished flag does not change afterwards.
        bool finished;
    } cases[] = {{"Walk", 0.11f, 0, false}, {"Swing", 0.26f, 1, true}};
    for (const auto& c : cases) {
        AnimationPlayback playback = Playing(c.name);
        system->Update(playback, c.step);
        ASSERT_EQ(playback.GetCurrentFrame(), 1) << c.name;
        system->Update(playback, c.step);
        EXPECT_EQ(playback.GetCurrentFrame(), c.frameAfterEnd) << c.name;
        EXPECT_EQ(playback.IsFinished(), c.finished) << c.name;
        system->Update(playback, c.step);
        EXPECT_EQ(playback.IsFinished(), c.finished) << c.name;
    }
}

TEST_F(AnimationSystemTest, RestartAndSetAnimationClearProgress) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Swing");
    for (int i = 0; i < 3; ++i) {
        system->Update(playback, 0.3f);
    }
    ASSERT_TRUE(playback.IsFinished());
    system->Restart(playback);
    EXPECT_EQ(playback.GetAnimationName(), "Swing");
    EXPECT_EQ(playback.GetCurrentFrame(), 0);
    EXPECT_EQ(playback.GetElapsed(), 0.0f);
    EXPECT_FALSE(playback.IsFinished());
    // Moves the restarted playback on again, to frame 1 with about 0.05 s elapsed, so that
    // SetAnimation has progress to clear.
    system->Update(playback, 0.3f);
    playback.SetAnimation("Walk");
    EXPECT_EQ(playback.GetCurrentFrame(), 0);
    EXPECT_EQ(playback.GetElapsed(), 0.0f);
}

TEST_F(AnimationSystemTest, RenderPutsTheAnchorOnThePositionAndTurnsAboutIt) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Walk");
    // Frame 1 is used because its section starts at x = 64 and its anchor is not that of frame 0;
    // drawing the wrong frame would show.
    system->Update(playback, 0.11f);
    system->Render(playback, KRN::Point(100, 200), 0.5f, KRN::Colors::Red, KRN::Size(-1, 2));
    const auto calls = graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileName, "resources\\graphics\\anim\\walker.png");
    // The frame's anchor (30, 20) is subtracted from the position: 100 − 30 = 70 and 200 − 20 =
    // 180. The same anchor is passed as the rotation offset, and the negative width scale neither
    // shifts the position nor is altered.
    EXPECT_EQ(calls[0].position.x, 70);
    EXPECT_EQ(calls[0].position.y, 180);
    EXPECT_EQ(calls[0].section, KRN::Rectangle(64, 0, 128, 48));
    EXPECT_EQ(calls[0].rotation, 0.5f);
    EXPECT_EQ(calls[0].rotationOffset.x, 30);
    EXPECT_EQ(calls[0].rotationOffset.y, 20);
    EXPECT_EQ(calls[0].color, KRN::Colors::Red);
    EXPECT_EQ(calls[0].scale.width, -1);
    EXPECT_EQ(calls[0].scale.height, 2);
}

TEST_F(AnimationSystemTest, CollisionRectMirrorsTheHorizontalOffsetAndTurnsTheCorner) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Walk");
    // Anchor (32, 24), collision (48, 8) size 32 × 32.
    const KRN::Rectangle still = system->CollisionRect(playback, KRN::Point(100, 200), 0.0f);
    EXPECT_EQ(still, KRN::Rectangle(100 + 32 - 48, 200 - 24 + 8, 116, 216));
    // A quarter turn: x' = p.x − (corner.y − p.y), y' = p.y + (x' − p.x).
    const KRN::Rectangle turned = system->CollisionRect(playback, KRN::Point(100, 200), 1.5707963f);
    // The unturned corner is (84, 184), so x' = 100 − (184 − 200) = 116. Only the corner turns:
    // the box keeps its size of 32 × 32 and stays parallel to the axes.
    EXPECT_NEAR(turned.left, 116, 1e-3);
    EXPECT_NEAR(turned.top, 216, 1e-3);
    EXPECT_NEAR(turned.Width(), 32, 1e-3);
    EXPECT_NEAR(turned.Height(), 32, 1e-3);
}

TEST_F(AnimationSystemTest, PointQueriesAddTheFramePointToTheGivenOne) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback playback = Playing("Walk");
    // The frame's own values are added as they are, with no mirroring and no anchor taken off:
    // left is −10 + 10 = 0 and right is 10 + 10 = 20.
    EXPECT_EQ(system->ActiveRect(playback, 10, 20), KRN::Rectangle(0, 24, 20, 54));
    const KRN::Point weapon = system->WeaponPoint(playback, 10, 20);
    EXPECT_EQ(weapon.x, 54);
    EXPECT_EQ(weapon.y, 30);
    const KRN::Point anchor = system->AnchorPoint(playback, 10, 20);
    EXPECT_EQ(anchor.x, 42);
    EXPECT_EQ(anchor.y, 44);
}

TEST_F(AnimationSystemTest, AMissingAnimationDrawsNothingAndAnswersThePosition) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    AnimationPlayback missing = Playing("NotLoaded");
    AnimationPlayback outOfRange = Playing("Walk");
    // Walk has two frames, so index 7 finds the animation but no frame. Both kinds of miss must
    // give the same answers.
    outOfRange.SetCurrentFrame(7);
    for (AnimationPlayback* playback : {&missing, &outOfRange}) {
        system->Update(*playback, 0.5f);
        // A playback with nothing to play counts as finished after an update, even though no frame
        // was ever shown.
        EXPECT_TRUE(playback->IsFinished());
        system->Render(*playback, KRN::Point(5, 6), 0, KRN::Colors::White, KRN::Size(1, 1));
        // The answer is a rectangle without area at the given position.
        EXPECT_EQ(system->CollisionRect(*playback, KRN::Point(5, 6), 1.0f), KRN::Rectangle(5, 6, 5, 6));
        EXPECT_EQ(system->ActiveRect(*playback, 5, 6), KRN::Rectangle(5, 6, 5, 6));
        EXPECT_EQ(system->WeaponPoint(*playback, 5, 6).x, 5);
        EXPECT_EQ(system->AnchorPoint(*playback, 5, 6).y, 6);
    }
    EXPECT_TRUE(graphics->calls.empty());
}

TEST_F(AnimationSystemTest, UnloadAllHandsEverySheetBack) {
    ASSERT_TRUE(system->LoadAnimation("Walker.xml"));
    ASSERT_TRUE(system->LoadAnimation("Rival.xml"));
    system->UnloadAll();
    EXPECT_EQ(system->Count(), 0u);
    // Walk and Swing each hold the walker sheet, so both references have to be returned before the
    // count can reach zero.
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
}

}  // namespace
