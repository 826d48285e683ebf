// The shipped world's population through the running game, at 1×, 2× and 4×: the map of
// world.xml laid side by side (2 × 1, then 2 × 2 copies), each copy with every NPC row of the
// file (its posts, leaders and respawn records shifted with it), the player standing in the
// first town. After a warm-up in which every enemy enters the world, each frame is the
// gameplay state's whole Update at 1/60 s: the friendly controllers, the entity manager, the
// player, the message step, the enemies' controllers through their respawn records and the
// collision passes with the proximity check.
//
// BM_Population times that Update; BM_ComputerControllers times only the controllers' share
// (the index refreshes, the friendly controllers, the respawn records with the enemies'
// controllers), so the NPC part can be read apart. In a game, controllers farther than 2.5
// picture widths from the player's character sleep, so those two see only the town's;
// BM_EveryControllerAwake updates every controller in play as if the player stood beside it,
// the whole population deciding and searching at once. The counters give the controllers in play,
// the target, cover, wander and aura searches per frame and the candidates they looked at: a
// search that walked the whole list would look at every controller in play each time.
//
// Run it in the release preset: build/release/bench/bench_population.

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "actors/EnemySpawnList.h"
#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "framework/Random.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayState.h"
#include "support/NullGraphicsManager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough for every enemy to enter the world and the first fights to start.
constexpr int kWarmUpFrames = 120;

// Copies an integer attribute shifted by `by` (absent stays absent).
void Shift(tinyxml2::XMLElement& element, const char* name, int by) {
    int value = 0;
    if (element.QueryIntAttribute(name, &value) == tinyxml2::XML_SUCCESS) {
        element.SetAttribute(name, value + by);
    }
}

