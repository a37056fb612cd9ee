#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/host/Host.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderList.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/runtime/Runtime.h"

namespace brindlemoor::host {

// The game's frame on a host, always in this order:
//  1. the events the host received since the last frame become this frame's input
//     (InputQueue::BeginFrame), so every Update of the frame sees the same events; going to the
//     background and back reaches the engine (Engine::SetApplicationPaused);
//  2. the runtime runs the frame (scenes, Update, tasks, tweens, LateUpdate);
//  3. the render list is built (the main camera's world, then the interface's items) and drawn;
//  4. the frame is saved as an image when asked, then presented; unused texts are given back.
// It owns the input queue, the engine's render list and the caches of shapes, sprites
// and texts. Main thread only.
class FrameLoop {
public:
    FrameLoop(host::Host& host, runtime::Runtime& runtime);
    // The same around another way of running the engine's frame: a test world's, for one
    // (`[&](double) { world.RunFrame(); }`).
    FrameLoop(host::Host& host, engine::Engine& engine, std::function<void(double)> runEngineFrame);

    // Runs one frame in which `deltaSeconds` of host time passed; writes the frame as a PNG to
    // `screenshot` when given.
    void RunFrame(double deltaSeconds, const std::optional<std::filesystem::path>& screenshot = std::nullopt);
    // Steps 1 and 2 alone: a frame that is played but not drawn (a fast headless run).
    void RunFrameWithoutDrawing(double deltaSeconds);

    // A Quit event arrived in some frame (the window was closed).
    bool QuitRequested() const { return quitRequested; }
    // The colour behind everything, letterbox bars included.
    void SetClearColor(core::Color color) { clearColor = color; }

    host::Host& Host() { return host; }
    input::InputQueue& Input() { return input; }
    render::RenderList& Renders() { return renders; }
    render::ShapeCache& Shapes() { return shapes; }
    render::SpriteLibrary& Sprites() { return sprites; }
    render::TextCache& Texts() { return texts; }

private:
    host::Host& host;
    engine::Engine& engine;
    std::function<void(double)> runEngineFrame;
    input::InputQueue input;
    render::RenderList renders;
    render::ShapeCache shapes;
    render::SpriteLibrary sprites{shapes};
    render::TextCache texts;
    core::Color clearColor = core::Color::Black();
    bool quitRequested = false;
};

}  // namespace brindlemoor::host
