#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TweenClock.h"
#include "platform/tween/Sequence.h"

namespace brindlemoor::tween {
namespace {

struct SequencePlay : ::testing::Test {
    TweenClock clock;
    float a = 0;
    float b = 0;
    std::vector<std::string> events;

    Tween Move(float& value, float to, double duration, TweenSettings settings = {}) {
        settings.ease = Ease::Linear;
        return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, duration,
                                std::move(settings));
    }
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    TweenSettings Logged(const std::string& name) {
        return {.onStart = Record(name + " start"), .onComplete = Record(name + " done")};
    }
};

TEST_F(SequencePlay, TimeLeftByAFinishedStepCarriesIntoTheNext) {
    Sequence sequence;
    sequence.Append(Move(a, 1, 0.5)).Append(Move(b, 1, 0.5));
    clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.3);
    clock.Step(0.3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.2f, 1e-6);  // 0.1 s of the second frame went on to the next step
    clock.Step(0.4);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequencePlay, OneHugeFrameCompletesTheSequenceFiringEveryCallbackOnceInOrder) {
    Sequence sequence({.onStart = Record("sequence start"), .onComplete = Record("sequence done")});
    sequence.Append(Move(a, 1, 0.5, Logged("a")))
        .AppendCallback(Record("callback"))
        .AppendInterval(0.25)
        .Append(Move(b, 1, 0.5, Logged("b")))
        .Join(Move(a, 0, 0.25, Logged("a back")))
        .InsertCallback(0.1, Record("early callback"));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.25);
    TweenHandle handle = clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence start", "a start", "early callback", "a done",
                                                "callback", "b start", "a back start", "a back done",
                                                "b done", "sequence done"}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    clock.Step(1000);
    EXPECT_EQ(events.size(), 10u);
}

TEST_F(SequencePlay, LapsOfALoopingItemInterleaveWithOtherItemsInTimeOrder) {
    Sequence sequence;
    sequence.InsertCallback(0.15, Record("callback at 0.15"))
        .Insert(0, Move(a, 1, 0.1, {.loops = 3, .onStepComplete = Record("lap")}));
    clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"lap", "callback at 0.15", "lap", "lap"}));
}

// A random sequence, nested up to two levels, whose callbacks write what happens to `events`.
class RandomSequence {
public:
    RandomSequence(unsigned seed, std::vector<std::string>& events_, std::vector<float>& values_)
        : random(seed), events(events_), values(values_) {}

    Sequence Build(int depth, const std::string& prefix) {
        Sequence sequence({.loops = int(Pick(1, 2.99)), .onStepComplete = Note(prefix + " lap")});
        for (int item = 0; item < 5; ++item) {
            const std::string name = prefix + "." + std::to_string(item);
            const double kind = Pick(0, 1);
            if (kind < 0.15) {
                sequence.InsertCallback(Pick(0, 1), Note(name + " call"));
                continue;
            }
            Tween tween = depth > 0 && kind < 0.35 ? Build(depth - 1, name) : Value(name);
            switch (int(Pick(0, 2.99))) {
                case 0:
                    sequence.Append(std::move(tween));
                    break;
                case 1:
                    sequence.Join(std::move(tween));
                    break;
                default:
                    sequence.Insert(Pick(0, 1), std::move(tween));
            }
        }
        return sequence;
    }

private:
    double Pick(double low, double high) { return std::uniform_real_distribution<>(low, high)(random); }
    std::function<void()> Note(std::string what) {
        return [&log = events, what] { log.push_back(what); };  // the builder is gone when they run
    }
    Tween Value(const std::string& name) {
        float& value = values[random() % values.size()];
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, float(Pick(-5, 5)),
                         Pick(0, 0.5),
                         {.delay = Pick(0, 1) < 0.3 ? Pick(0, 0.2) : 0,
                          .loops = int(Pick(1, 3.99)),
                          .onStart = Note(name + " start"),
                          .onStepComplete = Note(name + " lap")});
    }

    std::mt19937 random;
    std::vector<std::string>& events;
    std::vector<float>& values;
};

// Whatever the frames, a sequence fires the same callbacks in the same order as one huge frame,
// and ends on the same values.
TEST(SequenceFrames, CallbackOrderDoesNotDependOnHowTimeIsCutIntoFrames) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const unsigned seed = random();
        const auto play = [seed](const std::function<double()>& nextFrame) {
            std::vector<std::string> events;
            std::vector<float> values(4);
            TweenClock clock;
            TweenHandle handle =
                clock.manager.PlayUnowned(RandomSequence(seed, events, values).Build(2, "s"));
            while (handle.IsActive()) {
                clock.Step(nextFrame());
            }
            return std::make_pair(events, values);
        };
        const auto inOneFrame = play([] { return 1000.0; });
        const auto inSmallFrames =
            play([&random] { return std::uniform_real_distribution<>(0.001, 0.2)(random); });
        ASSERT_EQ(inOneFrame, inSmallFrames) << "trial " << trial;
    }
}

