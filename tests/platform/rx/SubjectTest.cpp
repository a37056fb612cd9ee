#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/CaptureSink.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::rx {
namespace {

// Records what each named subscriber received, in one shared log, so tests see the order.
struct Recorder {
    std::vector<std::string> calls;
    std::function<void(const int&)> Handler(std::string name) {
        return [this, name](const int& value) { calls.push_back(name + std::to_string(value)); };
    }
};

TEST(Subject, DeliversToSubscribersInSubscriptionOrder) {
    Subject<int> subject;
    Recorder recorder;
    auto a = subject.AsObservable().Subscribe(recorder.Handler("a"));
    auto b = subject.AsObservable().Subscribe(recorder.Handler("b"));
    subject.OnNext(1);
    b.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Subject, DestroyingTheHandleEndsTheSubscription) {
    Subject<int> subject;
    int received = 0;
    {
        auto subscription = subject.AsObservable().Subscribe([&](int) { ++received; });
    }
    subject.OnNext(1);
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, SubscriberAddedDuringAnEmitGetsOnlyLaterValues) {
    Subject<int> subject;
    Recorder recorder;
    Subscription late;
    auto first = subject.AsObservable().Subscribe([&](int value) {
        recorder.calls.push_back("first" + std::to_string(value));
        if (late.IsDisposed()) {
            late = subject.AsObservable().Subscribe(recorder.Handler("late"));
        }
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Subject, UnsubscribingDuringAnEmit) {
    Subject<int> subject;
    Recorder recorder;
    Subscription self, later, earlier;
    earlier = subject.AsObservable().Subscribe(recorder.Handler("earlier"));
    self = subject.AsObservable().Subscribe([&](int value) {
        recorder.calls.push_back("self" + std::to_string(value));
        self.Dispose();     // itself: this call finishes, no further ones
        later.Dispose();    // not called yet in this emit: not called at all
        earlier.Dispose();  // already called in this emit
    });
    later = subject.AsObservable().Subscribe(recorder.Handler("later"));
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"earlier1", "self1"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ValueSentFromAHandlerReachesEveryoneAfterTheCurrentOne) {
    Subject<int> subject;
    Recorder recorder;
    auto a = subject.AsObservable().Subscribe([&](int value) {
        recorder.calls.push_back("a" + std::to_string(value));
        if (value == 1) {
            subject.OnNext(2);
            recorder.calls.push_back("a-sent2");  // queued: not yet delivered to anyone
        }
    });
    auto b = subject.AsObservable().Subscribe(recorder.Handler("b"));
    subject.OnNext(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "a-sent2", "b1", "a2", "b2"}));
}

TEST(Subject, CompletionTellsAndReleasesSubscribers) {
    Subject<int> subject;
    auto token = std::make_shared<int>(0);  // held by the handler: released with the subscriber
    std::weak_ptr<int> watched = token;
    int completions = 0;
    int values = 0;
    auto subscription =
        subject.AsObservable().Subscribe([token, &values](int) { ++values; }, [&] { ++completions; });
    token.reset();
    subject.OnCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(watched.expired());
    subject.OnNext(1);
    subject.OnCompleted();
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 1);

    int lateCompletions = 0;
    auto late = subject.AsObservable().Subscribe([](int) {}, [&] { ++lateCompletions; });
    EXPECT_EQ(lateCompletions, 1);
    EXPECT_TRUE(subject.IsCompleted());
}

TEST(Subject, CompletionDuringAnEmitStopsTheRestOfThatValue) {
    Subject<int> subject;
    Recorder recorder;
    auto a = subject.AsObservable().Subscribe([&](int value) {
        recorder.calls.push_back("a" + std::to_string(value));
        subject.OnCompleted();
    });
    auto b =
        subject.AsObservable().Subscribe(recorder.Handler("b"), [&] { recorder.calls.push_back("b-end"); });
    subject.OnNext(1);
    // The end is queued behind the value being sent, so b still receives it.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "b1", "b-end"}));
}

