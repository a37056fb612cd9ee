#pragma once

#include <utility>
#include <vector>

#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/host/Host.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/host/NullTextRasterizer.h"

namespace brindlemoor::host {

// A host without a machine behind it, for tests: events are what the test pushes, the clock moves
// when the test says so, drawing is counted, and sound keeps its levels only.
class NullHost : public Host {
public:
    explicit NullHost(core::Vec2 logicalSize = LogicalScreenSize) : logical(logicalSize) {}

    // Delivered with the next PollEvents.
    void PushEvent(const input::InputEvent& event) { events.push_back(event); }
    void AdvanceClock(double seconds) { now += seconds; }

    core::Vec2 LogicalSize() const override { return logical; }
    void PollEvents(input::InputQueue& queue) override;
    NullGraphicsDevice& Graphics() override { return graphics; }
    NullTextRasterizer& Text() override { return text; }
    audio::HeadlessAudioMixer& Audio() override { return audio; }
    double NowSeconds() const override { return now; }
    void BeginDraw(core::Color) override { ++framesBegun; }
    // There is no image to save: throws std::logic_error.
    void SaveScreenshot(const std::filesystem::path& file) override;
    void Present() override { ++framesPresented; }
    // Nothing ever arrives: the clock moves on by `seconds`.
    void WaitForEvents(double seconds) override;
    bool TakeRedrawRequest() override { return std::exchange(redrawRequested, false); }

    // The next frame must be drawn (as after a window was uncovered).
    void RequestRedraw() { redrawRequested = true; }
    double SecondsWaited() const { return secondsWaited; }

    int FramesBegun() const { return framesBegun; }
    int FramesPresented() const { return framesPresented; }

private:
    core::Vec2 logical;
    std::vector<input::InputEvent> events;
    double now = 0;
    NullGraphicsDevice graphics;
    NullTextRasterizer text;
    audio::HeadlessAudioMixer audio;
    int framesBegun = 0;
    int framesPresented = 0;
    double secondsWaited = 0;
    bool redrawRequested = false;
};

}  // namespace brindlemoor::host
