#include <gtest/gtest.h>

#include <memory>

#include "kit/BaseScenelet.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::testing {
namespace {

int liveWanderers = 0;

// A component that does what the game's components do all day: waits, tweens, listens to a stream,
// and is destroyed while some of that is still going on.
class Wanderer : public kit::BaseScenelet {
public:
    Wanderer(tween::TweenManager& tweenManager, rx::Subject<int>& ticks)
        : tweens(tweenManager), beats(ticks) {
        ++liveWanderers;
    }
    ~Wanderer() override { --liveWanderers; }

    void Start() override {
        AddSubscription(beats.AsObservable().Subscribe([this](int beat) { heard += beat; }));
        tasks::Forget(Wander(lifetime.Token()), "Wanderer");
    }
    void OnDestroy() override {
        lifetime.Cancel();
        move.Kill();
    }

    int heard = 0;

private:
    tasks::Task<> Wander(tasks::CancellationToken token) {
        for (int step = 0;; ++step) {
            co_await tasks::Delay(30 + step % 5 * 10, token);
            const float x = static_cast<float>(step % 7);
            move = tweens.Play(tween::MoveTo(transform(), {x, -x, 0}, 0.05));
        }
    }

    tween::TweenManager& tweens;
    rx::Subject<int>& beats;
    tasks::CancellationSource lifetime;
    tween::TweenHandle move;
};

// Ten thousand frames in which wanderers come and go; run under the sanitizer build this shows that
// nothing leaks or is touched after it was freed.
TEST(Soak, TenThousandFramesOfAwaitingTweeningAndSubscribingComponents) {
    TestWorld world(1.0 / 60.0);
    rx::Subject<int> beats;
    auto& scene = world.LoadScene("Soak", [](engine::Scene&) {});
    auto& root = scene.CreateObject("Root");

    std::vector<engine::Handle<engine::GameObject>> wanderers;
    for (int frame = 1; frame <= 10000; ++frame) {
        if (frame % 7 == 0) {
            auto& object = root.AddChild("Wanderer");
            object.AddComponent<Wanderer>(world.Tweens(), beats);
            wanderers.push_back(object.Handle());
        }
        if (frame % 11 == 0 && !wanderers.empty()) {
            wanderers.front()->Destroy();
            wanderers.erase(wanderers.begin());
        }
        beats.OnNext(1);
        world.RunFrame();
    }

    EXPECT_EQ(liveWanderers, static_cast<int>(wanderers.size()));
    EXPECT_GT(wanderers.size(), 100u);
    const auto* survivor = wanderers.front()->GetComponent<Wanderer>();
    ASSERT_NE(survivor, nullptr);
    EXPECT_GT(survivor->heard, 0);
    EXPECT_EQ(world.Log().Count("error"), 0);
    for (const auto& entry : world.Log().Entries()) {
        EXPECT_NE(entry.level, log::Level::Error) << entry.text;
    }
}

}  // namespace
}  // namespace brindlemoor::testing
