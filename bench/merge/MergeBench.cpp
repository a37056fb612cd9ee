// The merge board's frame cost: frames of the main screen (update and render list on a null host)
// while a finger drags a bottle round a full board of sixteen bottles and the merge tutorial's
// pointer travels, which must stay under 1 ms of the main thread's CPU on average.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "merge/MergeManager.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/host/NullHost.h"
#include "platform/input/InputQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/ui/WorldPoints.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;

constexpr double Frame = 1.0 / 60;
constexpr int Finger = 1;
const std::filesystem::path Assets = BRINDLEMOOR_ASSETS_DIR;

// CPU seconds the calling thread has used: a frame's cost, whatever else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game on a null host in a scratch data folder, on its main screen once the launch is over.
class MetaGame {
public:
    MetaGame()
        : scratch(std::filesystem::temp_directory_path() /
                  ("brindlemoor-merge-bench-" + std::to_string(::getpid()))),
          platform(services::PlatformServices{std::make_shared<services::FileAssets>(Assets),
                                              std::make_shared<services::FakeDevice>("bench", scratch),
                                              nullptr, nullptr}),
          session(std::in_place, host, Assets, std::make_shared<audio::SilentSamplePlayer>()) {
        RunUntil([this] {
            return !session->Launch().IsRunning() && session->UserData() != nullptr &&
                   session->UserData()->Loaded() && Board() != nullptr;
        });
    }
    ~MetaGame() {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
        std::filesystem::remove_all(scratch);
    }

    merge::MergeManager* Board() {
        const auto boards = session->Runtime().Engine().FindObjectsOfType<merge::MergeManager>();
        return boards.empty() ? nullptr : boards.front();
    }
    // The tutorial's pointer, when it shows.
    bool PointerShows() {
        for (const render::SpriteRenderer* sprite :
             Board()->GameObject().GetComponentsInChildren<render::SpriteRenderer>()) {
            if (sprite->SpriteName() == merge::MergePointerSprite) {
                return true;
            }
        }
        return false;
    }
    // Sixteen bottles of eight levels, never merged: the tutorial points at a pair.
    void FillBoard() {
        merge::MergeManager& board = *Board();
        board.ClearAll();
        session->UserData()->Data()->mergeTimes = 0;
        for (int position = 0; position < merge::MergeManager::maxSkins; ++position) {
            board.CreateNew(data::UserData::MergeSlotData{position / 2, position}, false);
        }
        RunUntil([&board] { return !board.IsBusy(); });
        for (int frame = 0; frame < 60; ++frame) {  // the board's pop and the camera's zoom
            RunFrame();
        }
    }
    void Touch(input::InputEventKind kind, core::Vec2 interfacePoint) {
        input::InputEvent event;
        event.kind = kind;
        event.device = input::PointerDevice::Touch;
        event.pointerId = Finger;
        event.position = {interfacePoint.x, core::LogicalScreenSize.y - interfacePoint.y};
        session->Loop().Input().Push(event);
    }
    void RunFrame() { session->Loop().RunFrame(Frame); }
    void RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 3000 && !condition(); ++frame) {
            RunFrame();
        }
    }

private:
    std::filesystem::path scratch;
    services::ScopedPlatform platform;
    host::NullHost host;
    std::optional<app::GameSession> session;
};

void BM_DraggingOnAFullBoardWithTheTutorialUpdateAndRenderList(benchmark::State& state) {
    constexpr double BudgetMilliseconds = 1.0;
    MetaGame game;
    if (game.Board() == nullptr) {
        bench::MissTarget(state, "the main screen has no merge board");
        return;
    }
    game.FillBoard();
    const std::vector<merge::MergeUnit*> units = game.Board()->MergeUnits();
    if (units.size() != static_cast<size_t>(merge::MergeManager::maxSkins) || !game.PointerShows()) {
        bench::MissTarget(state, "the board is not full or the tutorial does not point");
        return;
    }
    merge::MergeUnit& dragged = *units[5];
    const core::Vec2 start = ui::ScreenPointOf(dragged.GameObject());
    game.Touch(input::InputEventKind::PointerDown, start);
    game.RunFrame();
    game.Touch(input::InputEventKind::PointerMove, start + core::Vec2{0, 150});
    game.RunFrame();
    if (!dragged.Dragging()) {
        bench::MissTarget(state, "the press did not take the bottle");
        return;
    }

    double total = 0;
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        // Round and round, never let go.
        const double angle = frames * 0.05;
        game.Touch(input::InputEventKind::PointerMove,
                   start + core::Vec2{static_cast<float>(std::sin(angle)) * 150,
                                      static_cast<float>(std::cos(angle)) * 150});
        const double begin = ThreadSeconds();
        game.RunFrame();
        const double seconds = ThreadSeconds() - begin;
        state.SetIterationTime(seconds);
        total += seconds * 1000;
        longest = std::max(longest, seconds * 1000);
        ++frames;
    }
    const double mean = frames > 0 ? total / frames : 0;
    state.counters["mean_frame_ms"] = mean;
    state.counters["longest_frame_ms"] = longest;
    if (!dragged.Dragging() || !game.PointerShows()) {
        bench::MissTarget(state, "the bottle was not dragged all along, or the pointer stopped");
    } else if (mean > BudgetMilliseconds) {
        bench::MissTarget(state, "mean frame " + std::to_string(mean) + " ms of CPU is over the 1 ms budget");
    }
}
BENCHMARK(BM_DraggingOnAFullBoardWithTheTutorialUpdateAndRenderList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
