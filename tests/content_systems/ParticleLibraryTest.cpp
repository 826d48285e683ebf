/*
 * Checks how particle files become emitters and how a library of named templates hands out working
 * copies. Files or in-memory text go through the static loader, which yields an emitter even for
 * bad input and reports the failure as a debug line. Folder loading stores such emitters by name,
 * and CreateEffect builds a fresh emitter from one of them. The fixture's recording graphics
 * manager counts texture references, so the tests can also prove that each released emitter gives
 * its image back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/Emitter.h"
#include "content/ParticleLibrary.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScratchFolder.h"

namespace {

using TestSupport::RecordingGraphicsManager;

const std::string kFixtures = std::string(TARNHOLM_FIXTURE_DIR) + "/particles/";

class ParticleLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
    }
    void TearDown() override {
        // Templates hold texture references, and the library member outlives TearDown. Clearing it
        // first returns those references while the recording manager is still installed.
        library.Clear();
        KRN::Platform::SetDebugSink(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // Tests copy files in under relative names and pass the same names to the library, so relative
    // paths must resolve inside this folder during a test.
    TestSupport::ScratchFolder folder{true};
    RecordingGraphicsManager* graphics = nullptr;
    ParticleLibrary library;
    std::vector<std::string> debugLines;
};

TEST_F(ParticleLibraryTest, LoadEmitterReadsEveryValueByPosition) {
    Emitter* emitter = ParticleLibrary::LoadEmitter(kFixtures + "spark.xml");
    EXPECT_EQ(emitter->GetShape(), Emitter::kShapeBox);
    EXPECT_TRUE(emitter->IsRunning());
    EXPECT_EQ(emitter->GetMaxParticles(), 40);
    EXPECT_FLOAT_EQ(emitter->GetLife(), 0.75f);
    EXPECT_FLOAT_EQ(emitter->GetPosition().x, 12.5f);
    EXPECT_FLOAT_EQ(emitter->GetPosition().y, -4.0f);
    EXPECT_FLOAT_EQ(emitter->GetVelocity().y, 4.0f);
    EXPECT_FLOAT_EQ(emitter->GetRadius(), 16.0f);
    EXPECT_FLOAT_EQ(emitter->GetAngle(), 8.0f);
    EXPECT_FLOAT_EQ(emitter->GetRotation(), 0.5f);
    EXPECT_FLOAT_EQ(emitter->GetRotationVariation(), 0.25f);
    EXPECT_FLOAT_EQ(emitter->GetRate(), 0.1f);
    EXPECT_FLOAT_EQ(emitter->GetRateVariation(), 0.2f);
    EXPECT_EQ(emitter->GetTextureFile(), "resources/graphics/particles/dot.png");
    EXPECT_TRUE(emitter->GetTexture().IsValid());
    EXPECT_EQ(emitter->GetSize().width, 24.0f);
    EXPECT_EQ(emitter->GetSize().height, 20.0f);
    EXPECT_FLOAT_EQ(emitter->GetLifetime(), 1.5f);
    EXPECT_FLOAT_EQ(emitter->GetLifetimeVariation(), 0.1f);
    EXPECT_FLOAT_EQ(emitter->GetSpeedStart(), 60.0f);
    EXPECT_FLOAT_EQ(emitter->GetSpeedEndVariation(), 0.3f);
    EXPECT_FLOAT_EQ(emitter->GetScaleEnd(), 0.25f);
    EXPECT_FLOAT_EQ(emitter->GetScaleStartVariation(), 0.1f);
    // Alpha is a fraction of 255, truncated; channels keep their low 8 bits.
    EXPECT_EQ(emitter->GetColorStart(), KRN::Color(127, 255, 128, 44));
    // The file has a="0" r="10" g="20" b="30" here, which shows that Color takes alpha first.
    EXPECT_EQ(emitter->GetColorEnd(), KRN::Color(0, 10, 20, 30));
    EXPECT_FLOAT_EQ(emitter->GetColorStartVariation(), 0.05f);
    EXPECT_FLOAT_EQ(emitter->GetSpinStart(), 1.0f);
    EXPECT_FLOAT_EQ(emitter->GetSpinEnd(), -1.0f);
    EXPECT_FLOAT_EQ(emitter->GetSpinEndVariation(), 0.5f);
    // As the loader makes it: old enough that a finite life is already over.
    EXPECT_EQ(emitter->GetAge(), 100.0f);
    EXPECT_EQ(emitter->GetSpawnTimer(), 0.0f);
    EXPECT_TRUE(debugLines.empty());
    emitter->Release();
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
}

TEST_F(ParticleLibraryTest, AFileThatStopsEarlyKeepsWhatWasReadBeforeIt) {
    Emitter* emitter = ParticleLibrary::LoadEmitter(kFixtures + "cut.xml");
    EXPECT_EQ(emitter->GetShape(), Emitter::kShapeLine);
    // Running is the default, as the inputs below show, so false here must have been read from the
    // file before it stopped.
    EXPECT_FALSE(emitter->IsRunning());
    EXPECT_FLOAT_EQ(emitter->GetPosition().x, 5.0f);
    // The velocity lacks its y: it and everything after stay at their defaults.
    EXPECT_EQ(emitter->GetVelocity().x, 0.0f);
    EXPECT_EQ(emitter->GetRadius(), 0.0f);
    EXPECT_FALSE(emitter->GetTexture().IsValid());
    // Loading stops at the first failure, so one bad file gives one line, not a line for each
    // value left unread.
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("cut.xml: Drift (line 6): "), std::string::npos) << debugLines[0];
    emitter->Release();

    // From no text at all to an Emitter without attributes, each input still yields a usable
    // object with defaults. Callers get no null to test for, but they do have to release the
    // result.
    for (const char* text : {"", "<Effect><Emitter", "<Effect/>", "<Effect><Emitter/></Effect>"}) {
        Emitter* empty = ParticleLibrary::LoadEmitterText(text, std::string(text).size(), "inline");
        EXPECT_TRUE(empty->IsRunning()) << text;
        EXPECT_FALSE(empty->GetTexture().IsValid()) << text;
        empty->Release();
    }
    Emitter* missing = ParticleLibrary::LoadEmitter("resources/Particles/none.xml");
    EXPECT_FALSE(missing->GetTexture().IsValid());
    missing->Release();
}

TEST_F(ParticleLibraryTest, ABrokenFileIsReportedWithTheElementAndLineWhereItStops) {
    std::ifstream in(kFixtures + "spark.xml", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Returns a copy of the good text with the first match swapped. A missing match is recorded as
    // a failure and leaves the text unchanged, because replace would throw at npos. ASSERT cannot
    // be used here, since it needs a function returning void.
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
        {"not XML", good.substr(0, good.find("</Particle>")), "document (line 11)"},
        {"empty", "", "document (line 1)"},
        {"no Particle", good.substr(0, good.find("  <Particle>")) + "</Effect>\n", "Effect (line 2)"},
        {"no root", "<?xml version=\"1.0\"?>\n<!-- nothing -->", "document (line 1)"},
        {"emitter attribute", replaced("maxParticles=\"40\"", ""), "Emitter (line 3)"},
        {"not a number", replaced("radius=\"16\"", "radius=\"wide\""), "Shape (line 7)"},
        {"no image src", replaced("src=\"particles/dot.png\" ", ""), "Image (line 9)"},
        {"no image", replaced("<Image src=\"particles/dot.png\" width=\"24\" height=\"20\"/>", ""),
         "Timing (line 8)"},
        {"emitter ends early",
         replaced(
             "<Timing rate=\"0.1\" rateRand=\"0.2\"/>\n    <Image src=\"particles/dot.png\" width=\"24\" "
             "height=\"20\"/>",
             ""),
         "Shape (line 7)"},
        {"colour channel", replaced("<End a=\"0\" r=\"10\"", "<End a=\"0\" red=\"10\""), "End (line 17)"},
        {"no end colour", replaced("<End a=\"0\" r=\"10\" g=\"20\" b=\"30\"/>", ""), "Start (line 16)"},
        {"no spin", replaced("<Spin start=\"1\" end=\"-1\" startRand=\"0\" endRand=\"0.5\"/>", ""),
         "End (line 17)"},
    };
    for (const auto& c : cases) {
        debugLines.clear();
        Emitter* emitter = ParticleLibrary::LoadEmitterText(c.text.data(), c.text.size(), "spark.xml");
        // Released before the assertions, so a failing case does not leak its emitter.
        emitter->Release();
        ASSERT_EQ(debugLines.size(), 1u) << c.what;
        // Calling rfind with position 0 can match only at the start, which makes this a prefix
        // test. The wording after the place is left open.
        EXPECT_EQ(debugLines[0].rfind(
                      "!!! ParticleLibrary::LoadEmitter - spark.xml: " + std::string(c.place) + ": ", 0),
                  0u)
            << c.what << ": " << debugLines[0];
    }
}

TEST_F(ParticleLibraryTest, LoadsTheFolderInNameOrderAndKeepsTheFirstOfAName) {
    folder.Copy(kFixtures + "spark.xml", "resources/Particles/spark.xml");
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/spark.old.xml");
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/ring.xml");
    // This extension is loaded although it is not xml, while the .txt file and the name without an
    // extension are skipped.
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/other.xyz");
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/notes.txt");
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/noExtension");
    // A directory whose name looks like a particle file must not be counted or opened as one.
    std::filesystem::create_directories(folder.Path() / "resources/Particles/folder.xml");

    // The result counts files read, not templates kept. Four files load, but spark.xml and
    // spark.old.xml both shorten to "spark" at the first dot, so three names remain.
    EXPECT_EQ(library.LoadParticleEffects("resources/Particles/*"), 4);
    EXPECT_EQ(library.Count(), 3u);
    ASSERT_NE(library.Find("other"), nullptr);
    ASSERT_NE(library.Find("ring"), nullptr);
    ASSERT_NE(library.Find("spark"), nullptr);
    // "spark.old.xml" sorts before "spark.xml", so the ring file's settings win the name.
    EXPECT_EQ(library.Find("spark")->GetShape(), Emitter::kShapeCone);
    // The discarded duplicate handed its image back.
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/dot.png"), 0);

    // A second pass reads the same files and keeps every template of the first.
    const Emitter* first = library.Find("ring");
    EXPECT_EQ(library.LoadParticleEffects("resources/Particles/*"), 4);
    EXPECT_EQ(library.Find("ring"), first);
    // Three templates came from the ring file: other, ring and spark. A count above 3 would mean
    // the second pass kept references for the duplicates it discarded.
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/ring.png"), 3);
}

TEST_F(ParticleLibraryTest, TheNamePatternFiltersTheEntries) {
    folder.Copy(kFixtures + "ring.xml", "resources/Particles/ring.xml");
    folder.Copy(kFixtures + "spark.xml", "resources/Particles/spark.xml");
    EXPECT_EQ(library.LoadParticleEffects("resources/Particles/r*"), 1);
    EXPECT_NE(library.Find("ring"), nullptr);
    EXPECT_EQ(library.Find("spark"), nullptr);
    // A folder that does not exist gives zero effects rather than an error.
    EXPECT_EQ(library.LoadParticleEffects("resources/Missing/*"), 0);
}

TEST_F(ParticleLibraryTest, CreateEffectCopiesTheSettingsButNotThePlacement) {
    folder.Copy(kFixtures + "spark.xml", "resources/Particles/spark.xml");
    library.LoadParticleEffects("resources/Particles/*");
    Emitter* effect = library.CreateEffect("spark");
    const Emitter* model = library.Find("spark");
    // The caller holds the only reference to the new effect, while the model pointer is borrowed
    // from the library and is not released here.
    EXPECT_EQ(effect->GetRefCount(), 1u);
    EXPECT_EQ(effect->GetShape(), model->GetShape());
    EXPECT_EQ(effect->GetMaxParticles(), 40);
    EXPECT_EQ(effect->GetLife(), model->GetLife());
    EXPECT_EQ(effect->GetRate(), model->GetRate());
    EXPECT_EQ(effect->GetRateVariation(), model->GetRateVariation());
    EXPECT_EQ(effect->GetRadius(), model->GetRadius());
    EXPECT_EQ(effect->GetRotationVariation(), model->GetRotationVariation());
    EXPECT_EQ(effect->GetColorStart(), model->GetColorStart());
    EXPECT_EQ(effect->GetSpinEndVariation(), model->GetSpinEndVariation());
    EXPECT_EQ(effect->GetSize().width, 24.0f);
    EXPECT_EQ(effect->GetTextureFile(), model->GetTextureFile());
    // One reference belongs to the template and one to the effect, so releasing the effect at the
    // end brings the count back to 1.
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/dot.png"), 2);
    // The template was loaded with position (12.5, -4), a y velocity of 4 and a rotation of 0.5.
    // None of these carry over, although the rotation variation does.
    EXPECT_EQ(effect->GetPosition().x, 0.0f);
    EXPECT_EQ(effect->GetVelocity().y, 0.0f);
    EXPECT_EQ(effect->GetRotation(), 0.0f);
    // A loaded template has age 100 and spawn timer 0, and a created effect has the reverse. Its
    // life of 0.75 therefore starts from zero, while the timer is already far past the rate of
    // 0.1.
    EXPECT_EQ(effect->GetAge(), 0.0f);
    EXPECT_EQ(effect->GetSpawnTimer(), 100.0f);
    EXPECT_TRUE(effect->GetParticles().empty());
    EXPECT_EQ(effect->GetFollowed(), nullptr);
    // It spawns on its first update.
    effect->Update(0.016f);
    // Exactly one particle appears, even though a timer of 100 covers many intervals of 0.1: the
    // surplus is not turned into a burst.
    EXPECT_EQ(effect->GetParticles().size(), 1u);
    effect->Release();
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/particles/dot.png"), 1);
}

TEST_F(ParticleLibraryTest, AnUnknownEffectIsInertAndDrawsNothing) {
    // Nothing was loaded, so any name is unknown. The caller still gets an emitter it can update,
    // render and release without a null check.
    Emitter* effect = library.CreateEffect("noSuchEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_FALSE(effect->GetTexture().IsValid());
    // Ten steps of 0.1 add up to a full second, so a spawn that was merely delayed would have time
    // to show.
    for (int i = 0; i < 10; ++i) {
        effect->Update(0.1f);
    }
    effect->Render();
    EXPECT_TRUE(effect->GetParticles().empty());
    EXPECT_TRUE(graphics->calls.empty());
    effect->Release();
}

}  // namespace
