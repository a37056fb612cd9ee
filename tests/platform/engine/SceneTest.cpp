#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::engine {
namespace {

using testing::Journal;
using testing::Recorder;

class EngineScene : public ::testing::Test {
protected:
    EngineScene() {
        for (const char* name : {"Launch", "Game", "Merge"}) {
            engine.Scenes().Register(name, [this, name](Scene& scene) {
                scene.CreateObject(std::string(name) + "Root").AddComponent<Recorder>(journal, name);
            });
        }
    }
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }
    void RunUntilDone(const SceneOperation& operation) {
        for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
            engine.RunFrame(0.016);
        }
        ASSERT_TRUE(operation.IsDone());
    }

    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    SceneManager& scenes = engine.Scenes();
};

TEST_F(EngineScene, HeldBackActivationStopsAtNinetyPercentUntilAllowed) {
    auto load = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    load->SetAllowSceneActivation(false);
    EXPECT_EQ(load->Progress(), 0.0f);
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(0.016);
        EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
        EXPECT_FALSE(load->IsDone());
    }
    EXPECT_TRUE(journal.empty()) << "a scene waiting for activation does not run";
    EXPECT_EQ(scenes.GetSceneByName("Game"), nullptr);
    load->SetAllowSceneActivation(true);
    engine.RunFrame(0.016);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(Take(),
              (Journal{"Game.Awake", "Game.OnEnable", "Game.Start", "Game.Update", "Game.LateUpdate"}));
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetSceneByName("Game")) << "the first scene becomes active";
}

TEST_F(EngineScene, AnOperationGivesItsSceneFromTheBuildUntilTheSceneIsGone) {
    auto load = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    load->SetAllowSceneActivation(false);
    EXPECT_EQ(load->Scene(), nullptr) << "not built yet";
    engine.RunFrame(0.016);
    Scene* game = load->Scene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Name(), "Game");
    EXPECT_EQ(game->CurrentState(), Scene::State::Loading);
    ASSERT_EQ(game->RootObjects().size(), 1u) << "its objects exist, asleep";
    load->SetAllowSceneActivation(true);
    engine.RunFrame(0.016);
    EXPECT_EQ(load->Scene(), game);
    EXPECT_TRUE(game->IsLoaded());

    auto unload = scenes.UnloadSceneAsync(*game);
    EXPECT_EQ(unload->Scene(), game);
    RunUntilDone(*unload);
    EXPECT_EQ(unload->Scene(), nullptr);
    EXPECT_EQ(load->Scene(), nullptr);
}

