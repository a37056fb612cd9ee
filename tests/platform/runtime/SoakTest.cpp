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
    std::mt19937 dice(1224);
    int runtimesMade = 0;
    int scenesLoaded = 0;
    int errors = 0;

    const auto endWorld = [&] {
        for (const auto& entry : world->Log().Entries()) {
            errors += entry.level == log::Level::Error ? 1 : 0;
        }
        world.reset();
        wanderers.clear();
    };
    for (int frame = 1; frame <= 10000; ++frame) {
        // The same number of throws every frame, from a dice of the loop's own: what the wanderers
        // roll depends on when the pool finishes, but the moments of the loop's events do not.
        const auto roll = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice); };
        const bool loadScene = roll(400) == 0;
        const bool replace = roll(2) == 0;
        const bool spawn = roll(3) == 0;
        const bool kill = roll(4) == 0;
        const bool killLate = roll(2) == 0;
        const int pick = roll(1 << 20);
        const bool unload = roll(500) == 0;
        const bool beat = roll(3) == 0;
        const bool endRuntime = roll(1500) == 0;

        if (!world) {
            world = std::make_unique<TestWorld>(1.0 / 60.0);
            ++runtimesMade;
        }
        engine::SceneManager& scenes = world->Engine().Scenes();
        if (scenes.ActiveScene() == nullptr || loadScene) {
            const std::string name = "Soak" + std::to_string(++scenesLoaded);
            scenes.Register(name, [](engine::Scene& scene) { scene.CreateObject("Root"); });
            scenes.LoadSceneAsync(name,
                                  replace ? engine::LoadSceneMode::Replace : engine::LoadSceneMode::Additive);
        }
        std::erase_if(wanderers, [](const auto& handle) { return !handle.IsAlive(); });
        if (scenes.ActiveScene() != nullptr && spawn) {
            auto& object = world->Engine().CreateObject("Wanderer");
            auto& wanderer = object.AddComponent<Wanderer>(tally, beats, world->Runtime().Timers());
            if (!wanderers.empty()) {
                wanderer.victim = wanderers[pick % wanderers.size()];
            }
            wanderers.push_back(object.Handle());
        }
        if (!wanderers.empty() && kill) {
            auto& target = wanderers[pick % wanderers.size()];
            if (!killLate) {
                target->Destroy();
            } else if (engine::Scene* active = scenes.ActiveScene()) {
                active->CreateObject("Killer").AddComponent<LateKiller>().target = target;
            }
        }
        if (unload && scenes.LoadedScenes().size() > 1) {
            scenes.UnloadSceneAsync(*scenes.LoadedScenes().front());
        }
        if (beat) {
            beats.OnNext(1);
        }
        world->RunFrame();
        if (endRuntime) {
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
    EXPECT_GE(runtimesMade, 4);
    EXPECT_GT(scenesLoaded, 10);
    EXPECT_GT(tally.tweensFinished, 1000);
    EXPECT_GT(tally.beatsHeard, 1000);
    EXPECT_GT(tally.timersFired, 1000);
    EXPECT_GT(tally.poolResults, 1000);
}

}  // namespace
}  // namespace brindlemoor::testing
