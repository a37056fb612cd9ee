#pragma once

#include <filesystem>
#include <functional>

#include "platform/audio/AudioMixer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/core/Math.h"
#include "platform/input/InputQueue.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/TextRasterizer.h"

namespace brindlemoor::host {

// The logical screen the hosts draw on unless told otherwise.
using core::LogicalScreenSize;

// What the game needs of the machine it runs on: a screen to draw on, its input, text, sound and a
// clock. The desktop's is SdlHost (a window, or an offscreen image when headless); tests use NullHost.
// Main thread only.
class Host {
public:
    virtual ~Host() = default;

    // The size of the logical screen the game draws on and reads positions in.
    virtual core::Vec2 LogicalSize() const = 0;
    // Hands the platform's events that arrived since the last call to `queue`, in order.
    virtual void PollEvents(input::InputQueue& queue) = 0;
    virtual render::GraphicsDevice& Graphics() = 0;
    virtual render::TextRasterizer& Text() = 0;
    virtual audio::AudioMixer& Audio() = 0;
    // Seconds since the host started, from a steady clock.
    virtual double NowSeconds() const = 0;

    // Starts a frame's drawing: clears the output (the bars too) to `color`.
    virtual void BeginDraw(core::Color color) = 0;
    // Writes what was drawn since BeginDraw as a PNG image of the logical screen's size. Throws
    // std::runtime_error when the file cannot be written.
    virtual void SaveScreenshot(const std::filesystem::path& file) = 0;
    // Shows the frame.
    virtual void Present() = 0;

    // Waits until an event arrives, a wake-up comes or `seconds` passed, leaving the event for
    // PollEvents; for a window loop with nothing to do. A host without events does not wait.
    virtual void WaitForEvents(double seconds) { (void)seconds; }
    // What ends a WaitForEvents from any thread at any time, even after the host is gone; empty
    // when the host never waits.
    virtual std::function<void()> WakeUp() const { return {}; }
    // True once after the platform lost the picture shown (a window uncovered or resized): the
    // next frame must be drawn even if nothing in it changed.
    virtual bool TakeRedrawRequest() { return false; }
};

}  // namespace brindlemoor::host