TEST_F(EngineScene, CancellingAHeldLoadRemovesItsSceneAndUnblocksTheRequestsBehind) {
    auto held = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    auto behind = scenes.LoadSceneAsync("Merge", LoadSceneMode::Additive);
    engine.RunFrame(0.016);
    engine.RunFrame(0.016);
    ASSERT_FLOAT_EQ(held->Progress(), 0.9f);
    ASSERT_FALSE(behind->IsDone());

    held->Cancel();
    engine.RunFrame(0.016);
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(held->IsCancelled());
    EXPECT_FALSE(held->Failed());
    EXPECT_EQ(held->Scene(), nullptr);
    EXPECT_TRUE(behind->IsDone()) << "no longer blocked";
    EXPECT_EQ(scenes.GetSceneByName("Game"), nullptr);
    ASSERT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Merge");
    Journal log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Game.Awake"), 0) << "nothing of the cancelled scene ran";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Merge.Awake"), 1);

    behind->Cancel();
    engine.RunFrame(0.016);
    EXPECT_FALSE(behind->IsCancelled()) << "a finished load cannot be cancelled";
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(EngineScene, ScenesActivateInRequestOrderEvenWhenALaterOneIsAllowedFirst) {
    auto first = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    auto second = scenes.LoadSceneAsync("Merge", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    engine.RunFrame(0.016);
    EXPECT_FLOAT_EQ(second->Progress(), 0.9f) << "loading goes on behind a held scene";
    EXPECT_FALSE(second->IsDone()) << "but activation waits for it";
    first->SetAllowSceneActivation(true);
    engine.RunFrame(0.016);
    EXPECT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_EQ(Take()[0], "Game.Awake");
}

TEST_F(EngineScene, ReplacingUnloadsTheLoadedScenesButAdditiveKeepsThem) {
    RunUntilDone(*scenes.LoadSceneAsync("Launch"));
    RunUntilDone(*scenes.LoadSceneAsync("Game", LoadSceneMode::Additive));
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Launch") << "an additive load leaves the active scene";
    Take();
    RunUntilDone(*scenes.LoadSceneAsync("Merge", LoadSceneMode::Replace));
    Journal log = Take();
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Merge");
    for (const char* expected : {"Launch.OnDestroy", "Game.OnDestroy", "Merge.Awake"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end()) << expected;
    }
}

TEST_F(EngineScene, SurvivorsOutliveTheUnloadOfTheirScene) {
    RunUntilDone(*scenes.LoadSceneAsync("Launch"));
    RunUntilDone(*scenes.LoadSceneAsync("Game", LoadSceneMode::Additive));
    Scene& launch = *scenes.GetSceneByName("Launch");
    GameObject& camera = launch.CreateObject("Main Camera");
    GameObject& lens = camera.AddChild("Lens");
    camera.AddComponent<Recorder>(journal, "camera");
    scenes.DontDestroyOnLoad(lens);  // takes the whole hierarchy
    Take();

    auto unload = scenes.UnloadSceneAsync("Launch");
    EXPECT_FALSE(unload->IsDone());
    RunUntilDone(*unload);
    EXPECT_EQ(scenes.GetSceneByName("Launch"), nullptr);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_FALSE(camera.IsDestroyed());
    EXPECT_EQ(&camera.Scene(), &scenes.SurvivorScene());
    EXPECT_EQ(&lens.Scene(), &scenes.SurvivorScene());
    Journal log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "camera.Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Launch.OnDestroy"), 1);
    RunUntilDone(*scenes.LoadSceneAsync("Merge"));
    EXPECT_FALSE(camera.IsDestroyed()) << "nor does a replacing load touch it";
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(EngineScene, AnObjectMovedUnderAnotherScenesObjectGoesWithThatScene) {
    RunUntilDone(*scenes.LoadSceneAsync("Launch"));
    RunUntilDone(*scenes.LoadSceneAsync("Game", LoadSceneMode::Additive));
    Scene& launch = *scenes.GetSceneByName("Launch");
    Scene& game = *scenes.GetSceneByName("Game");
    GameObject& pointer = launch.CreateObject("Hint Pointer");
    GameObject& tip = pointer.AddChild("Tip");
    tip.AddComponent<Recorder>(journal, "tip");
    pointer.Transform().SetParent(&game.RootObjects()[0]->Transform());
    EXPECT_EQ(&pointer.Scene(), &game);
    EXPECT_EQ(&tip.Scene(), &game);
    ASSERT_EQ(launch.RootObjects().size(), 1u);
    EXPECT_EQ(launch.RootObjects()[0]->Name(), "LaunchRoot");
    Handle<GameObject> tipHandle = tip.Handle();
    RunUntilDone(*scenes.UnloadSceneAsync("Game"));
    EXPECT_FALSE(tipHandle.IsAlive());
}

TEST_F(EngineScene, BadRequestsAreClearErrors) {
    EXPECT_THROW(scenes.LoadSceneAsync("Shop"), std::invalid_argument);
    EXPECT_THROW(scenes.UnloadSceneAsync("Game"), std::invalid_argument);
    EXPECT_THROW(scenes.UnloadSceneAsync(scenes.SurvivorScene()), std::invalid_argument);
    EXPECT_THROW(scenes.Register("Game", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(engine.CreateObject("nowhere"), std::logic_error) << "no active scene yet";
}

TEST_F(EngineScene, AFailingBuilderFailsTheLoadWithALoggedError) {
    log::ScopedCapture capture;
    scenes.Register("Broken", [this](Scene& scene) {
        scene.CreateObject("half").AddComponent<Recorder>(journal, "half");
        throw std::runtime_error("palette missing");
    });
    auto load = scenes.LoadSceneAsync("Broken");
    engine.RunFrame(0.016);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture->Contains(log::Level::Error, "Scene 'Broken' failed to load: palette missing"));
    EXPECT_EQ(load->Error(), "palette missing") << "the operation tells why, for whoever waits on it";
    EXPECT_EQ(scenes.SceneCount(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineScene, SetUpHookRunsBeforeTheScenesComponentsWake) {
    scenes.SetSceneSetUpHook([this](Scene& scene) { journal.push_back("set up " + scene.Name()); });
    RunUntilDone(*scenes.LoadSceneAsync("Game"));
    EXPECT_EQ(Take()[0], "set up Game");
    EXPECT_FALSE(scenes.SetActiveScene(scenes.SurvivorScene()));
}

}  // namespace
}  // namespace brindlemoor::engine
