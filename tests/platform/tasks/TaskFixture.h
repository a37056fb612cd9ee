#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/FrameTime.h"
#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::tasks {

// A current scheduler and a simulated frame clock that advances the way the frame loop does.
//
// Coroutine lambdas in these tests are named and outlive their tasks: a lambda's captures live in the
// lambda object, not in the coroutine frame, so a lambda called on the spot would dangle at the
// first wait.
class TaskFixture : public ::testing::Test {
protected:
    // One frame of `milliseconds` host time, scaled by `timeScale`, then the scheduler's Tick.
    void Step(double milliseconds = 16) {
        const double seconds = milliseconds / 1000.0;
        time.frameCount += 1;
        time.unscaledDeltaTime = seconds;
        time.deltaTime = seconds * time.timeScale;
        time.time += time.deltaTime;
        time.unscaledTime += seconds;
        scheduler.Tick(time);
    }

    // Steps until `isDone()` holds; returns the number of frames it took, or -1 after `maxFrames`.
    template <typename Predicate>
    int FramesUntil(Predicate isDone, double milliseconds = 16, int maxFrames = 10000) {
        for (int frames = 1; frames <= maxFrames; ++frames) {
            Step(milliseconds);
            if (isDone()) {
                return frames;
            }
        }
        return -1;
    }

    core::FrameTime time;
    TaskScheduler scheduler;
    TaskScheduler::ScopedCurrent current{scheduler};
};

// Counts how many times a coroutine's locals were destroyed.
struct DestructionCounter {
    int* count;
    ~DestructionCounter() { ++*count; }
};

}  // namespace brindlemoor::tasks
