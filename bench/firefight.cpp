// A firefight through the running game: 200, 400 and 800 armed characters in two blocks 350
// pixels apart hold their triggers for 10 s of game time at fixed 1/60 s steps. Every frame
// each turns to a character of the other block and fires; then the gameplay state's own
// Update runs: the entity manager's update, the message step that makes every bullet and
// hit marker and takes the spent ones out, and the collision passes. The weapons cycle
// through the melee weapon, pistol, sniper rifle, shotgun, minigun and flamethrower, so
// the bullets are of every kind (the minigun spins up to 25 shots a second). One iteration
// is the whole 10 s; the counters give the cost of one frame and the bullets made.
//
// The characters are plain, unhurt by the bullets that meet them, so both blocks stand to
// the end. Run it in the release preset: build/release/bench/bench_firefight.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "framework/Random.h"
#include "framework/platform/DebugOutput.h"
#include "gameplay/GameplayState.h"
#include "support/NullGraphicsManager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 600;
// The arena: 100 × 100 open tiles of 64 pixels around the two lines.
constexpr int kArenaTiles = 100;
constexpr float kTile = 64.0f;
constexpr float kLineGap = 350.0f;
constexpr float kColumnSpacing = 70.0f;
constexpr float kRowSpacing = 60.0f;
constexpr int kWeaponKinds[] = {WeaponKind::Melee,   WeaponKind::Pistol,     WeaponKind::SniperRifle,
                                WeaponKind::Shotgun, WeaponKind::GatlingGun, WeaponKind::Flamethrower};

// A flat arena with the player in its middle (so no one is too far to be updated).
std::string ArenaWorld() {
    std::string ground;
    std::string blank;
    for (int cell = 0; cell < kArenaTiles * kArenaTiles; ++cell) {
        ground += "0,";
        blank += "-1,";
    }
    const int middle = static_cast<int>(kArenaTiles * kTile / 2);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<World rows=\"" + std::to_string(kArenaTiles) +
           "\" columns=\"" + std::to_string(kArenaTiles) +
           "\"><tileset numColumns=\"1\" numRows=\"1\" tileHeight=\"64\" tileWidth=\"64\" "
           "filename=\"arena.png\"/>"
           "<Tiles><Tile event=\"\" isPassable=\"1\" tileNumber=\"0\" X=\"0\" "
           "Y=\"0\"/></Tiles><Layers><Layer>" +
           ground + "</Layer><Layer>" + blank + "</Layer></Layers><Spawns><Spawn SpawnType=\"Player\" X=\"" +
           std::to_string(middle) + "\" Y=\"" + std::to_string(middle) +
           "\" Class=\"Gunslinger\"/></Spawns><Objectives/></World>\n";
}

// The game's resources beside a world file of our own, in a folder the run works in.
class ArenaFolder {
public:
    ArenaFolder() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarnholm-firefight-" + std::to_string(static_cast<unsigned>(std::random_device()())));
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources",
                                                  folder / "resources");
        std::ofstream(folder / "world.xml") << ArenaWorld();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~ArenaFolder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ArenaFolder(const ArenaFolder&) = delete;
    ArenaFolder& operator=(const ArenaFolder&) = delete;

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

struct Fighter {
    Character* character;
    Character* target;
};

// Two blocks facing each other across the middle of the arena, rows 60 and columns 70 pixels
// apart (no two characters overlap), every character armed and aiming at its mirror image in
// the other block. The blocks stay within the distance at which characters are updated.
std::vector<Fighter> LineUp(int count, EntityManager& entities) {
    std::vector<Fighter> fighters;
    const float middle = kArenaTiles * kTile / 2.0f;
    const int perSide = count / 2;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perSide))));
    for (int i = 0; i < count; ++i) {
        const bool enemy = i % 2 == 1;
        const int place = i / 2;
        const float across = static_cast<float>(place % columns - columns / 2) * kColumnSpacing;
        const float back = kLineGap / 2.0f + static_cast<float>(place / columns) * kRowSpacing;
        auto* character = new Character("GunWalk");
        character->SetIsEnemy(enemy);
        character->SetPosition(middle + across, middle + (enemy ? -back : back));
        character->SetStatEntry(StatIndex::Health, 0.0f, 1.0e9f);
        character->SetStatEntry(StatIndex::Accuracy, 0.0f, 30.0f);
        character->SetStatEntry(StatIndex::Dexterity, 0.0f, 40.0f);
        character->SetStatEntry(StatIndex::Speed, 0.0f, 100.0f);
        character->SetMaxHealth(1.0e9f);
        character->SetHealth(1.0e9f);
        Weapon* weapon = NewWeapon(kWeaponKinds[place % std::size(kWeaponKinds)], i % 3);
        character->SetWeapon(weapon);
        weapon->Release();
        entities.AddEntity(character, EntityBucket::Characters);
        fighters.push_back({character, nullptr});
    }
    for (size_t i = 0; i < fighters.size(); ++i) {
        // Its mirror image: the list alternates between the blocks.
        fighters[i].target = fighters[i % 2 == 0 ? std::min(i + 1, fighters.size() - 1) : i - 1].character;
    }
    return fighters;
}

void AimAndFire(const std::vector<Fighter>& fighters) {
    for (const Fighter& fighter : fighters) {
        const KRN::Vector toTarget = fighter.target->GetPosition() - fighter.character->GetPosition();
        // Rotation 0 faces up; the angle between up and the target, signed by the turn.
        const KRN::Vector up(0.0f, -1.0f);
        const float angle = up.AngleBetween(toTarget);
        fighter.character->SetRotation(up.Cross(toTarget) < 0.0f ? -angle : angle);
        fighter.character->Attack();
    }
}

void BM_Firefight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Nothing is drawn, so every picture is missing: their debug lines are not the point.
    KRN::Platform::SetDebugSink([](const std::string&) {});
    KRN::GraphicsManager::SetInstance(new BenchSupport::NullGraphicsManager());
    const ArenaFolder arena;
    Game* game = Game::GetInstance();
    game->SetClassName("Gunslinger");
    game->SetIsLoadingSave(false);
    GameplayState* gameplay = GameplayState::GetInstance();
    gameplay->SetNewGame(false);
    gameplay->Enter();
    KRN::Random::Seed(2024);
    const std::vector<Fighter> fighters = LineUp(count, *gameplay->GetEntityManager());

    size_t bulletFrames = 0;
    size_t mostBullets = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            AimAndFire(fighters);
            gameplay->Update(kFrameSeconds);
            const size_t bullets = gameplay->GetEntityManager()->EntityCount(EntityBucket::Bullets);
            bulletFrames += bullets;
            mostBullets = std::max(mostBullets, bullets);
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bullets/frame"] = benchmark::Counter(static_cast<double>(bulletFrames) / frames);
    state.counters["most bullets"] = benchmark::Counter(static_cast<double>(mostBullets));
    state.SetComplexityN(count);

    for (const Fighter& fighter : fighters) {
        fighter.character->Release();
    }
    gameplay->Exit();
    Game::DeleteInstance();
    KRN::GraphicsManager::SetInstance(nullptr);
    KRN::Platform::SetDebugSink(nullptr);
}

BENCHMARK(BM_Firefight)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
