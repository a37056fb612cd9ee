#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timer.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::kit {
namespace {

using namespace std::chrono_literals;

// What a bottle's work did, kept outside the bottle so it can be read after the bottle is gone.
struct Record {
    bool alive = true;
    std::vector<std::string> events;
    std::shared_ptr<std::atomic<bool>> poolRelease = std::make_shared<std::atomic<bool>>(false);

    void Note(const std::string& what) { events.push_back(alive ? what : what + " after free"); }
};

// A bottle as the game writes one: it counts its motions with a guard that touches the bottle when
// it unwinds, and waits, tweens, listens and sets timers without any token or OnDestroy.
class Bottle : public BaseScenelet {
public:
    Bottle(Record& record_, rx::Subject<rx::Unit>& taps_, rx::TimerScheduler& timers_)
        : record(record_), taps(taps_), timers(timers_) {}
    ~Bottle() override { record.alive = false; }

    struct InMotion {
        explicit InMotion(Bottle& owner) : bottle(owner) { ++bottle.motions; }
        ~InMotion() {
            --bottle.motions;
            bottle.record.Note("unwound");
        }
        Bottle& bottle;
    };

    Record& record;
    rx::Subject<rx::Unit>& taps;
    rx::TimerScheduler& timers;
    int motions = 0;
};

using Work = void (*)(Bottle&);

// Holds a motion guard across `wait`, as a pour does.
template <typename Wait>
tasks::Task<> Hold(Bottle& bottle, Wait wait) {
    Bottle::InMotion guard(bottle);
    auto awaited = wait(bottle);
    co_await awaited;
    bottle.record.Note("resumed");
}

tasks::Task<> Pour() {
    co_await tasks::Delay(1000);
}

struct WorkCase {
    const char* name;
    Work start;
    bool unwinds;  // a task that holds the guard
};

const WorkCase workCases[] = {
    {"Delay", [](Bottle& b) { b.Run(Hold(b, [](Bottle&) { return tasks::Delay(1000); })); }, true},
    {"NestedTask", [](Bottle& b) { b.Run(Hold(b, [](Bottle&) { return Pour(); })); }, true},
    {"AwaitedTween",
     [](Bottle& b) {
         b.Run(Hold(b, [](Bottle& owner) {
             return owner.Play(tween::MoveTo(owner.transform(), {5, 0, 0}, 1.0));
         }));
     },
     true},
    {"NextTap",
     [](Bottle& b) {
         b.Run(Hold(b, [](Bottle& owner) { return tasks::NextValue(owner.taps.AsObservable()); }));
     },
     true},
    {"WhenAny",
     [](Bottle& b) {
         b.Run(Hold(b, [](Bottle& owner) {
             return tasks::WhenAny(tasks::NextValue(owner.taps.AsObservable()), tasks::Delay(1000));
         }));
     },
     true},
    {"PoolWork",
     [](Bottle& b) {
         b.Run(Hold(b, [](Bottle& owner) {
             auto work = [release = owner.record.poolRelease] {
                 while (!*release) {
                     std::this_thread::yield();
                 }
                 return 7;
             };
             return tasks::RunOnThreadPool(work);
         }));
     },
     true},
    {"TweenOnKill",
     [](Bottle& b) {
         b.Play(
             tween::ScaleTo(b.transform(), 2.0f, 1.0, {.onKill = [&b] { b.record.Note("tween killed"); }}));
     },
     false},
    {"Subscription",
     [](Bottle& b) { b.Subscribe(b.taps.AsObservable(), [&b](rx::Unit) { b.record.Note("tapped"); }); },
     false},
    {"Timer",
     [](Bottle& b) {
         b.AddSubscription(rx::Timer(500ms, b.timers).Subscribe([&b](rx::Unit) { b.record.Note("fired"); }));
     },
     false},
};

enum class Death { InUpdate, InLateUpdate, FromAnotherOnDestroy, SceneUnloaded, RuntimeDestroyed };

const Death deaths[] = {Death::InUpdate, Death::InLateUpdate, Death::FromAnotherOnDestroy,
                        Death::SceneUnloaded, Death::RuntimeDestroyed};

std::string DeathName(Death death) {
    switch (death) {
        case Death::InUpdate:
            return "InUpdate";
        case Death::InLateUpdate:
            return "InLateUpdate";
        case Death::FromAnotherOnDestroy:
            return "FromAnotherOnDestroy";
        case Death::SceneUnloaded:
            return "SceneUnloaded";
        case Death::RuntimeDestroyed:
            return "RuntimeDestroyed";
    }
    return "";
}

// Destroys the bottle's object at a chosen moment of a frame.
class Killer : public BaseScenelet {
public:
    Killer(engine::Handle<engine::GameObject> target_, Death when_) : target(target_), when(when_) {}

    void Update() override { DestroyIf(Death::InUpdate); }
    void LateUpdate() override { DestroyIf(Death::InLateUpdate); }
    void OnDestroy() override { DestroyIf(Death::FromAnotherOnDestroy); }

    bool armed = false;

private:
    void DestroyIf(Death moment) {
        if (armed && when == moment && target.IsAlive()) {
            target->Destroy();
        }
    }

