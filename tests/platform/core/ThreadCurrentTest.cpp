#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/core/ThreadCurrent.h"

namespace brindlemoor::core {
namespace {

struct Loop {};

// Two worlds made one after the other and destroyed in the same order: neither is left current
// once it is gone.
TEST(ThreadCurrent, TheLatestLiveOneIsCurrentWhateverTheOrderOfRelease) {
    Loop first;
    Loop second;
    EXPECT_EQ(ThreadCurrent<Loop>::Get(), nullptr);
    auto firstScope = std::make_unique<ThreadCurrent<Loop>::Scoped>(first);
    auto secondScope = std::make_unique<ThreadCurrent<Loop>::Scoped>(second);
    EXPECT_EQ(ThreadCurrent<Loop>::Get(), &second);
    firstScope.reset();
    EXPECT_EQ(ThreadCurrent<Loop>::Get(), &second);
    secondScope.reset();
    EXPECT_EQ(ThreadCurrent<Loop>::Get(), nullptr);

    ThreadCurrent<Loop>::Scoped mainLoop(first);
    std::thread([] { EXPECT_EQ(ThreadCurrent<Loop>::Get(), nullptr); }).join();  // one per thread
}

}  // namespace
}  // namespace brindlemoor::core
