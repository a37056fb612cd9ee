#include "platform/host/FrameLoop.h"

namespace brindlemoor::host {

FrameLoop::FrameLoop(host::Host& frameHost, runtime::Runtime& frameRuntime)
    : host(frameHost),
      runtime(frameRuntime),
      renders(frameRuntime.Engine()),
      shapes(frameHost.Graphics()),
      texts(frameHost.Graphics(), frameHost.Text()) {
    renders.SetSprites(&sprites);
}

void FrameLoop::RunFrame(double deltaSeconds, const std::optional<std::filesystem::path>& screenshot) {
    host.PollEvents(input);
    input.BeginFrame();
    if (input.Has(input::InputEventKind::Quit)) {
        quitRequested = true;
    }

    runtime.RunFrame(deltaSeconds);

    const core::Vec2 screen = host.LogicalSize();
    engine::Camera* camera = runtime.Engine().MainCamera();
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

}  // namespace brindlemoor::host
