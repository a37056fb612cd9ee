#pragma once

#include <span>
#include <vector>

#include "platform/input/InputEvent.h"

namespace brindlemoor::input {

// The events of the host, handed to the game once per frame. The host pushes events as they arrive;
// at the start of each frame, before the engine's Update, the frame loop calls BeginFrame, which makes
// everything pushed since the previous frame this frame's events. During the frame, readers see the
// same events in the order they arrived, however often they look. Main thread only.
class InputQueue {
public:
    void Push(const InputEvent& event);

    // This frame's events become the ones pushed since the last BeginFrame; the previous frame's go.
    void BeginFrame();

    std::span<const InputEvent> Events() const { return current; }
    // Events pushed since the last BeginFrame, to be delivered with the next frame.
    std::span<const InputEvent> Pending() const { return pending; }
    // How often BeginFrame ran: the frame whose events Events() holds.
    long FrameNumber() const { return frameNumber; }

    // True when one of this frame's events is of that kind (a back press, a quit request).
    bool Has(InputEventKind kind) const;

private:
    std::vector<InputEvent> pending;
    std::vector<InputEvent> current;
    long frameNumber = 0;
};

}  // namespace brindlemoor::input
