#include "platform/host/FrameLoop.h"

#include <utility>

namespace brindlemoor::host {

FrameLoop::FrameLoop(host::Host& frameHost, runtime::Runtime& runtime)
    : FrameLoop(frameHost, runtime.Engine(), [&runtime](double seconds) { runtime.RunFrame(seconds); }) {}

FrameLoop::FrameLoop(host::Host& frameHost, engine::Engine& frameEngine, std::function<void(double)> runFrame)
    : host(frameHost),
      engine(frameEngine),
      runEngineFrame(std::move(runFrame)),
      renders(frameEngine),
      shapes(frameHost.Graphics()),
      texts(frameHost.Graphics(), frameHost.Text()) {
    renders.SetSprites(&sprites);
}

void FrameLoop::RunFrame(double deltaSeconds, const std::optional<std::filesystem::path>& screenshot) {
    RunFrameWithoutDrawing(deltaSeconds);

    const core::Vec2 screen = host.LogicalSize();
    engine::Camera* camera = engine.MainCamera();
    if (camera != nullptr) {
        camera->SetAspect(screen.x / screen.y);
    }
    renders.Build(camera, screen);
    host.BeginDraw(clearColor);
    renders.Draw(host.Graphics());
    if (screenshot.has_value()) {
        host.SaveScreenshot(*screenshot);
    }
    host.Present();
    texts.EndFrame();
}

void FrameLoop::RunFrameWithoutDrawing(double deltaSeconds) {
    host.PollEvents(input);
    input.BeginFrame();
    for (const input::InputEvent& event : input.Events()) {
        if (event.kind == input::InputEventKind::Quit) {
            quitRequested = true;
        } else if (event.kind == input::InputEventKind::Background ||
                   event.kind == input::InputEventKind::Foreground) {
            engine.SetApplicationPaused(event.kind == input::InputEventKind::Background);
        }
    }
    runEngineFrame(deltaSeconds);
}

}  // namespace brindlemoor::host
