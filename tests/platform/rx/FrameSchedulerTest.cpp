#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::rx {
namespace {

// Drives the scheduler as the frame loop does: during frame F, first the frame's own work
// (`update`), then the tick.
struct Frames {
    FrameScheduler scheduler;
    std::int64_t frame = 0;

    void Run(const std::function<void()>& update = {}) {
        ++frame;
        if (update) {
            update();
        }
        scheduler.Tick(frame);
    }
};

TEST(DelayFrame, DeliversValuesTheGivenNumberOfFramesLater) {
    Frames frames;
    Subject<int> source;
    std::vector<std::pair<int, std::int64_t>> received;  // value, frame it arrived in
    int completions = 0;
    auto subscription = source.AsObservable()
                            .DelayFrame(2, frames.scheduler)
                            .Subscribe([&](int value) { received.emplace_back(value, frames.frame); },
                                       [&] { ++completions; });
    frames.Run([&] { source.OnNext(1); });  // frame 1
    frames.Run([&] { source.OnNext(2); });  // frame 2
    EXPECT_TRUE(received.empty());
    frames.Run([&] { source.OnCompleted(); });  // frame 3
    frames.Run();
    frames.Run();
    EXPECT_EQ(received, (std::vector<std::pair<int, std::int64_t>>{{1, 3}, {2, 4}}));
    EXPECT_EQ(completions, 1);  // the end also came 2 frames later, at frame 5
}

TEST(DelayFrame, ChainedDelaysAddUp) {
    Frames frames;
    Subject<int> source;
    std::int64_t arrivedAt = 0;
    auto subscription = source.AsObservable()
                            .DelayFrame(1, frames.scheduler)
                            .DelayFrame(1, frames.scheduler)
                            .Subscribe([&](int) { arrivedAt = frames.frame; });
    frames.Run([&] { source.OnNext(1); });
    for (int i = 0; i < 4; ++i) {
        frames.Run();
    }
    EXPECT_EQ(arrivedAt, 3);
}

TEST(DelayFrame, DisposingDropsValuesOnTheirWay) {
    Frames frames;
    Subject<int> source;
    int received = 0;
    auto subscription =
        source.AsObservable().DelayFrame(1, frames.scheduler).Subscribe([&](int) { ++received; });
    frames.Run([&] { source.OnNext(1); });
    subscription.Dispose();
    frames.Run();
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(source.HasObservers());
}

TEST(FrameScheduler, ActionsRunInDueOrderAndCanBeCanceled) {
    Frames frames;
    std::vector<std::string> ran;
    Subscription early, inUpdate, canceled, sameTick, later;
    early = frames.scheduler.Schedule(1, [&] { ran.push_back("early"); });  // before frame 1: due 2
    frames.Run([&] {
        later = frames.scheduler.Schedule(2, [&] { ran.push_back("later"); });
        inUpdate = frames.scheduler.Schedule(1, [&] {
            ran.push_back("inUpdate");
            sameTick = frames.scheduler.Schedule(0, [&] { ran.push_back("sameTick"); });
        });
        canceled = frames.scheduler.Schedule(1, [&] { ran.push_back("canceled"); });
        canceled.Dispose();
    });
    EXPECT_TRUE(ran.empty());
    frames.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "inUpdate", "sameTick"}));
    frames.Run();
    EXPECT_EQ(ran.back(), "later");
    EXPECT_THROW((void)frames.scheduler.Schedule(-1, [] {}), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::rx