TEST_F(SequencePlay, InsertAndJoinPlaceItemsInTime) {
    Sequence sequence;
    sequence.Append(Move(a, 1, 1.0)).Join(Move(b, 1, 0.5)).Insert(0.6, Move(a, 5, 0.4, {.delay = 0.1}));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.1);
    clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.25);
    EXPECT_NEAR(b, 0.5f, 1e-6);  // joined: starts with the first item
    clock.Step(0.5);             // 0.75: the inserted item waits for its own delay until 0.7
    EXPECT_NEAR(b, 1.0f, 1e-6);
    // both items write `a`: the inserted one (added later) wins from 0.7 on, starting from 0.7
    EXPECT_NEAR(a, 0.7f + (5 - 0.7f) * (0.05f / 0.4f), 1e-5);
    clock.Step(0.35);
    EXPECT_EQ(a, 5.0f);
}

TEST_F(SequencePlay, EndlessSequenceRestartsFromItsStartValues) {
    int laps = 0;
    Sequence sequence({.loops = -1, .onStepComplete = [&] { ++laps; }});
    a = 0;  // alpha 0, set at once, then up and down again
    sequence.Append(Move(a, 1, 0.2)).Insert(0.6, Move(a, 0, 0.4));
    clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.1);
    EXPECT_NEAR(a, 0.5f, 1e-6);
    clock.Step(0.8);  // 0.9: fading out
    EXPECT_NEAR(a, 0.25f, 1e-5);
    clock.Step(0.15);  // 1.05: a new lap, 0.05 into the fade in
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(a, 0.25f, 1e-5);
    clock.Step(500.05);  // skips whole laps: 0.1 into a fresh one
    EXPECT_EQ(laps, 2);
    EXPECT_NEAR(a, 0.5f, 1e-3);
}

TEST_F(SequencePlay, CountedSequenceLoopsReplayTheirItemsCallbacks) {
    Sequence sequence({.loops = 2, .onComplete = Record("sequence done")});
    sequence.Append(Move(a, 1, 0.5, Logged("a"))).AppendCallback(Record("callback"));
    clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.75);
    EXPECT_NEAR(a, 0.5f, 1e-6);
    clock.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a done", "callback", "a start", "a done",
                                                "callback", "sequence done"}));
}

TEST_F(SequencePlay, KillingTheSequenceFromAnItemsCallbackStopsEverythingAfterIt) {
    TweenHandle handle;
    Sequence sequence({.onComplete = Record("sequence done")});
    sequence.Append(Move(a, 1, 0.5, Logged("a")))
        .AppendCallback([&] {
            events.push_back("kill");
            handle.Kill();
        })
        .Append(Move(b, 1, 0.5, Logged("b")));
    handle = clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a done", "kill"}));
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequencePlay, ADestroyedItemTargetKillsTheWholeSequence) {
    bool alive = true;
    Sequence sequence({.onComplete = Record("sequence done"), .onKill = Record("kill")});
    sequence.Append(Move(a, 1, 0.5)).Append(Move(b, 1, 0.5).BindTarget([&] { return alive; }));
    TweenHandle handle = clock.manager.PlayUnowned(std::move(sequence));
    clock.Step(0.25);
    alive = false;
    EXPECT_FALSE(handle.IsActive());
    clock.Step(10);
    EXPECT_NEAR(a, 0.5f, 1e-6);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(SequencePlay, ItemsOfUnknownOrEndlessLengthAreRefused) {
    Sequence sequence;
    EXPECT_THROW(sequence.Append(Move(a, 1, 2.0, {.speedBased = true})), std::invalid_argument);
    EXPECT_THROW(sequence.Append(Move(a, 1, 1.0, {.loops = -1})), std::invalid_argument);
    EXPECT_THROW(sequence.Insert(-1, Move(a, 1, 1.0)), std::invalid_argument);
    clock.manager.PlayUnowned(std::move(sequence));
    EXPECT_THROW(sequence.Append(Move(a, 1, 1.0)), std::logic_error);  // NOLINT: testing reuse
}

}  // namespace
}  // namespace brindlemoor::tween
