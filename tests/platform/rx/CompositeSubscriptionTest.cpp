#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::rx {
namespace {

Subscription Counting(std::atomic<int>& disposals) {
    return Subscription([&disposals] { ++disposals; });
}

TEST(CompositeSubscription, ClearDisposesHeldAndStaysUsable) {
    std::atomic<int> disposals = 0;
    CompositeSubscription composite;
    composite.Add(Counting(disposals));
    composite.Add(Counting(disposals));
    composite.Clear();
    EXPECT_EQ(disposals, 2);
    composite.Add(Counting(disposals));
    EXPECT_EQ(disposals, 2);
    EXPECT_EQ(composite.Count(), 1u);
    composite.Dispose();
    EXPECT_EQ(disposals, 3);
}

TEST(CompositeSubscription, AddingAfterDisposeDisposesAtOnce) {
    std::atomic<int> disposals = 0;
    CompositeSubscription composite;
    composite.Dispose();
    composite.Add(Counting(disposals));
    EXPECT_EQ(disposals, 1);
    EXPECT_TRUE(composite.IsDisposed());
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(CompositeSubscription, DestructionDisposesAndDisposalMayReenter) {
    std::atomic<int> disposals = 0;
    {
        CompositeSubscription composite;
        // A subscription whose disposal adds to the same composite must not deadlock.
        composite.Add(Subscription([&] { composite.Add(Counting(disposals)); }));
    }
    EXPECT_EQ(disposals, 1);
}

TEST(CompositeSubscription, OneThreadAddsWhileAnotherClears) {
    constexpr int count = 20000;
    std::atomic<int> disposals = 0;
    std::atomic<bool> adding = true;
    CompositeSubscription composite;
    std::thread clearer([&] {
        while (adding) {
            composite.Clear();
        }
    });
    for (int i = 0; i < count; ++i) {
        composite.Add(Counting(disposals));
    }
    adding = false;
    clearer.join();
    composite.Dispose();
    EXPECT_EQ(disposals, count);  // each one exactly once, none lost
}

}  // namespace
}  // namespace brindlemoor::rx
