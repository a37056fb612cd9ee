#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/host/DrawRecorder.h"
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
//  2. the runtime runs the frame (scenes, Update, tasks, tweens, LateUpdate) on the time played:
//     the host time that passed, but at most the engine settings' MaximumDeltaTime (plus what the
//     loop itself chose to wait for input), none while the application is in the background, and
//     no more than a usual frame for the first one back; then a few prepared sprites and texts are
//     uploaded;
//  3. the render list is built (the main camera's world, then the interface's items) and drawn;
//  4. the frame is saved as an image when asked, then presented; unused texts are given back.
// It owns the input queue, the engine's render list and the caches of shapes, sprites
// and texts. Main thread only.
class FrameLoop {
public:
    // A window loop that has nothing to do waits for input at most this long, so that work a
    // component counts in its own Update still comes through.
    static constexpr double IdleWaitLimitSeconds = 0.25;
    // Sprites prepared on workers (SpriteLibrary::PrepareAllAsync) are uploaded at most this many a
    // frame, after the engine's frame, so that no frame pays for all of them.
    static constexpr int PreparedUploadsPerFrame = 4;
    // Texts prepared off the main thread (TextCache::Prepare) are uploaded as many a frame: they
    // are small.
    static constexpr int PreparedTextUploadsPerFrame = 8;

    FrameLoop(host::Host& host, runtime::Runtime& runtime);
    // The same around another way of running the engine's frame: a test world's, for one
    // (`[&](double) { world.RunFrame(); }`). Without the runtime it never knows it is idle.
    FrameLoop(host::Host& host, engine::Engine& engine, std::function<void(double)> runEngineFrame);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs one frame in which `deltaSeconds` of host time passed; writes the frame as a PNG to
    // `screenshot` when given.
    void RunFrame(double deltaSeconds, const std::optional<std::filesystem::path>& screenshot = std::nullopt);
    // Steps 1 and 2 alone: a frame that is played but not drawn (a fast headless run).
    void RunFrameWithoutDrawing(double deltaSeconds);

    // For a window: a frame that would draw exactly what the last drawn frame drew is neither drawn
    // nor presented, unless the host lost its picture or a screenshot is due. Off by default, so a
    // headless run draws every frame.
    void SetSkipUnchangedFrames(bool skip) { skipUnchanged = skip; }
    // Whether the last RunFrame drew and presented.
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    // The last frame changed nothing on screen, had no input, and nothing is pending that could
    // change the picture by itself: no task wait, tween, frame-delayed value, playing animation or
    // particle system, scene request, main-thread work or preparation of sprites or texts.
    bool IsIdle() const;
    // For a window: sleeps out the rest of a frame of `frameSeconds` that began at `frameStart`
    // (host seconds); when idle, waits on for input, a post from another thread or
    // IdleWaitLimitSeconds, and lets the next frame play the time waited.
    void WaitForNextFrame(double frameStart, double frameSeconds);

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
    FrameLoop(host::Host& host, engine::Engine& engine, runtime::Runtime* runtime,
              std::function<void(double)> runEngineFrame);
    double PlayedSeconds(double deltaSeconds, bool wasAway);
    bool AnythingAnimating() const;

    host::Host& host;
    engine::Engine& engine;
    runtime::Runtime* runtime;
    std::function<void(double)> runEngineFrame;
    input::InputQueue input;
    render::RenderList renders;
    render::ShapeCache shapes;
    render::SpriteLibrary sprites{shapes};
    render::TextCache texts;
    core::Color clearColor = core::Color::Black();
    bool quitRequested = false;

    DrawRecorder drawing;
    DrawRecorder shown;  // what the last drawn frame drew
    core::Color shownClearColor;
    bool skipUnchanged = false;
    bool drawnOnce = false;
    bool lastFrameDrawn = false;
    bool pictureUnchanged = false;  // the last frame was built and drew what was shown already
    bool lastFrameHadInput = false;
    double waitedSeconds = 0;  // chosen by the loop, so played in full by the next frame
};

}  // namespace brindlemoor::host
