// The memory an empty game window costs: the window and the graphics manager on the renderer
// the game picks, presenting frames that draw nothing. The game's peak memory over play, less
// this, is what its own data costs. Needs a display (Xvfb does).
//   build/release/bench/bench_empty_window
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/Window.h"

namespace {

// The process's peak resident memory (VmHWM) in megabytes.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void EmptyWindowPeakMemory(benchmark::State& state) {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    if (!KRN::Platform::StartVideo() || !KRN::Platform::CreateMainWindow("Tarnholm", 800, 600)) {
        state.SkipWithError("no window");
        return;
    }
    KRN::Platform::ShowMainWindow();
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    if (!graphics->Initialize(true)) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        for (int frame = 0; frame < 120; ++frame) {
            benchmark::DoNotOptimize(graphics->Update());
        }
    }
    state.counters["peakRssMB"] = PeakResidentMegabytes();
    graphics->Terminate();
    KRN::GraphicsManager::DeleteInstance();
    KRN::Platform::DestroyMainWindow();
    KRN::Platform::StopVideo();
}
BENCHMARK(EmptyWindowPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
