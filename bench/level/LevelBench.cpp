// Level play's frame costs and memory: frames of a 16-bottle level with a pour in flight, with the
// liquids' symbols off and on (update and render list on a null host, also with a pop-up opening
// over it, which must stay under 1 ms, and with the board's exact check after every pour, whose
// longest frame must stay under 4 ms; the full software-rendered frame at 1080 x 1920), the longest
// main-thread frame of a fresh game drawn by SDL's software renderer (its start, while its sprites
// are prepared on workers and uploaded, which must stay under 33 ms as must the first use of the
// sprites the level does not show; then a 14-bottle level generated and a hint searched), and the
// memory of twenty levels played automatically.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameScene.h"
#include "app/GameSession.h"
#include "data/prefs/SymbolsPreference.h"
#include "data/saver/SaverBase.h"
#include "level/LevelContent.h"
#include "level/LevelManager.h"
#include "level/WinnabilityCheck.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/NullHost.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/Random.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;

constexpr double Frame = 1.0 / 60;
const std::filesystem::path Assets = BRINDLEMOOR_ASSETS_DIR;

// The first level number whose level has `bottles` bottles (colours + 2).
int LevelWithBottles(int bottles) {
    const auto palette = level::LoadPalette(Assets / "palette.json");
    const auto levels = level::LoadLevelsData(Assets / "levels.json");
    for (int number = 1; number < 100000; ++number) {
        puzzle::Random random(puzzle::LevelSeed(number, levels));
        if (static_cast<int>(puzzle::GenerateColorsData(random, palette).size()) + 2 == bottles) {
            return number;
        }
    }
    throw std::runtime_error("No level has " + std::to_string(bottles) + " bottles");
}

// A game in a scratch data folder on the given host; `addToScene` adds objects to its level scene.
class Game {
public:
    using SceneAddition = std::function<void(runtime::Runtime&, engine::Scene&)>;

    explicit Game(host::Host& host, SceneAddition addToScene = {})
        : scratch(std::filesystem::temp_directory_path() /
                  ("brindlemoor-bench-" + std::to_string(::getpid()))),
          platform(services::PlatformServices{std::make_shared<services::FileAssets>(Assets),
                                              std::make_shared<services::FakeDevice>("bench", scratch),
                                              nullptr, nullptr}),
          session(std::in_place, host, Assets, std::make_shared<audio::SilentSamplePlayer>(),
                  [this, addToScene](engine::Scene& scene) {
                      if (addToScene) {
                          addToScene(session->Runtime(), scene);
                      }
                  }) {
        // Play on the main screen, as soon as the launch is over, starts the saved level; wait until
        // it stands.
        bool played = false;
        startLongestFrame = RunUntil([this, &played] {
            if (!played && !session->Launch().IsRunning()) {
                played = true;
                Signals().PublishButton({"Main", "Play", {}});
            }
            return session->Level() != nullptr && !session->Level()->IsLoading() &&
                   !session->Level()->GlassInstaces().empty();
        });
    }
    ~Game() {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
        std::filesystem::remove_all(scratch);
    }

