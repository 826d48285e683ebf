// The fifteen animation files the gameplay state loads, read by the game's own animation
// loader: each loads; every name the classes, mutants, bosses and skills ask for is defined
// exactly once; every frame's picture lies inside its sprite sheet; the animations the code
// waits on finish and the ones it plays for seconds loop; the frame points the code measures
// from are where it expects them. Also the single pictures of the characters and skills.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/AnimationSystem.h"
#include "framework/platform/DebugOutput.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using TestSupport::RecordingGraphicsManager;

const std::string kSource = TARNHOLM_SOURCE_DIR;

// In the order the gameplay state loads them.
const char* const kFiles[] = {"BrawlerAnim.xml",   "MedicAnim.xml",     "GunAnim.xml",    "SniperAnim.xml",
                              "CyborgAnim.xml",    "Jane.xml",          "MUTts_Anim.xml", "RADiant_Anim.xml",
                              "Radzard_Anim.xml",  "Radzilla_Anim.xml", "RADicorn.xml",   "Medic_Active.xml",
                              "Sniper_Active.xml", "Cyborg_Active.xml", "Jane_Active.xml"};

enum class Playing {
    Once,   // the code waits for `finished`: must not loop
    Loops,  // shown for as long as a skill or a walk lasts
    Any,    // only its first frame is ever seen, or the code ends it itself
};

struct Required {
    const char* name;
    Playing playing;
    int minimumFrames;
};

// Every animation name the code asks for.
const Required kNames[] = {
    {"BrawlerWalk", Playing::Loops, 4},   {"BrawlerIdle", Playing::Any, 1},
    {"BrawlerAttack", Playing::Once, 3},  {"BrawlerActive", Playing::Any, 1},
    {"CyborgWalk", Playing::Loops, 4},    {"CyborgIdle", Playing::Any, 1},
    {"CyborgAttack", Playing::Once, 3},   {"GunWalk", Playing::Loops, 4},
    {"GunIdle", Playing::Any, 1},         {"GunAttack", Playing::Once, 3},
    {"MedicWalk", Playing::Loops, 4},     {"MedicIdle", Playing::Any, 1},
    {"MedicAttack", Playing::Once, 3},    {"SniperWalk", Playing::Loops, 4},
    {"SniperIdle", Playing::Any, 1},      {"SniperAttack", Playing::Once, 3},
    {"Jane_Walk", Playing::Loops, 4},     {"Jane_Idle", Playing::Any, 1},
    {"Mutt_Walk", Playing::Loops, 4},     {"Mutt_Idle", Playing::Any, 1},
    {"Rad_Walk", Playing::Loops, 4},      {"Rad_Idle", Playing::Any, 1},
    {"Radzard_Walk", Playing::Loops, 4},  {"Radzard_Idle", Playing::Any, 1},
    {"Radzilla_Walk", Playing::Loops, 4}, {"Radzilla_Idle", Playing::Any, 1},
    {"Radicorn", Playing::Loops, 1},      {"Hit_Run", Playing::Loops, 1},
    {"Driveby", Playing::Loops, 1},       {"PhoenixDown", Playing::Loops, 1},
    {"Laser", Playing::Loops, 1},         {"BigBlast", Playing::Loops, 1},
    {"MiniNuke", Playing::Once, 2},       {"Boom", Playing::Once, 2},
    {"MortarShot", Playing::Once, 2},     {"Radiation", Playing::Once, 2},
};

float TotalSeconds(const Animation& animation) {
    float total = 0;
    for (const AnimationFrame& frame : animation.frames) {
        total += frame.duration;
    }
    return total;
}

float Length(KRN::Point p) {
    return std::hypot(p.x, p.y);
}

struct SheetSize {
    int width = 0, height = 0;
    bool hasAlpha = false;
    bool inPalette = true;
};

// The 32 colours every shipped image is drawn from.
const std::set<uint32_t> kPalette = {0x1a1214, 0x2b1f24, 0x4a3328, 0x6b4a32, 0x8c6239, 0xa87b4f, 0xc99a62,
                                     0xe0bf84, 0xf2dfb0, 0x6e2e1f, 0x9c4a2a, 0xc46e3c, 0xe89a4a, 0x3b4a2f,
                                     0x5e7040, 0x8a9a5b, 0x33404f, 0x52657a, 0x7fa3b8, 0xbcd3d9, 0x2f6b1f,
                                     0x5fbf2a, 0xb8f25a, 0x5a1016, 0xa3222b, 0x8a5a3c, 0xc88f64, 0xe8bd94,
                                     0x5c5c5c, 0x9a9a9a, 0xcfcfcf, 0xffffff};

