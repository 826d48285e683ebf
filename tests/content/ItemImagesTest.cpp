// The item pictures: loaded by the game's graphics manager (headless) under the names the game
// asks for, at the sizes its layouts and sprites rely on, with their own alpha, from the
// palette; the weapons at their table sizes with the grip where the hand goes, their pickups
// inside the rectangle a character touches, and everything the game tints in neutral greys.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/Window.h"
#include "framework/sdl/GraphicsManager.h"

namespace {

const std::string Graphics = std::string(TARNHOLM_SOURCE_DIR) + "/resources/graphics/";

const std::set<uint32_t> PaletteColours = {
    0x1a1214, 0x2b1f24, 0x4a3328, 0x6b4a32, 0x8c6239, 0xa87b4f, 0xc99a62, 0xe0bf84,
    0xf2dfb0, 0x6e2e1f, 0x9c4a2a, 0xc46e3c, 0xe89a4a, 0x3b4a2f, 0x5e7040, 0x8a9a5b,
    0x33404f, 0x52657a, 0x7fa3b8, 0xbcd3d9, 0x2f6b1f, 0x5fbf2a, 0xb8f25a, 0x5a1016,
    0xa3222b, 0x8a5a3c, 0xc88f64, 0xe8bd94, 0x5c5c5c, 0x9a9a9a, 0xcfcfcf, 0xffffff};
constexpr uint32_t Ink = 0x1a1214;

struct Picture {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool Opaque(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && (At(x, y) >> 24) != 0;
    }
};

bool LoadPicture(const std::string& path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return false;
    }
    picture.hasAlpha = loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        return false;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(size_t(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, picture.pixels.begin() + size_t(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

struct Weapon {
    const char* pickup;
    const char* held;
    int width, height;
};

// The weapons' files and sizes, names spelled as the game spells them.
const Weapon Weapons[] = {
    {"sharpPointyStick.png", "sharpPointyStick_top.png", 9, 45},
    {"knife.png", "knife_top.png", 16, 54},
    {"sledgehammer.png", "sledgeHammer_top.png", 26, 77},
    {"9mmPistol.png", "9mmPistol_top.png", 12, 47},
    {"357Magnum.png", "357Magnum_top.png", 10, 43},
    {"desertEagle.png", "desertEagle_top.png", 18, 52},
    {"doubleBarrelShotgun.png", "doubleBarrelShotgun_top.png", 15, 93},
    {"spas12.png", "spas12_top.png", 8, 77},
    {"sawedOffShotgun.png", "sawedOfflShotgun_top.png", 17, 55},
    {"barret50Cal.png", "barret50Cal_top.png", 21, 91},
    {"dragunov.png", "dragonov_top.png", 9, 86},
    {"intervention.png", "intervention_top.png", 18, 90},
    {"buzzsawLauncher.png", "buzzSawLauncher_top.png", 16, 53},
    {"flamethrower.png", "flamethrower_top.png", 16, 60},
    {"gatlingGun.png", "minigun_top.png", 34, 88},
};

struct Item {
    const char* path;  // as the game writes it
    int width, height;
};

// Pictures whose size the game's drawing relies on exactly.
const Item ExactItems[] = {
    {"resources/graphics/compassBG.png", 44, 44},              // the needle's pivot lands on its centre
    {"resources/graphics/compassArrow.png", 6, 26},            // turned about (3, 13)
    {"resources\\graphics\\passibleTileMinimap.png", 64, 64},  // one tile
    {"resources\\graphics\\bearTrapImage.png", 50, 50},
    {"resources\\graphics\\radiationPoolImg.png", 50, 50},
    {"resources\\graphics\\pitfallImg.png", 50, 50},
    {"resources\\graphics\\Medkit.png", 50, 50},
    {"resources\\graphics\\spittle.png", 64, 64},  // turned about (32, 32)
};

// Pictures the game cuts or shrinks, which must be at least this big.
const Item LargeEnoughItems[] = {
    {"resources/graphics/healthTexture.png", 98, 8},  // (0, 0)-(98 x fraction, 8) is shown
    {"resources/graphics/experienceTexture.png", 98, 8},
    {"resources/graphics/next.png", 100, 115},  // (20, 10)-(100, 115) is shown
    {"resources/graphics/previous.png", 100, 115},
    {"resources/graphics/upArrow.png", 64, 64},
    {"resources/graphics/downArrow.png", 64, 64},
    {"resources\\graphics\\bulletButton.png", 32, 16},
    {"resources\\graphics\\buzzsaw.png", 64, 64},
};

std::string WeaponPath(const char* folder, const char* file) {
    return std::string("resources\\graphics\\") + folder + "\\" + file;
}

// The real graphics manager on SDL's dummy video driver, loading from the repository root.
class ItemImagesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }

    void SetUp() override {
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        ASSERT_TRUE(KRN::Platform::StartVideo());
        ASSERT_TRUE(KRN::Platform::CreateMainWindow("item images", 80, 60));
        graphics = std::make_unique<KRN::KRN_IMPLEMENTATION::GraphicsManager>();
        ASSERT_TRUE(graphics->Initialize(false));
    }
    void TearDown() override {
        graphics.reset();
        KRN::Platform::DestroyMainWindow();
        KRN::Platform::StopVideo();
        KRN::Platform::SetDebugSink(nullptr);
    }

    // The size the game sees when it loads the picture under this name (no colour key).
    KRN::Size LoadedSize(const std::string& path) {
        KRN::TextureHandle texture = graphics->LoadTexture(path.c_str(), KRN::Color(0, 0, 0, 0));
        EXPECT_TRUE(texture.IsValid()) << path;
        const KRN::Size size = graphics->GetTextureSize(texture);
        graphics->UnloadTexture(texture);
        return size;
    }

    std::unique_ptr<KRN::KRN_IMPLEMENTATION::GraphicsManager> graphics;
    std::vector<std::string> debugLines;
};

TEST_F(ItemImagesTest, TheGameLoadsEveryItemAtTheSizeItsDrawingNeeds) {
    for (const Item& item : ExactItems) {
        SCOPED_TRACE(item.path);
        const KRN::Size size = LoadedSize(item.path);
        EXPECT_EQ(size.width, float(item.width));
        EXPECT_EQ(size.height, float(item.height));
    }
    for (const Item& item : LargeEnoughItems) {
        SCOPED_TRACE(item.path);
        const KRN::Size size = LoadedSize(item.path);
        EXPECT_GE(size.width, float(item.width));
        EXPECT_GE(size.height, float(item.height));
    }
    EXPECT_TRUE(debugLines.empty());
}

TEST_F(ItemImagesTest, TheGameLoadsEveryWeaponHeldAtItsSizeAndItsPickupOnASquareCanvas) {
    for (const Weapon& weapon : Weapons) {
        SCOPED_TRACE(weapon.held);
        const KRN::Size held = LoadedSize(WeaponPath("weaponsHeld", weapon.held));
        EXPECT_EQ(held.width, float(weapon.width));
        EXPECT_EQ(held.height, float(weapon.height));
        const KRN::Size pickup = LoadedSize(WeaponPath("weaponPickups", weapon.pickup));
        const float side = float(std::max(weapon.width, weapon.height));
        EXPECT_EQ(pickup.width, side);
        EXPECT_EQ(pickup.height, side);
    }
    EXPECT_TRUE(debugLines.empty());
}

// The renderer puts the image's middle column and the row 85 % down on the owner's hand and
// turns it with the owner, whose rotation 0 faces up.
TEST_F(ItemImagesTest, HeldWeaponsPointUpWithTheGripInTheHand) {
    for (const Weapon& weapon : Weapons) {
        SCOPED_TRACE(weapon.held);
        Picture picture;
        ASSERT_TRUE(LoadPicture(Graphics + "weaponsHeld/" + weapon.held, picture));
        int top = picture.height;
        for (int y = 0; y < picture.height && top == picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.Opaque(x, y)) {
                    top = y;
                    break;
                }
            }
        }
        EXPECT_LE(top, 2) << "the muzzle or blade should reach the top of the picture";
        const int gripX = weapon.width / 2, gripY = int(weapon.height * 0.85f);
        bool grip = false;
        for (int dy = -2; dy <= 2; ++dy) {
            grip = grip || picture.Opaque(gripX, gripY + dy) || picture.Opaque(gripX - 1, gripY + dy);
        }
        EXPECT_TRUE(grip) << "nothing in the hand at (" << gripX << ", " << gripY << ")";
    }
}