    level::LevelManager& Level() { return *session->Level(); }
    views::Signals& Signals() { return session->Runtime().Project().Resolve<views::Signals>(); }
    std::size_t VerticesDrawn() { return session->Loop().Renders().Vertices().size(); }
    render::SpriteLibrary& Sprites() { return session->Loop().Sprites(); }
    // The longest frame until the first level stood, in milliseconds.
    double StartLongestFrame() const { return startLongestFrame; }
    // Runs frames until `condition` holds; returns the longest frame in milliseconds.
    double RunUntil(const std::function<bool()>& condition) {
        double longest = 0;
        while (!condition()) {
            const auto start = std::chrono::steady_clock::now();
            session->Loop().RunFrame(Frame);
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return longest;
    }
    template <typename T>
    T Await(tasks::Task<T> task) {
        RunUntil([&] { return task.IsDone(); });
        return task.Result();
    }
    void Await(tasks::Task<> task) {
        RunUntil([&] { return task.IsDone(); });
    }
    void RunFrame() { session->Loop().RunFrame(Frame); }
    // The liquids show their symbols when `shown` (the player's setting, off at first).
    void ShowSymbols(bool shown) { data::SymbolsPreference().SetValue(shown); }

    // The largest board: the 14-bottle level and two extra bottles.
    void BuildSixteenBottles() {
        if (!Await(Level().StartLevel(LevelWithBottles(14))) || Level().GlassInstaces().size() != 14) {
            throw std::runtime_error("The 14-bottle level did not start");
        }
        Await(Level().AddEmptyBottle());
        Await(Level().AddEmptyBottle());
    }
    // Keeps a pour and its stream in flight: the first bottle's top run into one extra bottle,
    // then between the two extra bottles, one of which is always empty.
    void KeepPouring() {
        if (pour.has_value() && !pour->IsDone()) {
            return;
        }
        const auto& glasses = Level().GlassInstaces();
        level::GlassUnit* from = glasses[pours == 0 ? 0 : (pours % 2 == 1 ? 14 : 15)];
        level::GlassUnit* to = glasses[pours % 2 == 0 ? 14 : 15];
        ++pours;
        pour.emplace(from->DropColorTo(*to));
    }

private:
    std::filesystem::path scratch;
    services::ScopedPlatform platform;
    std::optional<app::GameSession> session;
    double startLongestFrame = 0;
    std::optional<tasks::Task<std::optional<puzzle::History::Data>>> pour;
    int pours = 0;
};

void BM_SixteenBottlesPouringUpdateAndRenderList(benchmark::State& state) {
    host::NullHost host;
    Game game(host);
    game.ShowSymbols(state.range(0) == 1);
    game.BuildSixteenBottles();
    for (auto _ : state) {
        game.KeepPouring();
        game.RunFrame();
    }
}
BENCHMARK(BM_SixteenBottlesPouringUpdateAndRenderList)
    ->ArgName("symbols")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// CPU seconds the calling thread has used: a frame's cost, whatever else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A settings-like pop-up on its own canvas: a dimmer that fades in, a panel that scales in after a
// short delay, a title and three labelled buttons, one of them pulsing.
void AddPopUp(runtime::Runtime& runtime, engine::Scene& scene) {
    auto& canvasObject = scene.CreateObject("PopUpCanvas");
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(10);
    auto& root = canvasObject.AddChild("Popup");
    root.SetActive(false);  // authored closed
    auto& rootRect = root.AddComponent<ui::RectTransform>();
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<ui::Image>().SetColor({0, 0, 0, 0.6f});
    root.AddComponent<ui::TweenAnimation>(
        runtime.Tweens(),
        ui::TweenAnimation::Settings{
            .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 1.0f, .duration = 0.25});
    auto& panel = root.AddChild("Panel");
    panel.AddComponent<ui::RectTransform>().SetSizeDelta({800, 1000});
    panel.AddComponent<ui::Image>().SetColor({0.95f, 0.93f, 0.88f, 1});
    panel.AddComponent<ui::TweenAnimation>(
        runtime.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                       .from = core::Vec3{0, 0, 1},
                                                       .to = core::Vec3{1, 1, 1},
                                                       .duration = 0.3,
                                                       .ease = tween::Ease::OutBack,
                                                       .delay = 0.05});
    auto& title = panel.AddChild("Title");
    auto& titleRect = title.AddComponent<ui::RectTransform>();
    titleRect.SetSizeDelta({700, 120});
    titleRect.SetAnchoredPosition({0, 380});
    title.AddComponent<ui::Text>().SetValue("Settings");
    for (int i = 0; i < 3; ++i) {
        auto& button = panel.AddChild("Button");
        auto& buttonRect = button.AddComponent<ui::RectTransform>();
        buttonRect.SetSizeDelta({600, 140});
        buttonRect.SetAnchoredPosition({0, 150.0f - 200.0f * static_cast<float>(i)});
        button.AddComponent<ui::Image>().SetColor({0.3f, 0.6f, 0.9f, 1});
        button.AddComponent<ui::Button>();
        if (i == 2) {
            button.AddComponent<ui::TweenAnimation>(
                runtime.Tweens(), ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                                               .from = core::Vec3{1, 1, 1},
                                                               .to = core::Vec3{1.08f, 1.08f, 1},
                                                               .duration = 0.6,
                                                               .loops = -1});
        }
        auto& label = button.AddChild("Label");
        auto& labelRect = label.AddComponent<ui::RectTransform>();
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetSizeDelta({0, 0});
        label.AddComponent<ui::Text>().SetValue(i == 2 ? "Watch a video" : "Option " + std::to_string(i + 1));
    }
    root.AddComponent<views::View>(runtime.Project().Resolve<views::Signals>(), "Popup", "Settings");
}

