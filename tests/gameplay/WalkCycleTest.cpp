// The walk shows in play: with the shipped animations, a character walked with the keys is
// drawn in its class's walk, whose poses advance with the frames, and eight captures a tenth
// of a second apart (what a screen capture of a walk shows) hold at least four poses that
// differ visibly; the moment the keys are let go it stands in its idle pose. It keeps walking
// on the spot against a wall, as long as the keys ask it to move.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "entities/Character.h"
#include "framework/KeyCodes.h"
#include "support/PictureFile.h"

namespace {

using GameplayTest::GameplayFixture;
using TestSupport::RecordingGraphicsManager;

const std::filesystem::path kSource = TARNHOLM_SOURCE_DIR;
// Two poses differ visibly when this many of their pixels differ.
constexpr int kVisiblyDifferent = 24;
constexpr int kCaptures = 8;
constexpr uint64_t kFrameMilliseconds = 16;
constexpr int kFramesBetweenCaptures = 6;

struct Class {
    const char* name;
    const char* sheet;
    const char* walk;
    const char* idle;
};

const Class kClasses[] = {
    {"Gunslinger", "Gunslinger.png", "GunWalk", "GunIdle"},
    {"Sniper", "Sniper.png", "SniperWalk", "SniperIdle"},
    {"Brawler", "Brawler.png", "BrawlerWalk", "BrawlerIdle"},
    {"Medic", "Medic.png", "MedicWalk", "MedicIdle"},
    {"Cyborg", "Cyborg.png", "CyborgWalk", "CyborgIdle"},
};

class WalkCycleTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The game reads the animation files from its working folder; the sheets are only
        // named to the recording graphics manager, and read here from the source tree.
        for (const auto& entry : std::filesystem::directory_iterator(kSource / "resources/xml")) {
            std::filesystem::copy_file(entry.path(), folder / "resources/xml" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The part of the class's sheet the last frame drew (the HUD's portrait of the same name
    // lies outside the animation folder).
    KRN::Rectangle DrawnSection(const Class& c) const {
        KRN::Rectangle section;
        const std::string sheetFile = std::string("anim/") + c.sheet;
        for (const auto& call : graphics->calls) {
            if (call.fileName.find(sheetFile) != std::string::npos) {
                section = call.section;
            }
        }
        return section;
    }

    static int Difference(const TestSupport::PictureFile& sheet, const KRN::Rectangle& a,
                          const KRN::Rectangle& b) {
        int different = 0;
        for (int y = 0; y < int(a.Height()); ++y) {
            for (int x = 0; x < int(a.Width()); ++x) {
                different +=
                    sheet.At(int(a.left) + x, int(a.top) + y) != sheet.At(int(b.left) + x, int(b.top) + y);
            }
        }
        return different;
    }
};

TEST_F(WalkCycleTest, EightCapturesOfAWalkShowFourPosesAndStandingShowsTheIdlePose) {
    for (const Class& c : kClasses) {
        SCOPED_TRACE(c.name);
        TestSupport::PictureFile sheet;
        ASSERT_TRUE(
            TestSupport::LoadPictureFile((kSource / "resources/graphics/anim" / c.sheet).string(), sheet));
        EnterGame(c.name);
        Character* character = State()->GetPlayerCharacter();
        ASSERT_NE(character, nullptr);
        input->Press('D');
        std::vector<KRN::Rectangle> captured;
        for (int capture = 0; capture < kCaptures; ++capture) {
            for (int frame = 0; frame < kFramesBetweenCaptures; ++frame) {
                graphics->ClearCalls();
                ASSERT_EQ(Frame(kFrameMilliseconds), 0);
            }
            EXPECT_TRUE(character->IsMoving());
            EXPECT_EQ(character->GetAnimation().GetAnimationName(), c.walk);
            captured.push_back(DrawnSection(c));
            ASSERT_GT(captured.back().Width(), 0) << "the character was not drawn";
        }
        std::vector<KRN::Rectangle> poses;
        for (const KRN::Rectangle& section : captured) {
            bool seen = false;
            for (const KRN::Rectangle& pose : poses) {
                seen = seen || Difference(sheet, section, pose) < kVisiblyDifferent;
            }
            if (!seen) {
                poses.push_back(section);
            }
        }
        EXPECT_GE(poses.size(), 4u);

        input->Lift('D');
        graphics->ClearCalls();
        ASSERT_EQ(Frame(kFrameMilliseconds), 0);
        graphics->ClearCalls();
        ASSERT_EQ(Frame(kFrameMilliseconds), 0);
        EXPECT_FALSE(character->IsMoving());
        EXPECT_EQ(character->GetAnimation().GetAnimationName(), c.idle);
        EXPECT_EQ(character->GetAnimation().GetCurrentFrame(), 0);
    }
}

}  // namespace