// Size of a PNG, whether it has its own alpha, and whether every pixel is fully transparent,
// an opaque palette colour, or the palette's ink at part opacity (the soft shadows on the
// ground under the characters). False when it cannot be read.
bool ReadImage(const std::string& path, SheetSize& size) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return false;
    }
    size.hasAlpha = loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    size.width = argb->w;
    size.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t alpha = row[x] >> 24;
            const bool shadow = (row[x] & 0xFFFFFF) == 0x1a1214;
            if (alpha != 0 && ((alpha != 0xFF && !shadow) || kPalette.count(row[x] & 0xFFFFFF) == 0)) {
                size.inPalette = false;
            }
        }
    }
    SDL_FreeSurface(argb);
    return true;
}

std::string OnDisk(std::string gamePath) {
    for (char& c : gamePath) {
        if (c == '\\') {
            c = '/';
        }
    }
    return kSource + "/" + gamePath;
}

// Runs from the repository root with a recording graphics manager, so the loader reads the
// shipped files and its sheets are named, not decoded.
class AnimationFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }

    void SetUp() override {
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(kSource);
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        library = AnimationSystem::GetInstance();
        library->UnloadAll();
    }
    void TearDown() override {
        library->UnloadAll();
        KRN::Platform::SetDebugSink(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
        std::filesystem::current_path(previousDirectory);
    }

    void LoadAll() {
        for (const char* file : kFiles) {
            ASSERT_TRUE(library->LoadAnimation(file)) << file;
        }
    }

    // The sheet file and section the game draws for one frame.
    RecordingGraphicsManager::DrawCall DrawnFrame(const std::string& name, int frame) {
        AnimationPlayback playback;
        playback.SetAnimation(name);
        playback.SetCurrentFrame(frame);
        graphics->ClearCalls();
        library->Render(playback, KRN::Point(400, 300), 0.0f, KRN::Color(255, 255, 255, 255),
                        KRN::Size(1, 1));
        return graphics->calls.empty() ? RecordingGraphicsManager::DrawCall{} : graphics->calls.back();
    }

    std::filesystem::path previousDirectory;
    RecordingGraphicsManager* graphics = nullptr;
    AnimationSystem* library = nullptr;
    std::vector<std::string> debugLines;
};

TEST_F(AnimationFilesTest, EveryFileLoadsWithoutComplaint) {
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        library->UnloadAll();
        EXPECT_TRUE(library->LoadAnimation(file));
        EXPECT_GE(library->Count(), 1u);
    }
    EXPECT_TRUE(debugLines.empty()) << debugLines.front();
}

TEST_F(AnimationFilesTest, EveryNameTheGameAsksForIsDefinedInExactlyOneFile) {
    // The library keeps the first of two animations with the same name, so a name defined
    // twice would silently lose one of them: count the definitions file by file.
    std::map<std::string, int> definitions;
    size_t total = 0;
    for (const char* file : kFiles) {
        library->UnloadAll();
        ASSERT_TRUE(library->LoadAnimation(file)) << file;
        total += library->Count();
        for (const Required& required : kNames) {
            if (library->Find(required.name) != nullptr) {
                ++definitions[required.name];
            }
        }
    }
    for (const Required& required : kNames) {
        EXPECT_EQ(definitions[required.name], 1) << required.name;
    }
    // Nothing else, and no name twice within a file.
    EXPECT_EQ(total, std::size(kNames));
}

TEST_F(AnimationFilesTest, EveryFramePictureLiesInsideItsSheet) {
    LoadAll();
    std::map<std::string, SheetSize> sheets;
    for (const Required& required : kNames) {
        const Animation* animation = library->Find(required.name);
        ASSERT_NE(animation, nullptr) << required.name;
        EXPECT_TRUE(animation->texture.IsValid()) << required.name;
        for (size_t i = 0; i < animation->frames.size(); ++i) {
            SCOPED_TRACE(std::string(required.name) + " frame " + std::to_string(i));
            const auto call = DrawnFrame(required.name, static_cast<int>(i));
            ASSERT_FALSE(call.fileName.empty()) << "nothing drawn";
            auto sheet = sheets.find(call.fileName);
            if (sheet == sheets.end()) {
                SheetSize size;
                ASSERT_TRUE(ReadImage(OnDisk(call.fileName), size)) << call.fileName;
                sheet = sheets.emplace(call.fileName, size).first;
            }
            const KRN::Rectangle& r = call.section;
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, sheet->second.width);
            EXPECT_LE(r.bottom, sheet->second.height);
        }
    }
    for (const auto& [file, size] : sheets) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(size.hasAlpha) << "sheets are loaded without a colour key";
        EXPECT_TRUE(size.inPalette) << "a pixel is neither transparent nor an opaque palette colour";
    }
}

