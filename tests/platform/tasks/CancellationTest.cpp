#include "platform/tasks/Cancellation.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "TaskFixture.h"
#include "platform/log/CaptureSink.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::tasks {
namespace {

using CancellationTest = TaskFixture;

TEST_F(CancellationTest, CancellingMidWaitEndsItAtTheNextTickAndRunsDestructors) {
    CancellationSource source;
    int destroyed = 0;
    bool resumedNormally = false;
    bool awaiterSawCancellation = false;

    auto pour = [&]() -> Task<> {
        DestructionCounter counter{&destroyed};
        co_await Delay(1000, source.Token());
        resumedNormally = true;
    };
    auto awaitingBody = [&]() -> Task<> {
        try {
            co_await pour();
        } catch (const OperationCanceled&) {
            awaiterSawCancellation = true;
        }
    };
    auto awaiting = awaitingBody();

    Step();
    source.Cancel();
    EXPECT_EQ(destroyed, 0) << "nothing resumes outside a Tick";
    EXPECT_FALSE(awaiterSawCancellation);

    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(awaiterSawCancellation);
    EXPECT_FALSE(resumedNormally);
    EXPECT_TRUE(awaiting.IsDone());
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(CancellationTest, AnUncaughtCancellationMarksTheTaskCancelledNotFaulted) {
    CancellationSource source;
    auto task = DelayFrames(10, source.Token());
    source.Cancel();
    Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_THROW(task.Result(), OperationCanceled);
}

TEST_F(CancellationTest, EveryKindOfWaitEndsAtOnceWhenTheTokenIsAlreadyCancelled) {
    CancellationSource source;
    source.Cancel();
    std::vector<Task<>> waits;
    waits.push_back(Delay(100, source.Token()));
    waits.push_back(DelayRealtime(100, source.Token()));
    waits.push_back(DelayFrames(1, source.Token()));
    waits.push_back(NextFrame(source.Token()));
    waits.push_back(WaitUntil([] { return false; }, source.Token()));
    for (auto& wait : waits) {
        EXPECT_TRUE(wait.IsCanceled());
    }
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(CancellationTest, ALinkedSourceIsCancelledWithAnyOfItsParents) {
    CancellationSource level;
    CancellationSource screen;
    auto run = CancellationSource::Linked({level.Token(), screen.Token()});
    EXPECT_FALSE(run.IsCancellationRequested());

    screen.Cancel();
    EXPECT_TRUE(run.IsCancellationRequested());
    EXPECT_TRUE(run.Token().IsCancellationRequested());
    EXPECT_FALSE(level.IsCancellationRequested()) << "cancelling a link does not reach the other parents";
    EXPECT_THROW(run.Token().ThrowIfCancellationRequested(), OperationCanceled);

    auto child = CancellationSource::Linked({level.Token()});
    child.Cancel();
    EXPECT_FALSE(level.IsCancellationRequested());
}

TEST_F(CancellationTest, ADefaultTokenIsNeverCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
}

TEST_F(CancellationTest, TenThousandFramesOfMixedTasksLeaveNothingBehind) {
    log::ScopedCapture capture;
    int destroyed = 0;
    int started = 0;
    CancellationSource source;
    auto body = [&](int i) -> Task<> {
        DestructionCounter counter{&destroyed};
        co_await DelayFrames(i % 5, source.Token());
        co_await Delay(i % 70, source.Token());
        if (i % 97 == 0) {
            throw std::runtime_error("failed on purpose");
        }
    };
    std::vector<Task<>> kept;
    for (int frame = 0; frame < 10000; ++frame) {
        ++started;
        if (frame % 3 == 0) {
            kept.push_back(body(frame));
        } else {
            ForgetUnowned(body(frame), "soak");
        }
        if (frame % 1000 == 999) {
            source.Cancel();
            source = CancellationSource();
        }
        Step();
    }
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }
    EXPECT_EQ(scheduler.PendingCount(), 0);
    EXPECT_EQ(destroyed, started);
    for (auto& task : kept) {
        EXPECT_TRUE(task.IsDone());
    }
    EXPECT_GT(capture->Count("failed on purpose"), 0);
    kept.clear();
}

TEST(SchedulerShutdownTest, DestroyingTheSchedulerCancelsWhatStillWaitsAndFreesIt) {
    int destroyed = 0;
    bool sawCancellation = false;
    std::optional<Task<>> kept;
    {
        TaskScheduler scheduler;
        TaskScheduler::ScopedCurrent current(scheduler);
        auto body = [&]() -> Task<> {
            DestructionCounter counter{&destroyed};
            try {
                co_await Delay(1000);
            } catch (const OperationCanceled&) {
                sawCancellation = true;
            }
            co_await NextFrame();  // a wait begun while the scheduler closes is cancelled at once
        };
        kept = body();
        ForgetUnowned(body(), "shutdown");
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(sawCancellation);
    EXPECT_TRUE(kept->IsCanceled());
}

}  // namespace
}  // namespace brindlemoor::tasks
