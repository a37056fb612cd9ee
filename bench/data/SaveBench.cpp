// What a save at the moment of progress costs the main thread, and how many writes a burst of
// progress in one frame makes. The program exits with 1 when a target is missed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <vector>

#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "platform/core/FrameTime.h"
#include "platform/rx/ManualTimerScheduler.h"
#include "platform/services/FileCalls.h"
#include "platform/services/Platform.h"
#include "platform/tasks/TaskScheduler.h"
#include "targets/BenchTargets.h"

namespace brindlemoor {
namespace {

constexpr double CallerTargetSeconds = 1e-3;

// The system's calls, counting the files a write replaced.
class CountingFileCalls : public services::FileCalls {
public:
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const int result = FileCalls::Rename(from, to);
        if (result == 0 && from.string().find(".tmp-") != std::string::npos &&
            !to.string().ends_with(".previous")) {
            ++writes;
        }
        return result;
    }
    std::atomic<int> writes = 0;
};

// A saver of a mid-game record in a fresh data folder, with a main-thread scheduler to tick.
class SaveWorld {
public:
    SaveWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        nlohmann::json settings =
            services::FileAssets(BRINDLEMOOR_ASSETS_DIR).LoadJson("KestrelSaver Settings");
        settings["debug"] = false;
        auto assets = std::make_shared<services::MemoryAssets>();
        assets->Set("KestrelSaver Settings", settings);
        platform.emplace(services::PlatformServices{
            assets, std::make_shared<services::FakeDevice>("bench-device", folder), nullptr, nullptr});
        saver.emplace(data::UserData::Folder, data::UserData::FileName, data::UserData::DefaultRecord(),
                      timers);
        saver->Load();
        auto& record = *saver->Data();
        record.coins = 2350;
        record.gameplay->levelIndex = 87;
        *record.mergeSlots = {{0, 0}, {3, 4}, {5, 9}, {2, 15}, {7, 7}, {9, 11}};
        *record.unlockedSkinIndexes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (std::int32_t level = 1; level < record.gameplay->levelIndex; ++level) {  // a solve of each level
            record.levelSolves->push_back({.level = level,
                                           .pours = 20 + level % 17,
                                           .undos = level % 3,
                                           .fewestPours = 19 + level % 17,
                                           .atMinimum = level % 3 == 0});
        }
    }
    ~SaveWorld() {
        saver.reset();
        data::SaverBase::Reset();
        platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Tick() {
        frame.frameCount += 1;
        scheduler.Tick(frame);
    }
    // Lets the write end and its completion run.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            data::SaverBase::WaitForPendingWork();
            Tick();
        }
    }

    CountingFileCalls calls;
    services::ScopedFileCalls useCalls{calls};
    std::filesystem::path folder;
    std::optional<services::ScopedPlatform> platform;
    rx::ManualTimerScheduler timers;
    tasks::TaskScheduler scheduler;
    tasks::TaskScheduler::ScopedCurrent current{scheduler};
    core::FrameTime frame;
    std::optional<data::Saver<data::UserData::SaveData>> saver;
};

double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(share * samples.size()))];
}

// The main thread's part of one save at a level's completion: the request, and the frame's Tick that
// encodes the record and hands it to the worker. The write itself is waited for outside the timing.
void BM_SaveAtTheMomentOfProgress(benchmark::State& state) {
    SaveWorld world;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.saver->Data()->gameplay->levelIndex += 1;
        auto save = world.saver->Save();
        world.Tick();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        world.Settle();
        if (!save.IsDone() || !save.Result().ReachedDisk()) {
            bench::MissTarget(state, "a save did not reach the disk");
            return;
        }
    }
    const double p50 = Percentile(samples, 0.5);
    const double p99 = Percentile(samples, 0.99);
    const double max = *std::max_element(samples.begin(), samples.end());
    state.counters["p50_us"] = p50 * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["max_us"] = max * 1e6;
    if (max >= CallerTargetSeconds) {
        bench::MissTarget(state, "the caller's part of a save took 1 ms or more");
    }
}
BENCHMARK(BM_SaveAtTheMomentOfProgress)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

// Ten progress events in one frame (a level, coins, a hint, a merge...) and how many writes follow.
void BM_TenProgressEventsInOneFrame(benchmark::State& state) {
    SaveWorld world;
    int frames = 0;
    const int before = world.calls.writes.load();
    for (auto _ : state) {
        for (int event = 0; event < 10; ++event) {
            world.saver->Data()->coins += 1;
            tasks::Task<data::SaveResult> save = world.saver->Save();
            static_cast<void>(save);
        }
        world.Tick();
        state.PauseTiming();
        world.Settle();
        ++frames;
        state.ResumeTiming();
    }
    const double writesPerFrame = static_cast<double>(world.calls.writes.load() - before) / frames;
    state.counters["writes_per_frame"] = writesPerFrame;
    if (writesPerFrame != 1.0) {
        bench::MissTarget(state, "ten progress events in one frame did not make exactly one write");
    }
}
BENCHMARK(BM_TenProgressEventsInOneFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindlemoor

int main(int argc, char** argv) {
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