    engine::Handle<engine::GameObject> target;
    Death when;
};

class ComponentWork : public ::testing::TestWithParam<std::tuple<WorkCase, Death>> {};

// Whatever a component was doing, its work ends while the component still exists, and nothing of it
// runs afterwards: no wait resumes, no handler, tween callback or timer fires on freed memory.
TEST_P(ComponentWork, EndsBeforeTheComponentIsFreed) {
    const auto& [work, death] = GetParam();
    Record record;
    rx::Subject<rx::Unit> taps;
    auto world = std::make_unique<testing::TestWorld>();
    engine::Scene& scene = world->LoadScene("Level", [](engine::Scene&) {});
    engine::GameObject& object = scene.CreateObject("Bottle");
    Bottle& bottle = object.AddComponent<Bottle>(record, taps, world->Runtime().Timers());
    Killer& killer = scene.CreateObject("Controller").AddComponent<Killer>(object.Handle(), death);
    world->RunFrame();
    work.start(bottle);
    world->RunFrames(3);
    ASSERT_TRUE(record.events.empty()) << record.events.front();  // nothing finished on its own
    EXPECT_EQ(bottle.motions, work.unwinds ? 1 : 0);

    switch (death) {
        case Death::InUpdate:
        case Death::InLateUpdate:
            killer.armed = true;
            world->RunFrame();
            break;
        case Death::FromAnotherOnDestroy:
            killer.armed = true;
            killer.GameObject().Destroy();
            world->RunFrame();
            break;
        case Death::SceneUnloaded:
            world->Engine().Scenes().UnloadSceneAsync(scene);
            world->RunFrame();
            break;
        case Death::RuntimeDestroyed:
            world.reset();
            break;
    }
    ASSERT_FALSE(record.alive);
    // A wait whose target died with the bottle may still resume before the sweep, while the bottle
    // exists; what matters is that the rest unwinds then and nothing comes after.
    std::erase(record.events, "resumed");
    std::vector<std::string> expected;
    if (work.unwinds) {
        expected.push_back("unwound");
    }
    if (std::string(work.name) == "TweenOnKill") {
        expected.push_back("tween killed");
    }
    EXPECT_EQ(record.events, expected);

    // Everything the work waited for now comes due, and none of it reaches the freed bottle.
    record.poolRelease->store(true);
    taps.OnNext({});
    if (world) {
        world->AdvanceMilliseconds(1500);
        taps.OnNext({});
        EXPECT_EQ(world->Tasks().PendingCount(), 0);
        EXPECT_EQ(world->Tweens().ActiveCount(), 0);
        EXPECT_EQ(world->Log().Count("failed"), 0);
    }
    EXPECT_EQ(record.events, expected);
}

std::string CaseName(const ::testing::TestParamInfo<ComponentWork::ParamType>& tested) {
    return std::string(std::get<0>(tested.param).name) + "_" + DeathName(std::get<1>(tested.param));
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, ComponentWork,
                         ::testing::Combine(::testing::ValuesIn(workCases), ::testing::ValuesIn(deaths)),
                         CaseName);

class BaseSceneletWork : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        bottle = &world.Engine().CreateObject("Bottle").AddComponent<Bottle>(record, taps,
                                                                             world.Runtime().Timers());
    }

    Record record;
    rx::Subject<rx::Unit> taps;
    testing::TestWorld world;  // 20 ms frames
    Bottle* bottle = nullptr;
};

tasks::Task<> LiftPourReturn(Bottle& bottle, bool& done) {
    auto lift = bottle.Play(tween::MoveTo(bottle.transform(), {0, 2, 0}, 0.3, {.ease = tween::Ease::Linear}));
    co_await lift;
    auto pour = bottle.Play(tween::MoveTo(bottle.transform(), {3, 2, 0}, 0.4, {.ease = tween::Ease::Linear}));
    co_await pour;
    auto back = bottle.Play(tween::MoveTo(bottle.transform(), {3, 0, 0}, 0.2, {.ease = tween::Ease::Linear}));
    co_await back;
    done = true;
}

// Each motion starts in the frame the one before it ends, so the chain takes exactly its length.
TEST_F(BaseSceneletWork, ChainedAwaitedTweensTakeExactlyTheirLength) {
    bool done = false;
    bottle->Run(LiftPourReturn(*bottle, done));
    world.AdvanceMilliseconds(880);
    EXPECT_FALSE(done);
    world.AdvanceMilliseconds(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(bottle->Transform().Position(), (core::Vec3{3, 0, 0}));
}

tasks::Task<> FailAfter(int milliseconds) {
    co_await tasks::Delay(milliseconds);
    throw std::runtime_error("pour refused");
}

TEST_F(BaseSceneletWork, ATaskErrorIsLoggedUnderTheComponentsObject) {
    bottle->Run(FailAfter(100));
    world.AdvanceMilliseconds(100);
    const auto entries = world.Log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "pour refused");
    EXPECT_EQ(entries[0].context, DebugFormat::ContextName(bottle));
}

TEST_F(BaseSceneletWork, TimersOfTheProjectFireOnTheFrameLoop) {
    bool fired = false;
    bottle->AddSubscription(rx::Timer(100ms, world.Runtime().Timers()).Subscribe([&](rx::Unit) {
        fired = world.Engine().Time().frameCount == 5;  // posted, then run at the start of frame 5
    }));
    world.AdvanceMilliseconds(100);
    EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace brindlemoor::kit