// Every measured frame has the pop-up opening over the pouring board; between openings it closes
// unmeasured. Frames are timed in the main thread's CPU time; fails when the mean is over 1 ms.
void BM_PopUpOpeningOverSixteenBottlesPouringUpdateAndRenderList(benchmark::State& state) {
    constexpr double BudgetMilliseconds = 1.0;
    host::NullHost host;
    Game game(host, AddPopUp);
    game.ShowSymbols(state.range(0) == 1);
    game.BuildSixteenBottles();
    views::View* popup = game.Signals().FindView("Popup", "Settings");
    if (popup == nullptr) {
        bench::MissTarget(state, "the pop-up is not registered");
        return;
    }
    game.RunFrame();
    const std::size_t boardVertices = game.VerticesDrawn();
    std::size_t popupVertices = 0;
    double total = 0;
    double longest = 0;
    int frames = 0;
    int openingFrames = 0;
    for (auto _ : state) {
        if (openingFrames == 0) {
            popup->Show();
        }
        game.KeepPouring();
        const double start = ThreadSeconds();
        game.RunFrame();
        const double seconds = ThreadSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds * 1000;
        longest = std::max(longest, seconds * 1000);
        ++frames;
        popupVertices = std::max(popupVertices, game.VerticesDrawn());
        if (++openingFrames * Frame >= 0.35) {  // the panel's delay and scale are done
            popup->Hide();
            while (popup->GameObject().ActiveSelf()) {
                game.KeepPouring();
                game.RunFrame();
            }
            openingFrames = 0;
        }
    }
    const double mean = frames > 0 ? total / frames : 0;
    state.counters["mean_frame_ms"] = mean;
    state.counters["longest_frame_ms"] = longest;
    if (popupVertices <= boardVertices) {
        bench::MissTarget(state, "the pop-up drew nothing");
    } else if (mean > BudgetMilliseconds) {
        bench::MissTarget(state, "mean frame " + std::to_string(mean) + " ms of CPU is over the 1 ms budget");
    }
}
BENCHMARK(BM_PopUpOpeningOverSixteenBottlesPouringUpdateAndRenderList)
    ->ArgName("symbols")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Pours by taps, each followed by the exact check of the board off the main thread: level 2 played
