#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::engine {
namespace {

using testing::Journal;
using testing::Recorder;

class EngineLifecycle : public ::testing::Test {
protected:
    EngineLifecycle() { engine.Scenes().CreateScene("Test"); }

    Recorder& Add(const std::string& tag) {
        return engine.CreateObject(tag).AddComponent<Recorder>(journal, tag);
    }
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(EngineLifecycle, HooksRunInTheOrderAnAuthorExpects) {
    Recorder& a = Add("a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
    a.GameObject().Destroy();
    EXPECT_TRUE(Take().empty()) << "destruction completes at the end of the frame";
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
    engine.RunFrame(0.016);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EngineLifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Recorder& spawner = Add("spawner");
    spawner.onUpdate = [&](Recorder& self) {
        Add("child");
        self.onUpdate = nullptr;
    };
    Add("late");
    engine.RunFrame(0.016);
    Take();  // the first frame's journal is checked by the test above
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"child.Start", "spawner.Update", "late.Update", "child.Update",
                               "spawner.LateUpdate", "late.LateUpdate", "child.LateUpdate"}));
}

TEST_F(EngineLifecycle, SpawnedInUpdateWakesAtOnceButNeitherStartsNorUpdatesThatFrame) {
    Recorder& spawner = Add("spawner");
    engine.RunFrame(0.016);
    Take();
    spawner.onUpdate = [&](Recorder& self) {
        Add("child");
        self.onUpdate = nullptr;
    };
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"spawner.Update", "child.Awake", "child.OnEnable", "spawner.LateUpdate"}));
}

TEST_F(EngineLifecycle, ObjectDestroyedDuringUpdateGetsNoMoreHooksAndIsSweptAtFrameEnd) {
    Recorder& killer = Add("killer");
    Recorder& victim = Add("victim");
    Handle<Recorder> victimHandle = HandleOf(victim);
    engine.RunFrame(0.016);
    Take();
    killer.onUpdate = [&](Recorder&) {
        victim.GameObject().Destroy();
        EXPECT_FALSE(victimHandle.IsAlive()) << "reported destroyed from the moment of marking";
    };
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(),
              (Journal{"killer.Update", "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(EngineLifecycle, DisablingDuringUpdateSkipsTheRestOfTheFrameAndEnablingResumes) {
    Recorder& switcher = Add("switcher");
    Recorder& target = Add("target");
    engine.RunFrame(0.016);
    Take();
    switcher.onUpdate = [&](Recorder& self) {
        target.SetEnabled(false);
        self.onUpdate = nullptr;
    };
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"switcher.Update", "target.OnDisable", "switcher.LateUpdate"}));
    target.SetEnabled(true);
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"target.OnEnable", "switcher.Update", "target.Update", "switcher.LateUpdate",
                               "target.LateUpdate"}));
}

TEST_F(EngineLifecycle, ComponentDestroyingItselfInUpdateMissesLateUpdate) {
    Recorder& self = Add("self");
    GameObject& object = self.GameObject();
    engine.RunFrame(0.016);
    Take();
    self.onUpdate = [](Recorder& me) { me.Destroy(); };
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"self.Update", "self.OnDisable", "self.OnDestroy"}));
    EXPECT_FALSE(object.IsDestroyed()) << "only the component goes";
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineLifecycle, InactiveObjectWakesWhenActivatedAndDisabledComponentDoesNotStart) {
    GameObject& object = engine.CreateObject("object");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    Recorder& disabled = object.AddComponent<Recorder>(journal, "d");
    disabled.SetEnabled(false);
    engine.RunFrame(0.016);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "d.Awake"}));
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    object.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
}