TEST_F(AnimationFilesTest, WaitedOnAnimationsFinishAndLastingOnesLoop) {
    LoadAll();
    for (const Required& required : kNames) {
        SCOPED_TRACE(required.name);
        const Animation* animation = library->Find(required.name);
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->frames.size(), static_cast<size_t>(required.minimumFrames));
        if (required.playing == Playing::Loops) {
            EXPECT_TRUE(animation->looping);
        }
        if (required.playing != Playing::Once) {
            continue;
        }
        EXPECT_FALSE(animation->looping);
        AnimationPlayback playback;
        playback.SetAnimation(required.name);
        float seconds = 0;
        while (!playback.IsFinished() && seconds < 10) {
            library->Update(playback, 1 / 60.0f);
            seconds += 1 / 60.0f;
        }
        EXPECT_TRUE(playback.IsFinished());
    }
}

TEST_F(AnimationFilesTest, TimingsFitTheSkillsAndWeaponsThatPlayThem) {
    LoadAll();
    // A melee swing is over before the fastest melee weapon (3 a second) swings again.
    for (const char* swing : {"BrawlerAttack", "CyborgAttack", "GunAttack", "MedicAttack", "SniperAttack"}) {
        EXPECT_LE(TotalSeconds(*library->Find(swing)), 0.34f) << swing;
    }
    // The shell falls for 2 s; the radiation must be gone before the mortar's 6.5 s run out.
    EXPECT_NEAR(TotalSeconds(*library->Find("MortarShot")), 2.0f, 0.1f);
    EXPECT_LE(TotalSeconds(*library->Find("Radiation")), 4.5f);
    // The chainsaw arm is shown for the chainsaw's one second.
    EXPECT_NEAR(TotalSeconds(*library->Find("BrawlerActive")), 1.0f, 0.15f);
}

struct AnchorCase {
    const char* name;
    float x, y;  // half the character's size
};

TEST_F(AnimationFilesTest, CharacterFramesAreAnchoredAtHalfTheCharacterSize) {
    // Characters are drawn centred on their rectangle, but bullets, held weapons and the nuke
    // start from position + anchor: the two agree only with the anchor at half the size.
    const AnchorCase cases[] = {
        {"GunWalk", 32, 24},       {"GunIdle", 32, 24},       {"GunAttack", 32, 24}, {"SniperWalk", 32, 24},
        {"SniperAttack", 32, 24},  {"BrawlerWalk", 32, 24},   {"MedicWalk", 32, 24}, {"CyborgWalk", 32, 24},
        {"CyborgIdle", 32, 24},    {"Mutt_Walk", 32, 24},     {"Rad_Walk", 32, 32},  {"Radzard_Walk", 32, 32},
        {"Radzilla_Walk", 89, 96}, {"Radzilla_Idle", 89, 96}, {"Jane_Walk", 48, 36}, {"Jane_Idle", 48, 36},
    };
    LoadAll();
    for (const AnchorCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Animation* animation = library->Find(expected.name);
        ASSERT_NE(animation, nullptr);
        for (const AnimationFrame& frame : animation->frames) {
            EXPECT_EQ(frame.anchor.x, expected.x);
            EXPECT_EQ(frame.anchor.y, expected.y);
        }
    }
}

TEST_F(AnimationFilesTest, SwingsMoveTheWeaponPointAndMutantsBiteFromTheFront) {
    LoadAll();
    for (const char* swing : {"BrawlerAttack", "CyborgAttack", "GunAttack", "MedicAttack", "SniperAttack"}) {
        SCOPED_TRACE(swing);
        const Animation& animation = *library->Find(swing);
        // The hand sweeps across the front: from the right side to the left.
        EXPECT_GT(animation.frames.front().weaponPoint.x, animation.frames.front().anchor.x + 8);
        EXPECT_LT(animation.frames.back().weaponPoint.x, animation.frames.back().anchor.x - 8);
    }
    // A mutant's bite, slash or spit starts at its weapon point: the mouth or claws, ahead of
    // the body when it faces up.
    for (const char* walk : {"Mutt_Walk", "Rad_Walk", "Radzard_Walk", "Radzilla_Walk"}) {
        const AnimationFrame& frame = library->Find(walk)->frames.front();
        EXPECT_LT(frame.weaponPoint.y, frame.anchor.y * 0.4f) << walk;
        EXPECT_NEAR(frame.weaponPoint.x, frame.anchor.x, 2) << walk;
    }
}