// into a position it cannot be won from (the lost notice shows), then the 16-bottle board poured
// between its two extra bottles. Every frame from the first tap until the last check is answered is
// timed in the main thread's CPU time; fails when the longest is over 4 ms.
void BM_LongestFrameWhileTheBoardIsCheckedAfterPours(benchmark::State& state) {
    constexpr double BudgetMilliseconds = 4.0;
    host::NullHost host;
    Game game(host);
    level::WinnabilityCheck* check = game.Level().GetComponent<level::WinnabilityCheck>();
    views::View* notice = game.Signals().FindView("Screen", "GameLost");
    if (check == nullptr || notice == nullptr) {
        bench::MissTarget(state, "the level has no winnability check or no lost notice");
        return;
    }
    double longest = 0;
    int frames = 0;
    int checks = 0;
    bool noticeShown = false;
    const rx::Subscription answers =
        check->OnAnswer().Subscribe([&](const puzzle::Winnability&) { ++checks; });
    const auto timedFrame = [&] {
        const double start = ThreadSeconds();
        game.RunFrame();
        longest = std::max(longest, (ThreadSeconds() - start) * 1000);
        ++frames;
    };
    const auto pour = [&](int from, int to) {
        const std::size_t before = game.Level().History().queue.size();
        const auto& glasses = game.Level().GlassInstaces();
        glasses.at(static_cast<std::size_t>(from))->GetComponent<ui::Button>()->Press();
        glasses.at(static_cast<std::size_t>(to))->GetComponent<ui::Button>()->Press();
        while (game.Level().History().queue.size() == before || check->IsSearching()) {
            timedFrame();
        }
        noticeShown = noticeShown || notice->IsVisible();
    };
    for (auto _ : state) {
        game.Await(game.Level().StartLevel(2));
        game.RunUntil([&] { return !check->IsSearching(); });
        for (const auto& [from, to] : {std::pair{2, 6}, std::pair{2, 8}, std::pair{0, 3}, std::pair{6, 2}}) {
            pour(from, to);
        }
        game.BuildSixteenBottles();
        game.RunUntil([&] { return !check->IsSearching(); });
        pour(0, 14);
        for (int i = 0; i < 6; ++i) {
            pour(i % 2 == 0 ? 14 : 15, i % 2 == 0 ? 15 : 14);
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
    state.counters["checks"] = checks;
    if (!noticeShown) {
        bench::MissTarget(state, "the lost notice did not show on the lost board");
    } else if (longest > BudgetMilliseconds) {
        bench::MissTarget(state, "the longest frame while the board is checked took " +
                                     std::to_string(longest) + " ms of CPU, over the 4 ms budget");
    }
}
BENCHMARK(BM_LongestFrameWhileTheBoardIsCheckedAfterPours)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SixteenBottlesPouringFullFrame1080x1920(benchmark::State& state) {
    sdl::SdlHostSettings settings;
    settings.headless = true;
    settings.fontsFolder = Assets / "fonts";
    sdl::SdlHost host(settings);
    Game game(host);
    game.ShowSymbols(state.range(0) == 1);
    game.BuildSixteenBottles();
    for (auto _ : state) {
        game.KeepPouring();
        game.RunFrame();
    }
}
BENCHMARK(BM_SixteenBottlesPouringFullFrame1080x1920)
    ->ArgName("symbols")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The main thread's part of preparing every sprite of the game: the uploads of pixels drawn on
// workers, all at once and in the frame loop's batches.
struct UploadCosts {
    double all = 0;
    double longestBatch = 0;
};

UploadCosts MeasureUploads(host::Host& host) {
    UploadCosts costs;
    core::ThreadPool pool;
    for (bool batched : {false, true}) {
        render::ShapeCache shapes(host.Graphics());
        render::SpriteLibrary sprites(shapes);
        app::GameScene::RegisterSprites(sprites);
        sprites.PrepareAllAsync(pool);
        pool.WaitIdle();
        const int limit = batched ? host::FrameLoop::PreparedUploadsPerFrame : sprites.Count();
        while (sprites.IsPreparing()) {
            const auto start = std::chrono::steady_clock::now();
            sprites.UploadPrepared(limit);
            const double spent = MillisecondsSince(start);
            if (batched) {
                costs.longestBatch = std::max(costs.longestBatch, spent);
            } else {
                costs.all += spent;
            }
        }
    }
    return costs;
}

void BM_LongestFrameWhileGeneratingAndSearchingAHint(benchmark::State& state) {
    // The longest a main-thread frame may take from the first frame until the first level stands,
    // and the first use of the sprites the level does not show.
    constexpr double BudgetMilliseconds = 33;
    const int level = LevelWithBottles(14);
    double worstStart = 0;
    double worstPreparing = 0;
    double worstOtherSprites = 0;
    for (auto _ : state) {
        // A fresh game drawn for real, so every sprite's first use is timed: its session prepares
        // the sprites on workers from its start.
        sdl::SdlHostSettings settings;
        settings.headless = true;
        settings.fontsFolder = Assets / "fonts";
        sdl::SdlHost host(settings);
        Game game(host);
        const int drawnAtStart = game.Sprites().Count() - static_cast<int>(game.Sprites().Undrawn().size());
        const std::vector<std::string> others = game.Sprites().Undrawn();
        // The rest of the preparation comes through the frames that follow.
        int preparingFrames = 0;
        const double preparing =
            game.RunUntil([&] { return !game.Sprites().IsPreparing() || ++preparingFrames > 600; });
        // The skins the level does not show are first used when the board of all skins or the shop
        // shows them: used here at once, as one frame.
        const auto firstUseStart = std::chrono::steady_clock::now();
        for (const std::string& name : others) {
            game.Sprites().Find(name);
        }
        const double otherSprites = MillisecondsSince(firstUseStart);
        if (game.Sprites().IsPreparing()) {
            bench::MissTarget(state, "the sprites' preparation did not finish in 600 frames");
            return;
        }
        // Another level first, so the 14-bottle level is generated again rather than taken from the cache.
        auto first = game.Level().StartLevel(1);
        const double other = game.RunUntil([&] { return first.IsDone(); });
        auto build = game.Level().StartLevel(level);
        const double generating = game.RunUntil([&] { return build.IsDone(); });
        auto hint = game.Level().ShowHint();
        const double searching = game.RunUntil([&] { return hint.IsDone(); });
        const UploadCosts uploads = MeasureUploads(host);
        state.counters["longest_start_frame_ms"] = game.StartLongestFrame();
        state.counters["longest_preparing_frame_ms"] = preparing;
        state.counters["preparing_frames"] = preparingFrames;
        state.counters["preparation_uploads_ms"] = uploads.all;
        state.counters["longest_upload_batch_ms"] = uploads.longestBatch;
        state.counters["other_sprites_first_use_ms"] = otherSprites;
        state.counters["longest_generation_frame_ms"] = std::max(other, generating);
        state.counters["longest_hint_frame_ms"] = searching;
        state.counters["longest_frame_ms"] =
            std::max({game.StartLongestFrame(), preparing, otherSprites, other, generating, searching});
        state.counters["sprites_drawn_at_start"] = drawnAtStart;
        state.counters["sprites"] = game.Sprites().Count();
        worstStart = std::max(worstStart, game.StartLongestFrame());
        worstPreparing = std::max(worstPreparing, preparing);
        worstOtherSprites = std::max(worstOtherSprites, otherSprites);
    }
    const auto over = [&](double value) { return value > BudgetMilliseconds; };
    if (over(worstStart) || over(worstPreparing) || over(worstOtherSprites)) {
        bench::MissTarget(state, "a main-thread frame is over the 33 ms budget: start " +
                                     std::to_string(worstStart) + " ms, while preparing " +
                                     std::to_string(worstPreparing) + " ms, other sprites' first use " +
                                     std::to_string(worstOtherSprites) + " ms");
    }
}
BENCHMARK(BM_LongestFrameWhileGeneratingAndSearchingAHint)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MemoryOfTwentyLevelsPlayedAutomatically(benchmark::State& state) {
    for (auto _ : state) {
        host::NullHost host;
        Game game(host);
        long atFive = 0;
        for (int number = 1; number <= 20; ++number) {
            game.Await(game.Level().StartLevel(number));
            game.Await(game.Level().PlayAutoCompletion());
            if (number == 5) {
                atFive = bench::MemoryKilobytes("VmRSS");
            }
        }
        state.counters["rss_level5_MB"] = static_cast<double>(atFive) / 1024;
        state.counters["rss_level20_MB"] = static_cast<double>(bench::MemoryKilobytes("VmRSS")) / 1024;
        state.counters["peak_MB"] = static_cast<double>(bench::MemoryKilobytes("VmHWM")) / 1024;
    }
}
BENCHMARK(BM_MemoryOfTwentyLevelsPlayedAutomatically)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
