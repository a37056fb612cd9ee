// Generation speed of the game's levels: levels 1 to 2000 of the default palette, no listed seeds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "level/LevelContent.h"
#include "puzzle/GameLevel.h"

namespace {

using namespace brindlemoor;

constexpr int LastLevel = 2000;

void BM_GenerateLevels(benchmark::State& state) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
    const puzzle::LevelsData noSeeds;
    puzzle::Solver solver;
    int failed = 0;
    for (auto _ : state) {
        for (int n = 1; n <= LastLevel; ++n) {
            try {
                benchmark::DoNotOptimize(puzzle::GenerateLevel(n, noSeeds, palette, solver));
            } catch (const puzzle::LevelGenerationError&) {
                ++failed;
            }
        }
    }
    state.counters["levels_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * LastLevel, benchmark::Counter::kIsRate);
    state.counters["failed_levels"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GenerateLevels)->Unit(benchmark::kMillisecond);

// The slowest single solver search among all searches of the same levels, timed one by one.
void BM_SlowestSearch(benchmark::State& state) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
    const puzzle::LevelsData noSeeds;
    puzzle::Solver solver;
    double slowest = 0;
    double solvedTime = 0;
    double unsolvedTime = 0;
    long searches = 0;
    const puzzle::PathFinder timedFindPath = [&](std::span<const puzzle::GlassDataUnit> glasses) {
        const auto start = std::chrono::steady_clock::now();
        auto path = solver.BotFindPathToFinish(glasses);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        (path ? solvedTime : unsolvedTime) += took.count();
        ++searches;
        return path;
    };
    for (auto _ : state) {
        for (int n = 1; n <= LastLevel; ++n) {
            try {
                benchmark::DoNotOptimize(puzzle::GenerateLevel(n, noSeeds, palette, timedFindPath));
            } catch (const puzzle::LevelGenerationError&) {
            }
        }
    }
    state.counters["slowest_search_us"] = slowest * 1e6;
    state.counters["solved_ms"] = solvedTime * 1e3 / static_cast<double>(state.iterations());
    state.counters["unsolved_ms"] = unsolvedTime * 1e3 / static_cast<double>(state.iterations());
    state.counters["searches_per_pass"] =
        static_cast<double>(searches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SlowestSearch)->Unit(benchmark::kMillisecond);

}  // namespace