TEST_F(AnimationFilesTest, BeamAndChainsawReachIsTheAnchorsDistanceFromTheFrameCorner) {
    LoadAll();
    // The probes of a beam or a chainsaw swing fly as far as the anchor lies from the corner.
    for (const char* beam : {"Laser", "BigBlast"}) {
        for (const AnimationFrame& frame : library->Find(beam)->frames) {
            EXPECT_GT(Length(frame.anchor), 400.0f) << beam;
            EXPECT_LT(Length(frame.anchor), 600.0f) << beam;
        }
    }
    // The tier-1/2 beam is turned a quarter left, so it must run to the right of its anchor;
    // the tier-3 blast is not turned and runs up from its anchor.
    const AnimationFrame& laser = library->Find("Laser")->frames.front();
    EXPECT_GE(laser.renderRect.Width() - laser.anchor.x, 400.0f);
    const AnimationFrame& blast = library->Find("BigBlast")->frames.front();
    EXPECT_GE(blast.anchor.y, 400.0f);
    for (const AnimationFrame& frame : library->Find("BrawlerActive")->frames) {
        EXPECT_NEAR(Length(frame.anchor), 74.0f, 12.0f);
    }
}

struct HitCase {
    const char* name;
    KRN::Point position;
    KRN::Point inside;  // a point the hit box must cover with the skill unturned
};

TEST_F(AnimationFilesTest, SkillHitBoxesCoverWhatTheyShow) {
    LoadAll();
    // The game mirrors a collision rectangle's horizontal offset about the anchor; each box
    // must still land on the drawn skill: the blasts on their centre, the mortar and the
    // radiation on the person at whose top-left they are placed, the ambulance and the
    // unicorn on their bodies.
    const HitCase cases[] = {
        {"MiniNuke", {1000, 1000}, {1000, 1000}},   {"Boom", {1000, 1000}, {1000, 1000}},
        {"MortarShot", {1000, 1000}, {1032, 1024}}, {"Radiation", {1000, 1000}, {1032, 1024}},
        {"Hit_Run", {1000, 1000}, {1000, 1000}},    {"PhoenixDown", {1000, 1000}, {960, 1000}},
        {"Radicorn", {1000, 1000}, {1032, 1000}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Animation* animation = library->Find(c.name);
        ASSERT_NE(animation, nullptr);
        for (size_t i = 0; i < animation->frames.size(); ++i) {
            AnimationPlayback playback;
            playback.SetAnimation(c.name);
            playback.SetCurrentFrame(static_cast<int>(i));
            const KRN::Rectangle box = library->CollisionRect(playback, c.position, 0.0f);
            EXPECT_TRUE(c.inside.IsInside(box)) << "frame " << i;
        }
    }
    // The burning ambulance sets alight whoever's top-left lies in the flames around it.
    AnimationPlayback burning;
    burning.SetAnimation("PhoenixDown");
    const KRN::Rectangle flames = library->ActiveRect(burning, 1000, 1000);
    EXPECT_TRUE(KRN::Point(1000 - 32, 1000 - 24).IsInside(flames));
    EXPECT_TRUE(KRN::Point(1060, 990).IsInside(flames)) << "the flames trail behind the van";
}

struct PictureCase {
    const char* file;
    int width, height;
};

TEST_F(AnimationFilesTest, CharacterAndSkillPicturesHaveTheirSizes) {
    const PictureCase cases[] = {
        {"normalv2.png", 64, 48},
        {"whirlwind.png", 256, 256},
        {"missile.png", 32, 64},
        {"Gunslinger.png", 110, 110},
        {"Sniper.png", 110, 110},
        {"Medic.png", 110, 110},
        {"Brawler.png", 110, 110},
        {"Cyborg.png", 110, 110},
        {"Gunslinger Active Icon.png", 256, 256},
        {"Sniper Active Icon.png", 256, 256},
        {"Medic Active Icon.png", 256, 256},
        {"Brawler Active Icon.png", 256, 256},
        {"cyborg active.png", 256, 256},
        {"brawlerDialogueIcon.png", 128, 128},
        {"cyborgDialogueIcon.png", 128, 128},
        {"gunslingerDialogueIcon.png", 128, 128},
        {"medicDialogueIcon.png", 128, 128},
        {"sniperDialogueIcon.png", 128, 128},
    };
    for (const PictureCase& expected : cases) {
        SCOPED_TRACE(expected.file);
        SheetSize size;
        ASSERT_TRUE(ReadImage(kSource + "/resources/graphics/" + expected.file, size));
        EXPECT_EQ(size.width, expected.width);
        EXPECT_EQ(size.height, expected.height);
        EXPECT_TRUE(size.hasAlpha);
        EXPECT_TRUE(size.inPalette);
    }
}

}  // namespace
