// The music loop's synthesis, on one thread as the game runs it on a worker: it must take under
// 1 s, its samples (a minute of mono floats) must stay under 11 MB, and the memory it needs on the
// way must stay within 4 MB beyond them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/SamplePlayer.h"
#include "screens/MusicLoop.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;

constexpr double TimeBudgetMs = 1000;
constexpr double SamplesBudgetMb = 11;
constexpr double WorkingBudgetMb = 4;

void BM_MusicLoopSynthesis(benchmark::State& state) {
    double samplesMb = 0;
    double peakGrowthMb = 0;
    double slowestMs = 0;
    bool first = true;
    for (auto _ : state) {
        const long peakBefore = bench::MemoryKilobytes("VmHWM");
        const auto start = std::chrono::steady_clock::now();
        std::vector<float> music = screens::SynthesizeMusicLoop(audio::SamplePlayer::SampleRate);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(music.data());
        slowestMs = std::max(slowestMs, ms);
        samplesMb = static_cast<double>(music.size() * sizeof(float)) / (1024 * 1024);
        if (first) {  // the peak only grows: the first run shows what synthesis needs
            peakGrowthMb = static_cast<double>(bench::MemoryKilobytes("VmHWM") - peakBefore) / 1024;
            first = false;
        }
    }
    state.counters["slowest_ms"] = slowestMs;
    state.counters["samples_mb"] = samplesMb;
    state.counters["peak_growth_mb"] = peakGrowthMb;
    std::printf(
        "music loop: slowest synthesis %.0f ms (budget %.0f), samples %.1f MB (budget %.0f), peak "
        "memory +%.1f MB (budget samples + %.0f)\n",
        slowestMs, TimeBudgetMs, samplesMb, SamplesBudgetMb, peakGrowthMb, WorkingBudgetMb);
    if (slowestMs >= TimeBudgetMs) {
        bench::MissTarget(state, "the music took " + std::to_string(slowestMs) + " ms to make");
    }
    if (samplesMb >= SamplesBudgetMb) {
        bench::MissTarget(state, "the music's samples take " + std::to_string(samplesMb) + " MB");
    }
    if (peakGrowthMb > samplesMb + WorkingBudgetMb) {
        bench::MissTarget(state, "making the music needed " + std::to_string(peakGrowthMb) + " MB");
    }
}
BENCHMARK(BM_MusicLoopSynthesis)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
