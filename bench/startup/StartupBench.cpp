// The game's start-up, headless (or, with BRINDLEMOOR_BENCH_WINDOW=1, in a window, as under
// xvfb-run): from the process's start to the first frame in which a bottle of level 1 takes a tap,
// with Play tapped in the first frame it can be. The deliberate waits (the launch's delays and the
// frames it waits, the views' animations on the way) are printed; the rest must stay under 200 ms,
// split into assets and art, scene builds, the record's load and the level's generation. The longest
// main-thread frame on the way must stay under 33 ms. Then twenty levels played by taps through the
// screens: the peak resident memory must stay under 150 MB, growing no more than 8 MB from level 5
// to level 20.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AppodealSimplifierConfigInitializer.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/LaunchScene.h"
#include "app/MetaScene.h"
#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "level/GlassUnit.h"
#include "level/LevelManager.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputQueue.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldPoints.h"
#include "platform/views/SignalButton.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "screens/LaunchSettingsFile.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;
using Clock = std::chrono::steady_clock;

// Taken while the program's statics are made, before main: as near the process's start as a
// program can see.
const Clock::time_point ProcessStart = Clock::now();
// Defined after ProcessStart, and so initialised after it, which keeps the clock's reading the
// earlier of the two.
const std::filesystem::path Assets = BRINDLEMOOR_ASSETS_DIR;
constexpr double RestBudgetMs = 200;
// Counted by hand from the launch's own steps. It must change with them, or the rest is computed
// wrongly.
constexpr int LaunchFrameWaits = 5;
constexpr double FrameBudgetMs = 33;
constexpr double PeakMemoryBudgetMb = 150;
constexpr double GrowthBudgetMb = 8;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Only the exact value 1 opens a window; an unset variable or any other text means headless.
bool InWindow() {
    const char* window = std::getenv("BRINDLEMOOR_BENCH_WINDOW");
    return window != nullptr && std::string(window) == "1";
}

// A data folder of its own, removed afterwards; the user's is never touched.
struct ScratchPlatform {
    // The process id keeps simultaneous runs apart. The field comes before platform, whose
    // initialiser uses it. Both benchmarks of one process get the same name, so each has to leave
    // nothing behind for the next.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brindlemoor-startup-bench-" + std::to_string(::getpid()));
    services::ScopedPlatform platform{services::PlatformServices{
        std::make_shared<services::FileAssets>(Assets),
        std::make_shared<services::FakeDevice>("bench", folder), nullptr, nullptr}};
    ~ScratchPlatform() {
        // Pending saves finish before the folder goes, otherwise a late write could meet a missing
        // folder or bring it back. This body runs before the members are destroyed, so the
        // platform is still in place while the work ends.
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
        std::filesystem::remove_all(folder);
    }
};

sdl::SdlHostSettings HostSettings() {
    sdl::SdlHostSettings settings;
    settings.headless = !InWindow();
    settings.fontsFolder = Assets / "fonts";
    return settings;
}

// Where `target` takes a tap, in input coordinates, if a press there reaches it now.
std::optional<core::Vec2> TapPoint(const engine::GameObject& target, core::Vec2 interfacePoint) {
    const ui::EventSystem* events = ui::EventSystem::Current();
    if (events == nullptr) {
        return std::nullopt;
    }
    // The ray may hit a child of the target, such as a label on a button, so the search climbs
    // from the hit through its parents. It gives nothing when it runs out of parents, which is
    // what happens when something else covers the point.
    for (const engine::GameObject* hit = events->Raycast(interfacePoint); hit != nullptr;
         hit = hit->Transform().Parent() == nullptr ? nullptr : &hit->Transform().Parent()->GameObject()) {
        if (hit == &target) {
            // Input counts y from the opposite edge to the interface: on a screen 1920 high,
            // interface y 300 becomes input y 1620.
            return core::Vec2{interfacePoint.x, core::LogicalScreenSize.y - interfacePoint.y};
        }
    }
    return std::nullopt;
}

