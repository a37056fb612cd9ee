#include <gtest/gtest.h>

#include "platform/input/InputQueue.h"
#include "platform/input/PointerState.h"

namespace brindlemoor::input {
namespace {

InputEvent Mouse(InputEventKind kind, int button, core::Vec2 at) {
    InputEvent event;
    event.kind = kind;
    event.device = PointerDevice::Mouse;
    event.button = button;
    event.position = at;
    return event;
}

InputEvent Finger(InputEventKind kind, std::int64_t finger, core::Vec2 at, bool cancelled = false) {
    InputEvent event;
    event.kind = kind;
    event.device = PointerDevice::Touch;
    event.pointerId = finger;
    event.position = at;
    event.cancelled = cancelled;
    return event;
}

TEST(PointerStateTest, MouseButtonsGoDownAndUpForOneFrameAndStayHeldBetween) {
    InputQueue queue;
    const PointerState state(queue);
    queue.Push(Mouse(InputEventKind::PointerDown, LeftMouseButton, {10, 20}));
    queue.Push(Mouse(InputEventKind::PointerDown, RightMouseButton, {10, 20}));
    queue.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonDown(LeftMouseButton));
    EXPECT_TRUE(state.GetMouseButtonDown(RightMouseButton));
    EXPECT_FALSE(state.GetMouseButtonUp(LeftMouseButton));
    EXPECT_EQ(state.MousePosition(), (core::Vec2{10, 20}));

    queue.Push(Mouse(InputEventKind::PointerMove, 0, {30, 40}));
    queue.BeginFrame();
    EXPECT_FALSE(state.GetMouseButtonDown(LeftMouseButton));
    EXPECT_TRUE(state.GetMouseButton(LeftMouseButton));
    EXPECT_EQ(state.MousePosition(), (core::Vec2{30, 40}));

    queue.Push(Mouse(InputEventKind::PointerUp, LeftMouseButton, {30, 40}));
    queue.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonUp(LeftMouseButton));
    EXPECT_FALSE(state.GetMouseButton(LeftMouseButton));
    EXPECT_TRUE(state.GetMouseButton(RightMouseButton));
}

TEST(PointerStateTest, TouchesGoThroughTheirPhasesAndAQuickTapIsNotLost) {
    InputQueue queue;
    const PointerState state(queue);
    struct Step {
        std::vector<InputEvent> events;
        std::vector<TouchPhase> phases;  // of the touches in order
    };
    const std::vector<Step> steps = {
        {{Finger(InputEventKind::PointerDown, 1, {5, 5})}, {TouchPhase::Began}},
        {{}, {TouchPhase::Stationary}},
        {{Finger(InputEventKind::PointerMove, 1, {8, 5}), Finger(InputEventKind::PointerDown, 2, {50, 50}),
          Finger(InputEventKind::PointerUp, 2, {50, 50})},
         {TouchPhase::Moved, TouchPhase::Began}},
        {{Finger(InputEventKind::PointerUp, 1, {8, 5}, true)}, {TouchPhase::Canceled, TouchPhase::Ended}},
        {{}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const InputEvent& event : steps[i].events) {
            queue.Push(event);
        }
        queue.BeginFrame();
        ASSERT_EQ(state.TouchCount(), static_cast<int>(steps[i].phases.size())) << "frame " << i;
        for (int t = 0; t < state.TouchCount(); ++t) {
            EXPECT_EQ(state.GetTouch(t).phase, steps[i].phases[static_cast<std::size_t>(t)])
                << "frame " << i << " touch " << t;
        }
    }
    EXPECT_THROW(state.GetTouch(0), std::out_of_range);
}

}  // namespace
}  // namespace brindlemoor::input
