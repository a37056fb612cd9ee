#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AsyncScope.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::core {
namespace {

TEST(AsyncScope, EndsFramesFirstThenTheRestNewestFirstAndOnlyOnce) {
    std::vector<std::string> ended;
    AsyncScope scope;
    const auto note = [&](std::string what) { return [&ended, what] { ended.push_back(what); }; };
    scope.Add(note("subscription"));
    scope.Add(note("first task"), AsyncScope::Stage::Frames);
    const AsyncScope::Key finished = scope.Add(note("finished tween"));
    scope.Add(note("tween"));
    scope.Add(note("second task"), AsyncScope::Stage::Frames);
    scope.Remove(finished);
    EXPECT_EQ(scope.Count(), 4u);
    scope.End();
    EXPECT_EQ(ended, (std::vector<std::string>{"second task", "first task", "tween", "subscription"}));
    scope.End();
    EXPECT_EQ(ended.size(), 4u);

    EXPECT_EQ(scope.Add(note("late")), 0u);  // an ended scope ends new work at once
    EXPECT_EQ(ended.back(), "late");
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(AsyncScope, AnEndMayEndOrAddOtherWorkAndAFailingEndDoesNotStopTheRest) {
    log::ScopedCapture capture;
    std::vector<std::string> ended;
    AsyncScope scope;
    AsyncScope::Key other = 0;
    other = scope.Add([&] { ended.push_back("other"); });
    scope.Add([&] { throw 42; });
    scope.Add([&] {
        scope.Remove(other);  // ended with this one, as a task takes its child tween with it
        scope.Add([&] { ended.push_back("added while ending"); });
    });
    scope.End();
    EXPECT_EQ(ended, (std::vector<std::string>{"added while ending"}));
    EXPECT_TRUE(capture->Contains(log::Level::Error, "Ending a piece of asynchronous work failed"));
}

}  // namespace
}  // namespace brindlemoor::core
