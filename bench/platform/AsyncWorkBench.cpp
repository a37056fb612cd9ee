// What a component's owned work costs: starting and ending tasks and tweens in a scope, and frames
// of many components that await.
#include <benchmark/benchmark.h>

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/core/AsyncScope.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor {
namespace {

tasks::Task<> WaitLong() {
    co_await tasks::Delay(1e9);
}

// A task started in a scope and killed with it while it waits.
void BM_ScopedTaskStartAndKill(benchmark::State& state) {
    tasks::TaskScheduler scheduler;
    tasks::TaskScheduler::ScopedCurrent current(scheduler);
    for (auto _ : state) {
        core::AsyncScope scope;
        tasks::RunIn(scope, WaitLong(), "Bench");
        scope.End();
    }
}
BENCHMARK(BM_ScopedTaskStartAndKill);

void BM_ScopedTweenPlayAndKill(benchmark::State& state) {
    core::FrameTime time;
    tween::TweenManager manager(time);
    float value = 0;
    for (auto _ : state) {
        core::AsyncScope scope;
        manager.Play(tween::Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.0),
                     scope);
        scope.End();
    }
}
BENCHMARK(BM_ScopedTweenPlayAndKill);

void BM_UnscopedTweenPlayAndKill(benchmark::State& state) {
    core::FrameTime time;
    tween::TweenManager manager(time);
    float value = 0;
    for (auto _ : state) {
        manager
            .PlayUnowned(
                tween::Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.0))
            .Kill();
    }
}
BENCHMARK(BM_UnscopedTweenPlayAndKill);

// Components that move back and forth forever, each awaiting its tween and a short delay.
class Pacer : public kit::BaseScenelet {
public:
    void Start() override { Run(Pace()); }

private:
    tasks::Task<> Pace() {
        for (float x = 1;; x = -x) {
            auto move = Play(tween::MoveTo(transform(), {x, 0, 0}, 0.1));
            co_await move;
            co_await tasks::Delay(20);
        }
    }
};

// One frame of the test world with `range(0)` pacing components.
void BM_FrameOfAwaitingComponents(benchmark::State& state) {
    testing::TestWorld world(1.0 / 60.0);
    world.Engine().Scenes().CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        world.Engine().CreateObject("Pacer").AddComponent<Pacer>();
    }
    world.RunFrames(10);
    for (auto _ : state) {
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfAwaitingComponents)->Arg(100)->Arg(1000);

// Destroying `range(0)` awaiting components in one sweep.
void BM_SweepOfAwaitingComponents(benchmark::State& state) {
    testing::TestWorld world(1.0 / 60.0);
    world.Engine().Scenes().CreateScene("Bench");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < state.range(0); ++i) {
            objects.push_back(&world.Engine().CreateObject("Pacer"));
            objects.back()->AddComponent<Pacer>();
        }
        world.RunFrames(2);
        for (engine::GameObject* object : objects) {
            object->Destroy();
        }
        state.ResumeTiming();
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SweepOfAwaitingComponents)->Arg(1000);

}  // namespace
}  // namespace brindlemoor
