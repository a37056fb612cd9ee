#include "platform/host/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/render/AnimationPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/EngineSettings.h"

namespace brindlemoor::host {
namespace {

// The usual frame when the engine names no target rate.
constexpr double DefaultFrameSeconds = 1.0 / 60;

}  // namespace

FrameLoop::FrameLoop(host::Host& frameHost, runtime::Runtime& frameRuntime)
    : FrameLoop(frameHost, frameRuntime.Engine(), &frameRuntime,
                [&frameRuntime](double seconds) { frameRuntime.RunFrame(seconds); }) {}

FrameLoop::FrameLoop(host::Host& frameHost, engine::Engine& frameEngine, std::function<void(double)> runFrame)
    : FrameLoop(frameHost, frameEngine, nullptr, std::move(runFrame)) {}

FrameLoop::FrameLoop(host::Host& frameHost, engine::Engine& frameEngine, runtime::Runtime* frameRuntime,
                     std::function<void(double)> runFrame)
    : host(frameHost),
      engine(frameEngine),
      runtime(frameRuntime),
      runEngineFrame(std::move(runFrame)),
      renders(frameEngine),
      shapes(frameHost.Graphics()),
      texts(frameHost.Graphics(), frameHost.Text()),
      drawing(frameHost.Graphics()),
      shown(frameHost.Graphics()) {
    renders.SetSprites(&sprites);
    engine.SetMainThreadWakeUp(host.WakeUp());
}

FrameLoop::~FrameLoop() {
    engine.SetMainThreadWakeUp({});
}

void FrameLoop::RunFrame(double deltaSeconds, const std::optional<std::filesystem::path>& screenshot) {
    RunFrameWithoutDrawing(deltaSeconds);

    const core::Vec2 screen = host.LogicalSize();
    engine::Camera* camera = engine.MainCamera();
    if (camera != nullptr) {
        camera->SetAspect(screen.x / screen.y);
    }
    renders.Build(camera, screen);
    drawing.Restart();
    renders.Draw(drawing);
    const bool redraw = host.TakeRedrawRequest();
    pictureUnchanged = drawnOnce && clearColor == shownClearColor && drawing.SameDrawing(shown);
    lastFrameDrawn = !skipUnchanged || !pictureUnchanged || redraw || screenshot.has_value();
    if (lastFrameDrawn) {
        host.BeginDraw(clearColor);
        drawing.Replay();
        if (screenshot.has_value()) {
            host.SaveScreenshot(*screenshot);
        }
        host.Present();
        std::swap(drawing, shown);
        shownClearColor = clearColor;
        drawnOnce = true;
    }
    texts.EndFrame();
}

void FrameLoop::RunFrameWithoutDrawing(double deltaSeconds) {
    const bool wasAway = engine.IsApplicationPaused();
    bool wentAway = false;
    host.PollEvents(input);
    input.BeginFrame();
    lastFrameHadInput = !input.Events().empty();
    for (const input::InputEvent& event : input.Events()) {
        if (event.kind == input::InputEventKind::Quit) {
            quitRequested = true;
        } else if (event.kind == input::InputEventKind::Background ||
                   event.kind == input::InputEventKind::Foreground) {
            wentAway = wentAway || event.kind == input::InputEventKind::Background;
            engine.SetApplicationPaused(event.kind == input::InputEventKind::Background);
        }
    }
    runEngineFrame(PlayedSeconds(deltaSeconds, wasAway || wentAway));
    sprites.UploadPrepared(PreparedUploadsPerFrame);
    texts.UploadPrepared(PreparedTextUploadsPerFrame);
    lastFrameDrawn = false;
    pictureUnchanged = false;
}

double FrameLoop::PlayedSeconds(double deltaSeconds, bool wasAway) {
    const double waited = std::exchange(waitedSeconds, 0);
    if (engine.IsApplicationPaused()) {
        return 0;  // the time in the background is not played
    }
    if (wasAway) {
        // Back from the background: a usual frame, not the time spent away.
        const int rate = engine.TargetFrameRate();
        return std::min(deltaSeconds, rate >= 1 ? 1.0 / rate : DefaultFrameSeconds);
    }
    const double longest = settings::EngineSettings::Process().MaximumDeltaTime().Value() + waited;
    return std::min(deltaSeconds, longest);
}

bool FrameLoop::IsIdle() const {
    if (!pictureUnchanged || lastFrameHadInput || runtime == nullptr) {
        return false;
    }
    return !runtime->HasPendingWork() && !engine.Scenes().HasPendingRequests() &&
           !engine.HasMainThreadWork() && !sprites.IsPreparing() && !texts.IsPreparing() &&
           !AnythingAnimating();
}

bool FrameLoop::AnythingAnimating() const {
    const auto players = engine.FindObjectsOfType<render::AnimationPlayer>();
    const auto particles = engine.FindObjectsOfType<render::ParticleSystem>();
    return std::any_of(players.begin(), players.end(),
                       [](const auto* player) { return player->IsPlaying(); }) ||
           std::any_of(particles.begin(), particles.end(),
                       [](const auto* system) { return system->IsPlaying(); });
}

void FrameLoop::WaitForNextFrame(double frameStart, double frameSeconds) {
    waitedSeconds = 0;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames itself: it calls each one at the display's rate.
    static_cast<void>(frameStart);
    static_cast<void>(frameSeconds);
#else
    const double rest = frameSeconds - (host.NowSeconds() - frameStart);
    if (IsIdle()) {
        const double before = host.NowSeconds();
        host.WaitForEvents(std::max(rest, IdleWaitLimitSeconds));
        waitedSeconds = host.NowSeconds() - before;
    } else if (rest > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
#endif
}

}  // namespace brindlemoor::host
