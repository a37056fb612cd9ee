#include "platform/input/InputQueue.h"

#include <algorithm>

namespace brindlemoor::input {

void InputQueue::Push(const InputEvent& event) {
    pending.push_back(event);
}

void InputQueue::BeginFrame() {
    current.clear();
    std::swap(current, pending);  // keeps both buffers' capacity, so a steady frame allocates nothing
    ++frameNumber;
}

bool InputQueue::Has(InputEventKind kind) const {
    return std::any_of(current.begin(), current.end(),
                       [kind](const InputEvent& event) { return event.kind == kind; });
}

}  // namespace brindlemoor::input
