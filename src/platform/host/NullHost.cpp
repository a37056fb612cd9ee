#include "platform/host/NullHost.h"

#include <stdexcept>

namespace brindlemoor::host {

void NullHost::PollEvents(input::InputQueue& queue) {
    for (const input::InputEvent& event : events) {
        queue.Push(event);
    }
    events.clear();
}

void NullHost::WaitForEvents(double seconds) {
    now += seconds;
    secondsWaited += seconds;
}

void NullHost::SaveScreenshot(const std::filesystem::path& file) {
    throw std::logic_error("The null host draws no image to save as " + file.string());
}

}  // namespace brindlemoor::host
