#include <gtest/gtest.h>

#include "platform/input/InputQueue.h"

namespace brindlemoor::input {
namespace {

InputEvent Down(std::int64_t id, float x) {
    InputEvent event;
    event.kind = InputEventKind::PointerDown;
    event.device = PointerDevice::Touch;
    event.pointerId = id;
    event.position = {x, 0};
    return event;
}

InputEvent Of(InputEventKind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

TEST(InputQueue, EventsPushedBetweenFramesAreTheNextFramesInOrderAndOnlyThat) {
    InputQueue queue;
    queue.Push(Down(1, 10));
    queue.Push(Down(2, 20));
    EXPECT_TRUE(queue.Events().empty()) << "nothing is delivered before the frame begins";

    queue.BeginFrame();
    ASSERT_EQ(queue.Events().size(), 2u);
    EXPECT_EQ(queue.Events()[0].pointerId, 1);
    EXPECT_EQ(queue.Events()[1].pointerId, 2);

    queue.Push(Down(3, 30));  // arrives while the frame runs: waits for the next one
    EXPECT_EQ(queue.Events().size(), 2u);
    EXPECT_EQ(queue.Pending().size(), 1u);

    queue.BeginFrame();
    ASSERT_EQ(queue.Events().size(), 1u);
    EXPECT_EQ(queue.Events()[0].pointerId, 3);
    EXPECT_EQ(queue.FrameNumber(), 2);

    queue.BeginFrame();
    EXPECT_TRUE(queue.Events().empty()) << "a frame's events are gone in the next";
}

TEST(InputQueue, HasLooksOnlyAtThisFrame) {
    InputQueue queue;
    queue.Push(Of(InputEventKind::Back));
    EXPECT_FALSE(queue.Has(InputEventKind::Back));
    queue.BeginFrame();
    EXPECT_TRUE(queue.Has(InputEventKind::Back));
    EXPECT_FALSE(queue.Has(InputEventKind::Quit));
    queue.BeginFrame();
    EXPECT_FALSE(queue.Has(InputEventKind::Back));
}

}  // namespace
}  // namespace brindlemoor::input