// The game draws the pickup whole and then its (0, 0)-(width, height) section, and the weapon
// is touched through the rectangle height wide and width tall: the weapon lies in that
// rectangle and fills its length.
TEST_F(ItemImagesTest, PickupsLieInsideTheRectangleACharacterTouches) {
    for (const Weapon& weapon : Weapons) {
        SCOPED_TRACE(weapon.pickup);
        Picture picture;
        ASSERT_TRUE(LoadPicture(Graphics + "weaponPickups/" + weapon.pickup, picture));
        int left = picture.width, right = -1, outside = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!picture.Opaque(x, y)) {
                    continue;
                }
                if (x >= weapon.height || y >= weapon.width) {
                    ++outside;
                }
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_LE(left, 3);
        EXPECT_GE(right, weapon.height - 4);
    }
}

// Weapons and the radiation pool are multiplied by a tint (a quality colour, pure green), so
// they are neutral greys with ink outlines, and light enough for the tint to show.
TEST_F(ItemImagesTest, TintedArtIsLightNeutralGrey) {
    std::vector<std::string> tinted = {Graphics + "radiationPoolImg.png"};
    for (const Weapon& weapon : Weapons) {
        tinted.push_back(Graphics + "weaponsHeld/" + weapon.held);
        tinted.push_back(Graphics + "weaponPickups/" + weapon.pickup);
    }
    for (const std::string& path : tinted) {
        SCOPED_TRACE(path);
        Picture picture;
        ASSERT_TRUE(LoadPicture(path, picture));
        int coloured = 0, visible = 0;
        double brightness = 0;
        for (uint32_t p : picture.pixels) {
            if ((p >> 24) == 0 || (p & 0xFFFFFF) == Ink) {
                continue;
            }
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            coloured += (r != g || g != b) ? 1 : 0;
            brightness += r;
            ++visible;
        }
        EXPECT_EQ(coloured, 0);
        ASSERT_GT(visible, 0);
        EXPECT_GT(brightness / visible, 120.0) << "too dark for a tint to show";
    }
}

