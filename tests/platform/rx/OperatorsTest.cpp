#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/Merge.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::rx {
namespace {

TEST(Operators, WhereAndSelect) {
    Subject<int> taps;
    std::vector<std::string> received;
    auto subscription = taps.AsObservable()
                            .Where([](int bottle) { return bottle % 2 == 0; })
                            .Select([](int bottle) { return "bottle " + std::to_string(bottle); })
                            .Subscribe([&](const std::string& text) { received.push_back(text); });
    for (int bottle = 0; bottle < 5; ++bottle) {
        taps.OnNext(bottle);
    }
    EXPECT_EQ(received, (std::vector<std::string>{"bottle 0", "bottle 2", "bottle 4"}));
}

TEST(Operators, FirstTakesOneValueThenEndsAndReleasesTheSource) {
    Subject<int> levels;
    std::vector<int> received;
    int completions = 0;
    auto subscription = levels.AsObservable().First().Subscribe([&](int value) { received.push_back(value); },
                                                                [&] { ++completions; });
    levels.OnNext(4);
    levels.OnNext(5);
    EXPECT_EQ(received, (std::vector<int>{4}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(levels.HasObservers());
}

TEST(Operators, FirstOfAPropertyIsItsCurrentValue) {
    ReactiveProperty<int> coins(30);
    std::vector<int> received;
    auto subscription = coins.AsObservable().First().Subscribe([&](int value) { received.push_back(value); });
    coins.SetValue(40);
    EXPECT_EQ(received, (std::vector<int>{30}));
}

TEST(Operators, FirstOfAStreamThatEndsWithoutValues) {
    int completions = 0;
    auto subscription =
        Observable<int>::Empty().First().Subscribe([](int) { FAIL(); }, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
}

TEST(Operators, EachSubscriptionHasItsOwnSkipCount) {
    Subject<int> source;
    auto skipped = source.AsObservable().Skip(2);
    std::vector<int> early, late;
    auto a = skipped.Subscribe([&](int value) { early.push_back(value); });
    source.OnNext(1);
    source.OnNext(2);
    auto b = skipped.Subscribe([&](int value) { late.push_back(value); });
    source.OnNext(3);
    source.OnNext(4);
    source.OnNext(5);
    EXPECT_EQ(early, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(late, (std::vector<int>{5}));
}

TEST(Operators, WhereNotNullOfPointersAndOptionals) {
    Subject<const int*> pointers;
    Subject<std::optional<int>> optionals;
    std::vector<int> received;
    auto a = pointers.AsObservable().WhereNotNull().Subscribe(
        [&](const int* value) { received.push_back(*value); });
    auto b = optionals.AsObservable().WhereNotNull().Subscribe([&](int value) { received.push_back(value); });
    const int one = 1;
    pointers.OnNext(nullptr);
    pointers.OnNext(&one);
    optionals.OnNext(std::nullopt);
    optionals.OnNext(2);
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST(Operators, MergeInterleavesAndEndsWhenAllSourcesEnd) {
    Subject<int> left, right;
    std::vector<int> received;
    int completions = 0;
    auto subscription = Merge(left.AsObservable(), right.AsObservable(), Observable<int>::Empty())
                            .Subscribe([&](int value) { received.push_back(value); }, [&] { ++completions; });
    left.OnNext(1);
    right.OnNext(2);
    left.OnNext(3);
    left.OnCompleted();
    EXPECT_EQ(completions, 0);
    right.OnNext(4);
    right.OnCompleted();
    EXPECT_EQ(received, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(completions, 1);
}

TEST(Operators, DisposingAMergeReleasesEverySource) {
    Subject<int> left, right;
    auto subscription = Merge(left.AsObservable(), right.AsObservable()).Subscribe([](int) {});
    EXPECT_TRUE(left.HasObservers() && right.HasObservers());
    subscription.Dispose();
    EXPECT_FALSE(left.HasObservers() || right.HasObservers());
}

}  // namespace
}  // namespace brindlemoor::rx