// Aims at the middle of the button, the mean of two opposite corners: (100, 200) and (300, 280)
// give (200, 240). The first Main/Play button with a rectangle decides the answer, and it is empty
// while that button exists but is covered.
std::optional<core::Vec2> PlayPoint(engine::Engine& engine) {
    for (const views::SignalButton* button : engine.FindObjectsOfType<views::SignalButton>()) {
        const auto* rect = button->GetComponent<ui::RectTransform>();
        if (button->Category() == "Main" && button->Name() == "Play" && rect != nullptr) {
            const auto corners = rect->WorldCorners();
            return TapPoint(button->GameObject(),
                            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        }
    }
    return std::nullopt;
}

// Only queues the event; a later frame takes it in. The fixed pointer id makes the press and the
// release belong to one touch.
void Press(input::InputQueue& input, core::Vec2 at, input::InputEventKind kind) {
    input::InputEvent event;
    event.kind = kind;
    event.device = input::PointerDevice::Touch;
    event.pointerId = 1;
    event.position = at;
    input.Push(event);
}

void BM_StartUpToTheFirstTappableBottle(benchmark::State& state) {
    for (auto _ : state) {
        // The registered iteration counts from ProcessStart, so the time spent on statics and on
        // the benchmark library's setup is part of the total.
        const Clock::time_point runStart = state.iterations() == 0 ? ProcessStart : Clock::now();
        // Declared first so that it is destroyed last: on the early returns below, the session and
        // the host go before the data folder does.
        ScratchPlatform scratch;
        std::optional<sdl::SdlHost> host(std::in_place, HostSettings());
        const Clock::time_point hostMade = Clock::now();
        std::optional<app::GameSession> session(std::in_place, *host, Assets,
                                                std::make_shared<audio::SilentSamplePlayer>());
        const Clock::time_point sessionMade = Clock::now();
        // Read here only to learn the lengths of the deliberate delays, which are subtracted from
        // the total later.
        const screens::LaunchScreen::Settings launch =
            screens::LoadLaunchSettings(services::FileAssets(Assets), "launch");
        const double launchDelaysMs = launch.delayStart_ms + launch.delayBeforeActivation_ms;

        host::FrameLoop& loop = session->Loop();
        engine::Engine& engine = session->Runtime().Engine();
        double longestFrameMs = 0;
        int longestFrameAt = 0;
        double sceneBuildsMs = 0;
        // Each of these moments is set once, after the first frame in which it is seen, and stays
        // empty if it never comes. They are therefore exact only to a frame.
        std::optional<Clock::time_point> recordLoaded;
        std::optional<Clock::time_point> launchHidden;
        std::optional<Clock::time_point> playTapped;
        std::optional<core::Vec2> playAt;
        std::optional<Clock::time_point> generationStarted;
        std::optional<Clock::time_point> generationDone;
        std::optional<Clock::time_point> artReady;
        int frames = 0;
        int launchFrames = 0;  // until the launch hides
        double launchFramesMs = 0;
        bool released = false;
        Clock::time_point last = Clock::now();
        // The bottle is tested before the next frame runs, so the loop stops without paying for a
        // frame that is not needed, and frames holds the number that did run.
        for (;; ++frames) {
            // A bottle of level 1 takes a tap when a press at its place reaches it.
            level::LevelManager* level = session->Level();
            if (level != nullptr && !level->IsLoading() && !level->GlassInstaces().empty()) {
                level::GlassUnit& glass = *level->GlassInstaces().front();
                // Being interactable is not enough: the raycast also has to reach the bottle,
                // which it does not while a screen still covers it.
                if (glass.Interactable() &&
                    TapPoint(glass.GameObject(), ui::ScreenPointOf(glass.GameObject()))) {
                    break;
                }
            }
            // A limit of 60 * 30 = 1800 frames, counted in frames and not in seconds, so that a
            // start-up that hangs ends as a missed target.
            if (frames > 60 * 30) {
                bench::MissTarget(state, "no bottle of level 1 took a tap within 30 s of frames");
                return;
            }
            const Clock::time_point frameStart = Clock::now();
            // The game advances by the real time since the previous frame began, capped at 0.1 s.
            // After a stall of 250 ms it moves on by 100 ms only.
            const double played = std::min(MsBetween(last, frameStart) / 1000, 0.1);
            last = frameStart;
            // Both values are taken before the frame, since the frame itself serves the requests
            // and changes the list of scenes.
            const bool building = engine.Scenes().HasPendingRequests();
            const size_t scenesBefore = engine.Scenes().LoadedScenes().size();
            loop.RunFrame(played);
            const Clock::time_point frameEnd = Clock::now();
            const double frameMs = MsBetween(frameStart, frameEnd);
            if (frameMs > longestFrameMs) {
                longestFrameMs = frameMs;
                longestFrameAt = frames;
            }
            // The whole frame is booked as a scene build when requests were pending and the number
            // of loaded scenes changed, so the figure includes the frame's other work.
            if (building && engine.Scenes().LoadedScenes().size() != scenesBefore) {
                sceneBuildsMs += frameMs;
            }
            const screens::LaunchScreen::Status& status = session->Launch();
            // Ends the run at once with the launch's own error, instead of idling up to the frame
            // limit.
            if (status.phase == screens::LaunchScreen::Phase::Failed) {
                bench::MissTarget(state, "the launch failed: " + status.error);
                return;
            }
            // Comes before launchHidden is set below, so the frame in which the launch hides still
            // counts towards the mean frame length.
            if (!launchHidden) {
                launchFrames += 1;
                launchFramesMs += frameMs;
            }
            // Any phase past these three means the launch has let go of the screen. Failed cannot
            // arrive here, as it has already returned above.
            if (!launchHidden && status.phase != screens::LaunchScreen::Phase::Waiting &&
                status.phase != screens::LaunchScreen::Phase::Loading &&
                status.phase != screens::LaunchScreen::Phase::Activating) {
                launchHidden = frameEnd;
            }
            data::UserData* record = session->UserData();
            if (!recordLoaded && record != nullptr && record->Loaded()) {
                recordLoaded = frameEnd;
            }
            if (!artReady && !loop.Sprites().IsPreparing()) {
                artReady = frameEnd;
            }
            // Play is pressed in the first frame a press there reaches it, and released in the next.
            if (playAt && !released) {
                Press(loop.Input(), *playAt, input::InputEventKind::PointerUp);
                released = true;
            } else if (!playAt && launchHidden) {
                // Stays empty while Play is missing or covered, so it is asked again after every
                // frame until a press would land.
                playAt = PlayPoint(engine);
                if (playAt) {
                    Press(loop.Input(), *playAt, input::InputEventKind::PointerDown);
                    playTapped = frameEnd;
                }
            }
            // Loading is only sampled between frames. If it begins and ends inside a single frame,
            // neither moment is set and generation_ms is reported as -1.
            if (level != nullptr && level->IsLoading() && !generationStarted) {
                generationStarted = frameEnd;
            }
            if (generationStarted && !generationDone && level != nullptr && !level->IsLoading()) {
                generationDone = frameEnd;
            }
        }
        const Clock::time_point tappable = Clock::now();
        const double totalMs = MsBetween(runStart, tappable);
        // Before its hide the launch waits single frames five times on purpose (two, then one after
        // each delay and one before the second): counted at its frames' mean length.
        const double launchFrameWaitsMs = LaunchFrameWaits * launchFramesMs / std::max(1, launchFrames);
        const double deliberateMs = launchDelaysMs + launchFrameWaitsMs;
        // Only this remainder is held to the budget. A total of 900 ms with 600 ms of delays and
        // 80 ms of frame waits leaves 220 ms, which misses the 200 ms target.
        const double restMs = totalMs - deliberateMs;
        state.counters["total_ms"] = totalMs;
        state.counters["launch_delays_ms"] = launchDelaysMs;
        state.counters["launch_frame_waits_ms"] = launchFrameWaitsMs;
        state.counters["rest_ms"] = restMs;
        state.counters["process_to_host_ms"] = MsBetween(runStart, hostMade);
        state.counters["assets_and_session_ms"] = MsBetween(hostMade, sessionMade);
        // Here and below, -1 marks a moment that was never seen, which keeps it apart from a true
        // 0 ms.
        state.counters["art_on_workers_ms"] = artReady ? MsBetween(sessionMade, *artReady) : -1;
        state.counters["scene_build_frames_ms"] = sceneBuildsMs;
        state.counters["record_load_ms"] = recordLoaded ? MsBetween(sessionMade, *recordLoaded) : -1;
        state.counters["hide_to_play_ms"] =
            launchHidden && playTapped ? MsBetween(*launchHidden, *playTapped) : -1;
        state.counters["play_to_tappable_ms"] = playTapped ? MsBetween(*playTapped, tappable) : -1;
        state.counters["generation_ms"] =
            generationStarted && generationDone ? MsBetween(*generationStarted, *generationDone) : -1;
        state.counters["longest_frame_ms"] = longestFrameMs;
        state.counters["longest_frame_index"] = longestFrameAt;
        state.counters["frames"] = frames;
        std::printf(
            "start-up (%s): %.0f ms = deliberate waits %.0f ms (the launch's delays, %d + %d ms, and its %d "
            "frame waits, %.0f ms; the main screen's %.0f ms fade-in plays meanwhile and holds no tap) + the "
            "rest, %.1f ms\n",
            InWindow() ? "window" : "headless", totalMs, deliberateMs, launch.delayStart_ms,
            launch.delayBeforeActivation_ms, LaunchFrameWaits, launchFrameWaitsMs,
            app::MetaScene::ShowSeconds * 1000, restMs);
        std::printf("  renderer: %s\n", host->RendererName().c_str());
        // Printed before the budgets are checked, so the split can be read even when the run is
        // then marked as failed.
        for (const auto& [name, counter] : state.counters) {
            std::printf("  %s = %.1f\n", name.c_str(), counter.value);
        }
        // The session was built on the host, so it has to go first.
        session.reset();
        host.reset();
        // Reaching the budget exactly is already a miss, here and for the longest frame.
        if (restMs >= RestBudgetMs) {
            bench::MissTarget(state,
                              "start-up took " + std::to_string(restMs) + " ms beyond its deliberate waits");
        }
        if (longestFrameMs >= FrameBudgetMs) {
            bench::MissTarget(state, "a start-up frame took " + std::to_string(longestFrameMs) + " ms");
        }
    }
}
// One iteration, because a process starts only once.
BENCHMARK(BM_StartUpToTheFirstTappableBottle)->Iterations(1)->Unit(benchmark::kMillisecond);

// What `brindlemoor --headless --autoplay 20` does: the launch, Play, each level by taps and the next
// one, drawing one frame in thirty.
void BM_MemoryOfTwentyLevelsPlayedThroughTheScreens(benchmark::State& state) {
    constexpr int Levels = 20;
    for (auto _ : state) {
        ScratchPlatform scratch;
        sdl::SdlHost host(HostSettings());
        // Null until the session calls the scene callback below; every use in the loop checks for
        // that.
        app::AutoPlayer* player = nullptr;
        app::GameSession session(
            host, Assets, std::make_shared<audio::SilentSamplePlayer>(), [&](engine::Scene& scene) {
                // The callback names the session that is being constructed in the same statement,
                // so it may run only after that constructor has finished.
                player = &scene.CreateObject("AutoPlayer")
                              .AddComponent<app::AutoPlayer>(session.Loop().Input(), Levels);
            });
        // Zero means not sampled yet, which makes the reading after level 5 happen once.
        long atFive = 0;
        for (std::int64_t frame = 1; player == nullptr || !player->Finished(); ++frame) {
            // At 60 frames a second this allows 180 s of game time for each level: 60 * 180 * 20 =
            // 216000 frames in all.
            if (frame > std::int64_t{60} * 180 * Levels) {
                bench::MissTarget(state, "the automatic play did not finish");
                return;
            }
            // Frames 30, 60, 90 and so on are drawn. Both calls advance the game by the same step,
            // so skipping the drawing does not change the play.
            if (frame % 30 == 0) {
                session.Loop().RunFrame(1.0 / 60);
            } else {
                session.Loop().RunFrameWithoutDrawing(1.0 / 60);
            }
            if (atFive == 0 && player != nullptr && player->Completed() == 5) {
                atFive = bench::MemoryKilobytes("VmRSS");
            }
        }
        // Growth compares the resident size now with the one after level 5, leaving out what the
        // start and the first levels load. It can be negative, hence the sign in the printed
        // format.
        const double growthMb = static_cast<double>(bench::MemoryKilobytes("VmRSS") - atFive) / 1024;
        // The peak belongs to the whole process, so whatever ran earlier in it counts too.
        const double peakMb = static_cast<double>(bench::MemoryKilobytes("VmHWM")) / 1024;
        state.counters["levels"] = player->Completed();
        state.counters["peak_rss_mb"] = peakMb;
        state.counters["growth_5_to_20_mb"] = growthMb;
        std::printf("autoplay %d through the screens: peak RSS %.1f MB, %+.1f MB from level 5 to 20\n",
                    Levels, peakMb, growthMb);
        // A peak of exactly 150 MB misses, while growth of exactly 8 MB still passes.
        if (peakMb >= PeakMemoryBudgetMb || growthMb > GrowthBudgetMb) {
            bench::MissTarget(state, "memory over its budget: peak " + std::to_string(peakMb) +
                                         " MB, growth " + std::to_string(growthMb) + " MB");
        }
    }
}
BENCHMARK(BM_MemoryOfTwentyLevelsPlayedThroughTheScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Sets the override before any benchmark can create a session, then hands over to the shared
// runner, whose result becomes the exit status.
int main(int argc, char** argv) {
    // As the game's own automatic play: no consent dialog over the board it taps.
    brindlemoor::ads::AppodealSimplifierConfigInitializer::SetOverride({{"sdk", "none"}});
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