TEST(Subject, SubscriptionMayOutliveItsSubject) {
    Subscription subscription;
    Observable<int> stream;
    {
        Subject<int> subject;
        stream = subject.AsObservable();
        subscription = stream.Subscribe([](int) {});
    }
    subscription.Dispose();  // nothing left to unsubscribe from
    EXPECT_TRUE(subscription.IsDisposed());
    auto afterwards = stream.Subscribe([](int) { FAIL(); });
    EXPECT_TRUE(afterwards.IsDisposed());
}

TEST(Subject, HandlerMayDestroyTheSubject) {
    auto subject = std::make_unique<Subject<int>>();
    int calls = 0;
    auto first = subject->AsObservable().Subscribe([&](int) {
        ++calls;
        subject.reset();
    });
    auto second = subject->AsObservable().Subscribe([&](int) { ++calls; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(calls, 2);  // the emit that was running finishes
}

// A subscriber of a publisher that went (a pop-up destroyed without closing) hears the end, through
// operators too, and so does one that subscribes through an observable taken before it went.
TEST(Subject, DestroyingTheSubjectEndsItsStream) {
    Recorder recorder;
    Observable<int> stream;
    Subscription direct, first, afterEnd;
    {
        Subject<int> subject;
        stream = subject.AsObservable();
        direct =
            stream.Subscribe(recorder.Handler("direct"), [&] { recorder.calls.push_back("direct-end"); });
        first = stream.Where([](int value) { return value > 1; })
                    .First()
                    .Subscribe(recorder.Handler("first"), [&] { recorder.calls.push_back("first-end"); });
        subject.OnNext(1);
    }
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"direct1", "direct-end", "first-end"}));
    direct.Dispose();  // the end released it already: nothing to do

    recorder.calls.clear();
    afterEnd =
        stream.Skip(1).Subscribe(recorder.Handler("late"), [&] { recorder.calls.push_back("late-end"); });
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"late-end"}));
}

TEST(Subject, DestroyedAfterItsEndTellsNoOneTwice) {
    int completions = 0;
    Subscription subscription;
    {
        Subject<int> subject;
        subscription = subject.AsObservable().Subscribe([](int) {}, [&] { ++completions; });
        subject.OnCompleted();
    }
    EXPECT_EQ(completions, 1);
}

// A handler that destroys its subject: the value being sent and those queued behind it still reach
// everyone, then the end follows.
TEST(Subject, DestroyedInsideItsOwnEmitEndsAfterTheQueuedValues) {
    auto subject = std::make_unique<Subject<int>>();
    Recorder recorder;
    auto first = subject->AsObservable().Subscribe(
        [&](int value) {
            recorder.calls.push_back("a" + std::to_string(value));
            if (value == 1) {
                subject->OnNext(2);
                subject.reset();
            }
        },
        [&] { recorder.calls.push_back("a-end"); });
    auto second =
        subject->AsObservable().Subscribe(recorder.Handler("b"), [&] { recorder.calls.push_back("b-end"); });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a-end", "b-end"}));
}

TEST(Subject, AThrowingSubscriberIsLoggedUnderItsContextAndTheOthersStillGetTheValue) {
    log::ScopedCapture capture;
    Subject<int> subject;
    std::vector<std::string> received;
    auto failing = subject.AsObservable()
                       .Where([](int) { return true; })
                       .Subscribe(
                           [&](int value) {
                               received.push_back("hud " + std::to_string(value));
                               if (value == 1) {
                                   throw std::runtime_error("label missing");
                               }
                           },
                           {}, "Hud");
    auto other = subject.AsObservable().Subscribe(
        [&](int value) { received.push_back("bottle " + std::to_string(value)); });
    auto odd = subject.AsObservable().Subscribe([](int value) {
        if (value == 2) {
            throw 42;  // not a std::exception
        }
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(received, (std::vector<std::string>{"hud 1", "bottle 1", "hud 2", "bottle 2"}));
    ASSERT_EQ(capture.Sink().Entries().size(), 2u);
    EXPECT_EQ(capture.Sink().Entries()[0].text, "A subscriber failed: label missing");
    EXPECT_EQ(capture.Sink().Entries()[0].context, "Hud");  // passed on through the operator
    EXPECT_EQ(capture.Sink().Entries()[1].level, log::Level::Error);
}

}  // namespace
}  // namespace brindlemoor::rx