// The minimap draws this for every walkable cell at 0.14 scale, about 9 screen pixels a cell:
// light sand with a darker rim wide enough to show at that size, so the minimap reads as a
// small map of the same world (not a white and grey chart).
TEST_F(ItemImagesTest, TheMinimapTileIsLightSandWithADarkerRim) {
    Picture tile;
    ASSERT_TRUE(LoadPicture(Graphics + "passibleTileMinimap.png", tile));
    const auto lightness = [](uint32_t p) {
        return 2 * ((p >> 16) & 0xFF) + 5 * ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    const uint32_t middle = tile.At(32, 32);
    EXPECT_EQ(middle & 0xFFFFFF, 0xe0bf84u) << "the palette's sand";
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const uint32_t p = tile.At(x, y);
            ASSERT_EQ(p >> 24, 0xFFu) << "opaque at (" << x << ", " << y << ")";
            const int edge = std::min({x, y, tile.width - 1 - x, tile.height - 1 - y});
            if (edge < 7) {
                EXPECT_LT(lightness(p), lightness(middle)) << "the rim at (" << x << ", " << y << ")";
            }
            EXPECT_GT((p >> 16) & 0xFF, p & 0xFF) << "warm, not grey, at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(ItemImagesTest, EveryPictureHasAlphaAndUsesThePalette) {
    std::vector<std::string> paths;
    for (const Item& item : ExactItems) {
        paths.push_back(item.path);
    }
    for (const Item& item : LargeEnoughItems) {
        paths.push_back(item.path);
    }
    for (const Weapon& weapon : Weapons) {
        paths.push_back(WeaponPath("weaponsHeld", weapon.held));
        paths.push_back(WeaponPath("weaponPickups", weapon.pickup));
    }
    for (std::string path : paths) {
        std::replace(path.begin(), path.end(), '\\', '/');
        SCOPED_TRACE(path);
        Picture picture;
        ASSERT_TRUE(LoadPicture(std::string(TARNHOLM_SOURCE_DIR) + "/" + path, picture));
        EXPECT_TRUE(picture.hasAlpha) << "loaded without a colour key, so it needs its own alpha";
        int strays = 0;
        for (uint32_t p : picture.pixels) {
            if ((p >> 24) != 0 && !PaletteColours.count(p & 0xFFFFFF)) {
                ++strays;
            }
        }
        EXPECT_EQ(strays, 0);
    }
}

// The needle points at the objective when turned by the angle from straight up, so it is
// drawn pointing up: its red tip above the pivot row.
TEST_F(ItemImagesTest, CompassNeedlePointsUpAndSpinsOnTheDialCentre) {
    Picture needle;
    ASSERT_TRUE(LoadPicture(Graphics + "compassArrow.png", needle));
    const auto redness = [&](int fromRow, int toRow) {
        int red = 0;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < needle.width; ++x) {
                const uint32_t p = needle.At(x, y);
                const int r = int((p >> 16) & 0xFF), b = int(p & 0xFF);
                red += (p >> 24) != 0 && r > b + 60 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_GT(redness(0, 13), 6);
    EXPECT_EQ(redness(14, needle.height), 0);
}

}  // namespace