// world.xml with its map laid `across` × `down` times and every NPC row once per copy.
std::string TiledWorld(int across, int down) {
    const std::string shipped =
        KRN::Platform::ReadWholeFile(std::string(TARNHOLM_SOURCE_DIR) + "/world.xml").value_or("");
    tinyxml2::XMLDocument document;
    document.Parse(shipped.c_str(), shipped.size());
    tinyxml2::XMLElement* world = document.RootElement();
    const int columns = world->IntAttribute("columns");
    const int rows = world->IntAttribute("rows");
    world->SetAttribute("columns", columns * across);
    world->SetAttribute("rows", rows * down);

    tinyxml2::XMLElement* layers = world->FirstChildElement("Layers");
    for (tinyxml2::XMLElement* layer = layers->FirstChildElement(); layer != nullptr;
         layer = layer->NextSiblingElement()) {
        std::vector<std::string> cells;
        std::string text = layer->GetText();
        size_t start = 0;
        for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
            cells.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        std::string tiled;
        for (int row = 0; row < rows * down; ++row) {
            for (int column = 0; column < columns * across; ++column) {
                tiled += cells[static_cast<size_t>((row % rows) * columns + column % columns)];
                tiled += ',';
            }
        }
        layer->SetText(tiled.c_str());
    }

    tinyxml2::XMLElement* spawns = world->FirstChildElement("Spawns");
    std::vector<tinyxml2::XMLElement*> npcRows;
    for (tinyxml2::XMLElement* spawn = spawns->FirstChildElement(); spawn != nullptr;
         spawn = spawn->NextSiblingElement()) {
        if (std::string(spawn->Attribute("SpawnType")) == "NPC") {
            npcRows.push_back(spawn);
        }
    }
    const int perCopy = static_cast<int>(npcRows.size());
    int copy = 0;
    for (int down_ = 0; down_ < down; ++down_) {
        for (int across_ = 0; across_ < across; ++across_, ++copy) {
            if (copy == 0) {
                continue;
            }
            for (const tinyxml2::XMLElement* row : npcRows) {
                tinyxml2::XMLElement* copied = row->DeepClone(&document)->ToElement();
                Shift(*copied, "X", across_ * columns);
                Shift(*copied, "AnchorPointX", across_ * columns);
                Shift(*copied, "Y", down_ * rows);
                Shift(*copied, "AnchorPointY", down_ * rows);
                Shift(*copied, "AnchorIndex", copy * perCopy);
                spawns->InsertEndChild(copied);
            }
        }
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

// The game's resources beside a world file of our own, in a folder the run works in.
class PlayFolder {
public:
    explicit PlayFolder(const std::string& worldText) {
        folder = std::filesystem::temp_directory_path() /
                 ("tarnholm-population-" + std::to_string(static_cast<unsigned>(std::random_device()())));
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources",
                                                  folder / "resources");
        std::ofstream(folder / "world.xml") << worldText;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~PlayFolder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// A running game on the tiled world, warmed up; Exit and the clean-up at the end.
class RunningGame {
public:
    explicit RunningGame(int copies) : folder(TiledWorld(copies == 4 ? 2 : copies, copies == 4 ? 2 : 1)) {
        KRN::Platform::SetDebugSink([](const std::string&) {});
        KRN::GraphicsManager::SetInstance(new BenchSupport::NullGraphicsManager());
        Game* game = Game::GetInstance();
        game->SetClassName("Gunslinger");
        game->SetIsLoadingSave(false);
        gameplay = GameplayState::GetInstance();
        gameplay->SetNewGame(false);
        gameplay->Enter();
        KRN::Random::Seed(2024);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            Frame();
        }
    }
    ~RunningGame() {
        gameplay->Exit();
        Game::DeleteInstance();
        KRN::GraphicsManager::SetInstance(nullptr);
        KRN::Platform::SetDebugSink(nullptr);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void Frame() {
        // Nobody ends the run by killing the player's character.
        if (Character* driven = gameplay->GetPlayerCharacter()) {
            driven->SetMaxHealth(1.0e9f);
            driven->SetHealth(1.0e9f);
        }
        gameplay->Update(kFrameSeconds);
    }
    // Steps 9.1 and 9.7 of the update alone.
    void ComputerControllers() {
        NpcList& npcs = gameplay->GetNpcs();
        npcs.RefreshIndex();
        for (size_t slot = 0; slot < npcs.Size(); ++slot) {
            if (NPC* npc = npcs.At(slot); npc != nullptr && !npc->IsEnemy()) {
                npc->Update(kFrameSeconds);
            }
        }
        npcs.RefreshIndex();
        EnemySpawnList::GetInstance()->Update(kFrameSeconds, gameplay->GetCamera()->GetViewRect());
    }
    // Every controller in play decides as if the player stood beside it: the player's
    // character is put 120 px from each character before its controller's update, so none
    // sleeps for being far from the player, and put back afterwards.
    void EveryControllerAwake() {
        Character* driven = gameplay->GetPlayerCharacter();
        const KRN::Point home = driven->GetPosition();
        NpcList& npcs = gameplay->GetNpcs();
        npcs.RefreshIndex();
        for (size_t slot = 0; slot < npcs.Size(); ++slot) {
            NPC* npc = npcs.At(slot);
            if (npc == nullptr || npc->IsInactive() || npc->GetCharacter() == nullptr) {
                continue;
            }
            driven->SetPosition(npc->GetCharacter()->GetPosition() + KRN::Vector(120.0f, 0.0f));
            npc->Update(kFrameSeconds);
        }
        driven->SetPosition(home);
        npcs.RefreshIndex();
    }
    size_t ControllersInPlay() const { return gameplay->GetNpcs().Size(); }
    uint64_t Searches() const { return gameplay->GetNpcs().Searches(); }
    uint64_t Candidates() const { return gameplay->GetNpcs().CandidatesVisited(); }

private:
    PlayFolder folder;
    GameplayState* gameplay = nullptr;
};

void Report(benchmark::State& state, const RunningGame& running, uint64_t searchesBefore,
            uint64_t candidatesBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["NPCs in play"] = benchmark::Counter(static_cast<double>(running.ControllersInPlay()));
    state.counters["searches/frame"] =
        benchmark::Counter(static_cast<double>(running.Searches() - searchesBefore) / frames);
    state.counters["candidates/frame"] =
        benchmark::Counter(static_cast<double>(running.Candidates() - candidatesBefore) / frames);
    state.SetComplexityN(static_cast<int64_t>(running.ControllersInPlay()));
}

void BM_Population(benchmark::State& state) {
    RunningGame running(static_cast<int>(state.range(0)));
    const uint64_t searches = running.Searches();
    const uint64_t candidates = running.Candidates();
    for (auto _ : state) {
        running.Frame();
    }
    Report(state, running, searches, candidates);
}

void BM_ComputerControllers(benchmark::State& state) {
    RunningGame running(static_cast<int>(state.range(0)));
    const uint64_t searches = running.Searches();
    const uint64_t candidates = running.Candidates();
    for (auto _ : state) {
        running.ComputerControllers();
    }
    Report(state, running, searches, candidates);
}

void BM_EveryControllerAwake(benchmark::State& state) {
    RunningGame running(static_cast<int>(state.range(0)));
    const uint64_t searches = running.Searches();
    const uint64_t candidates = running.Candidates();
    for (auto _ : state) {
        running.EveryControllerAwake();
    }
    Report(state, running, searches, candidates);
}

BENCHMARK(BM_Population)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_ComputerControllers)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_EveryControllerAwake)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
