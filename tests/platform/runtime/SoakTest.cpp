#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timer.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::testing {
namespace {

using namespace std::chrono_literals;

// What the soak saw, kept outside the components so it survives them.
struct Tally {
    int liveWanderers = 0;
    int liveMotions = 0;       // guards held by suspended tasks
    int touchedAfterFree = 0;  // a guard, handler or callback that found its wanderer gone
    int tweensFinished = 0;
    int beatsHeard = 0;
    int timersFired = 0;
    int poolResults = 0;
};

std::mt19937 random(20261224);

int Roll(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
}

// A component that does what the game's components do all day: waits, tweens, listens, sets timers
// and hands work to the pool, and is destroyed at any moment while some of that is going on.
class Wanderer : public kit::BaseScenelet {
public:
    Wanderer(Tally& tally_, rx::Subject<int>& beats_, rx::TimerScheduler& timers_)
        : tally(tally_), beats(beats_), timers(timers_) {
        ++tally.liveWanderers;
    }
    ~Wanderer() override {
        --tally.liveWanderers;
        alive = false;
    }

    void Start() override {
        Subscribe(beats.AsObservable(), [this](int beat) {
            Check();
            tally.beatsHeard += beat;
        });
        ArmTimer();
        Run(Wander());
    }
    void OnDestroy() override {
        // Sometimes one wanderer takes another with it, from inside the sweep.
        if (victim.IsAlive() && Roll(3) == 0) {
            victim->Destroy();
        }
    }

    engine::Handle<engine::GameObject> victim;

private:
    struct InMotion {
        explicit InMotion(Wanderer& owner) : wanderer(owner) { ++wanderer.tally.liveMotions; }
        ~InMotion() {
            wanderer.Check();
            --wanderer.tally.liveMotions;
        }
        Wanderer& wanderer;
    };

    void Check() const {
        if (!alive) {
            ++tally.touchedAfterFree;
        }
    }

    void ArmTimer() {
        AddSubscription(
            rx::Timer(std::chrono::milliseconds(50 + Roll(200)), timers).Subscribe([this](rx::Unit) {
                Check();
                ++tally.timersFired;
                ArmTimer();
            }));
    }

    tasks::Task<> Wander() {
        for (int step = 0;; ++step) {
            InMotion guard(*this);
            switch (Roll(4)) {
                case 0:
                    co_await tasks::Delay(10 + Roll(60));
                    break;
                case 1: {
                    const float x = static_cast<float>(Roll(7));
                    auto move = Play(tween::MoveTo(transform(), {x, -x, 0}, 0.01 * (1 + Roll(8)),
                                                   {.onKill = [this] { Check(); }}));
                    if (co_await move) {
                        ++tally.tweensFinished;
                    }
                    break;
                }
                case 2:
                    co_await tasks::WhenAny(tasks::NextValue(beats.AsObservable()), tasks::DelayFrames(3));
                    break;
                default: {
                    auto work = [step] { return step * 2; };
                    tally.poolResults += co_await tasks::RunOnThreadPool(work) >= 0 ? 1 : 0;
                    break;
                }
            }
            Check();
        }
    }

    Tally& tally;
    rx::Subject<int>& beats;
    rx::TimerScheduler& timers;
    bool alive = true;
};

// Destroys a wanderer late in the frame, after the tweens moved.
class LateKiller : public kit::BaseScenelet {
public:
    void LateUpdate() override {
        if (target.IsAlive()) {
            target->Destroy();
        }
    }
    engine::Handle<engine::GameObject> target;
};

// Ten thousand frames in which wanderers, their scenes and the whole runtime come and go at random
// moments; under the sanitizer builds this shows that nothing leaks, races or is touched after it
// was freed.
TEST(Soak, TenThousandFramesOfAwaitingTweeningAndSubscribingComponents) {
    Tally tally;
    rx::Subject<int> beats;
    std::unique_ptr<TestWorld> world;
    std::vector<engine::Handle<engine::GameObject>> wanderers;
    int runtimesMade = 0;
    int scenesLoaded = 0;
    int errors = 0;

    const auto endWorld = [&] {
        errors += world->Log().Count("failed");
        world.reset();
        wanderers.clear();
    };
    for (int frame = 1; frame <= 10000; ++frame) {
        if (!world) {
            world = std::make_unique<TestWorld>(1.0 / 60.0);
            ++runtimesMade;
        }
        engine::SceneManager& scenes = world->Engine().Scenes();
        if (scenes.ActiveScene() == nullptr || Roll(400) == 0) {
            const std::string name = "Soak" + std::to_string(++scenesLoaded);
            scenes.Register(name, [](engine::Scene& scene) { scene.CreateObject("Root"); });
            scenes.LoadSceneAsync(
                name, Roll(2) == 0 ? engine::LoadSceneMode::Replace : engine::LoadSceneMode::Additive);
        }
        if (engine::Scene* active = scenes.ActiveScene(); active != nullptr && Roll(3) == 0) {
            auto& object = world->Engine().CreateObject("Wanderer");
            auto& wanderer = object.AddComponent<Wanderer>(tally, beats, world->Runtime().Timers());
            if (!wanderers.empty()) {
                wanderer.victim = wanderers[Roll(static_cast<int>(wanderers.size()))];
            }
            wanderers.push_back(object.Handle());
        }
        std::erase_if(wanderers, [](const auto& handle) { return !handle.IsAlive(); });
        if (!wanderers.empty() && Roll(4) == 0) {
            auto& target = wanderers[Roll(static_cast<int>(wanderers.size()))];
            if (Roll(2) == 0) {
                target->Destroy();
            } else if (engine::Scene* active = scenes.ActiveScene()) {
                active->CreateObject("Killer").AddComponent<LateKiller>().target = target;
            }
        }
        if (Roll(500) == 0 && scenes.LoadedScenes().size() > 1) {
            scenes.UnloadSceneAsync(*scenes.LoadedScenes().front());
        }
        if (Roll(3) == 0) {
            beats.OnNext(1);
        }
        world->RunFrame();
        if (Roll(1500) == 0) {
            endWorld();
        }
    }
    endWorld();

    EXPECT_EQ(tally.touchedAfterFree, 0);
    EXPECT_EQ(tally.liveWanderers, 0);
    EXPECT_EQ(tally.liveMotions, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(beats.HasObservers());
    // The soak did what it says.
    EXPECT_GT(runtimesMade, 3);
    EXPECT_GT(scenesLoaded, 10);
    EXPECT_GT(tally.tweensFinished, 100);
    EXPECT_GT(tally.beatsHeard, 100);
    EXPECT_GT(tally.timersFired, 100);
    EXPECT_GT(tally.poolResults, 100);
}

}  // namespace
}  // namespace brindlemoor::testing