TEST_F(EngineLifecycle, DeactivatingAParentDisablesTheSubtree) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = parent.AddChild("child");
    child.AddComponent<Recorder>(journal, "child");
    Take();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(), (Journal{"child.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"child.OnEnable"}));
}

TEST_F(EngineLifecycle, ComponentCreatedInStartStartsInTheSameFrame) {
    Recorder& first = Add("first");
    first.onStart = [&](Recorder&) { Add("second"); };
    Take();
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(), (Journal{"first.Start", "second.Awake", "second.OnEnable", "second.Start",
                               "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(EngineLifecycle, ApplicationPauseReachesEnabledComponentsOncePerChange) {
    Add("a");
    Add("off").SetEnabled(false);
    Take();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Resume"}));
    EXPECT_FALSE(engine.IsApplicationPaused());
}

TEST_F(EngineLifecycle, FailingHookIsLoggedAgainstItsObjectAndTheFrameGoesOn) {
    log::ScopedCapture capture;
    Add("broken").onUpdate = [](Recorder&) { throw std::runtime_error("bottle missing"); };
    Add("fine");
    engine.RunFrame(0.016);
    EXPECT_EQ(journal.back(), "fine.LateUpdate");
    const auto entries = capture.Sink().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, log::Level::Error);
    EXPECT_NE(entries[0].text.find("Update of brindlemoor::engine::testing::Recorder failed: bottle missing"),
              std::string::npos);
    EXPECT_EQ(entries[0].context, "broken");
}

TEST_F(EngineLifecycle, DestroyCallbacksRunAfterOnDestroyAndEngineShutdownDestroysEverything) {
    Journal shutdown;
    {
        Engine local;
        local.Scenes().CreateScene("Test");
        auto& recorder = local.CreateObject("a").AddComponent<Recorder>(shutdown, "a");
        recorder.AddOnDestroy([&] { shutdown.push_back("callback"); });
        local.RunFrame(0.016);
        shutdown.clear();
    }
    EXPECT_EQ(shutdown, (Journal{"a.OnDisable", "a.OnDestroy", "callback"}));
}

TEST_F(EngineLifecycle, ChurnOfObjectsMadeAndDestroyedInUpdateLeavesNothingBehind) {
    // Every frame one object spawns a successor and destroys itself; only the newest lives on.
    int updates = 0;
    std::function<void(Recorder&)> relay = [&](Recorder& self) {
        ++updates;
        Add("next").onUpdate = relay;
        self.GameObject().Destroy();
    };
    Add("first").onUpdate = relay;
    for (int frame = 0; frame < 1000; ++frame) {
        engine.RunFrame(0.016);
        journal.clear();
    }
    EXPECT_EQ(updates, 1000) << "one relay per frame: each successor first updates in the next frame";
    EXPECT_EQ(engine.World().Components().size(), 1u);
    EXPECT_EQ(engine.Scenes().ActiveScene()->RootObjects().size(), 1u);
}

// Runs `onFreed` when its memory goes, as a component that destroys a helper it owns from its
// destructor does.
class DestroysWhenFreed : public Component {
public:
    ~DestroysWhenFreed() override {
        if (onFreed) {
            onFreed();
        }
    }
    std::function<void()> onFreed;
};

struct FreedVictim {
    const char* name;
    bool createdFirst;      // the victim comes before the destroyed object in the engine's lists
    bool onlyTheComponent;  // the victim's object lives on
};

class EngineDestroyFromDestructor : public EngineLifecycle,
                                    public ::testing::WithParamInterface<FreedVictim> {};

TEST_P(EngineDestroyFromDestructor, TheVictimGetsItsHooksInTheSameSweep) {
    const FreedVictim& victim = GetParam();
    Recorder* target = victim.createdFirst ? &Add("victim") : nullptr;
    auto& doomed = engine.CreateObject("doomed").AddComponent<DestroysWhenFreed>();
    if (target == nullptr) {
        target = &Add("victim");
    }
    GameObject& victimObject = target->GameObject();
    Handle<Recorder> victimHandle = HandleOf(*target);
    doomed.onFreed = [target, &victim] {
        if (victim.onlyTheComponent) {
            target->Destroy();
        } else {
            target->GameObject().Destroy();
        }
    };
    engine.RunFrame(0.016);
    Take();
    doomed.GameObject().Destroy();
    engine.RunFrame(0.016);
    EXPECT_EQ(Take(),
              (Journal{"victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(victimHandle.IsAlive());
    for (Component* component : engine.World().Components()) {
        EXPECT_FALSE(component->IsDestroyed()) << "nothing destroyed stays listed";
    }
    engine.RunFrame(0.016);
    EXPECT_TRUE(Take().empty());
    if (victim.onlyTheComponent) {
        EXPECT_TRUE(victimObject.Components().empty()) << "its object lives on without it";
    } else {
        EXPECT_TRUE(engine.Scenes().ActiveScene()->RootObjects().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Victims, EngineDestroyFromDestructor,
                         ::testing::Values(FreedVictim{"LaterObject", false, false},
                                           FreedVictim{"EarlierObject", true, false},
                                           FreedVictim{"ComponentOfALiveObject", false, true}),
                         [](const ::testing::TestParamInfo<FreedVictim>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace brindlemoor::engine
