#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/ReactiveProperty.h"

namespace brindlemoor::rx {
namespace {

TEST(ReactiveProperty, SubscriberGetsTheCurrentValueThenChanges) {
    ReactiveProperty<int> coins(5);
    std::vector<int> received;
    auto subscription = coins.Subscribe([&](int value) { received.push_back(value); });
    coins.SetValue(7);
    coins.SetValue(7);  // the value it holds: no emission
    coins.SetValue(9);
    EXPECT_EQ(received, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(coins.Value(), 9);
}

TEST(ReactiveProperty, SkipOneGivesOnlyTheChanges) {
    ReactiveProperty<int> hints;
    std::vector<int> received;
    auto subscription = hints.AsObservable().Skip(1).Subscribe([&](int value) { received.push_back(value); });
    hints.SetValue(0);
    hints.SetValue(3);
    EXPECT_EQ(received, (std::vector<int>{3}));
}

TEST(ReactiveProperty, ChangeFromAHandlerReachesEverySubscriberInOrder) {
    ReactiveProperty<int> level(1);
    std::vector<int> clamped, watcher;
    auto clamp = level.Subscribe([&](int value) {
        clamped.push_back(value);
        if (value > 10) {
            level.SetValue(10);
        }
    });
    auto watch = level.Subscribe([&](int value) { watcher.push_back(value); });
    level.SetValue(12);
    EXPECT_EQ(clamped, (std::vector<int>{1, 12, 10}));
    EXPECT_EQ(watcher, (std::vector<int>{1, 12, 10}));  // ends with the value the property holds
    EXPECT_EQ(level.Value(), 10);
}

TEST(ReactiveProperty, ReadOnlyViewAndOutlivingSubscription) {
    Subscription subscription;
    {
        ReactiveProperty<int> skin(2);
        const ReactiveProperty<int>& view = skin;
        int seen = -1;
        subscription = view.AsObservable().Subscribe([&](int value) { seen = value; });
        EXPECT_EQ(seen, 2);
        EXPECT_EQ(view.Value(), 2);
    }
    subscription.Dispose();
    EXPECT_TRUE(subscription.IsDisposed());
}

TEST(ReactiveProperty, DestroyingThePropertyEndsItsStream) {
    std::vector<std::string> calls;
    Observable<int> stream;
    Subscription subscription;
    {
        ReactiveProperty<int> coins(5);
        stream = coins.AsObservable();
        subscription = stream.Subscribe([&](int value) { calls.push_back(std::to_string(value)); },
                                        [&] { calls.push_back("end"); });
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"5", "end"}));
    calls.clear();
    auto late = stream.Subscribe([&](int value) { calls.push_back(std::to_string(value)); },
                                 [&] { calls.push_back("end"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"end"})) << "no value of a property that is gone";
}

}  // namespace
}  // namespace brindlemoor::rx
