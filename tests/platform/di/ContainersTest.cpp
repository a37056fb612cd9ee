#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Containers.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::di {
namespace {

using Journal = std::vector<std::string>;

struct Record {
    std::string owner;
};
struct Levels {
    int count = 0;
};

// Records when it receives its fields compared with its hooks, and what it received.
class Board : public engine::Component, public Injectable {
public:
    explicit Board(Journal& journalToWrite) : journal(journalToWrite) {}
    void Inject(Resolver& resolver) override {
        record = &resolver.Resolve<Record>();
        levels = &resolver.Resolve<Levels>();
        container = &resolver.Resolve<Container>();
        journal.push_back("Inject");
    }
    // Written so that a skipped injection shows in the journal instead of crashing the test.
    void Awake() override { journal.push_back("Awake sees " + (record ? record->owner : "no record")); }
    void Start() override {
        journal.push_back("Start sees " + (levels ? std::to_string(levels->count) : "no levels"));
    }

    Record* record = nullptr;
    Levels* levels = nullptr;
    Container* container = nullptr;

private:
    Journal& journal;
};

// Needs only what the whole game shares, so it may outlive its scene.
class Keeper : public engine::Component, public Injectable {
public:
    void Inject(Resolver& resolver) override {
        record = &resolver.Resolve<Record>();
        container = &resolver.Resolve<Container>();
    }

    Record* record = nullptr;
    Container* container = nullptr;
};

// While it is injected, adds a board to an object the set-up has passed already and to one it has
// still to reach, as a component that makes its helpers then might.
class Spawner : public engine::Component, public Injectable {
public:
    explicit Spawner(Journal& journalToWrite) : journal(journalToWrite) {}
    void Inject(Resolver&) override {
        for (engine::GameObject* root : GameObject().Scene().RootObjects()) {
            if (root->Name() == "First" || root->Name() == "Last") {
                root->AddComponent<Board>(journal);
            }
        }
    }

private:
    Journal& journal;
};

class LevelsInstaller : public engine::Component, public Installer {
public:
    void InstallBindings(Container& container) override {
        container.Project().BindInstance(std::make_shared<Record>(Record{"player"}));
        container.BindInstance(levels);
    }
    std::shared_ptr<Levels> levels = std::make_shared<Levels>(Levels{12});
};

class DiContainers : public ::testing::Test {
protected:
    DiContainers() {
        engine.Scenes().Register("Game", [this](engine::Scene& scene) {
            // The installer comes after the component it serves: installers still run first.
            scene.CreateObject("Board").AddComponent<Board>(journal);
            scene.CreateObject("Installers").AddComponent<LevelsInstaller>();
        });
        engine.Scenes().Register("Menu", [this](engine::Scene& scene) {
            scene.CreateObject("Menu Board").AddComponent<Board>(journal);
        });
        engine.Templates().Register("Board",
                                    [this](engine::GameObject& root) { root.AddComponent<Board>(journal); });
    }
    void Load(const char* name, engine::LoadSceneMode mode = engine::LoadSceneMode::Additive) {
        auto operation = engine.Scenes().LoadSceneAsync(name, mode);
        engine.RunFrame(0.016);
        ASSERT_TRUE(operation->IsDone());
    }

    Journal journal;
    engine::Engine engine;
    Containers containers{engine};
};

TEST_F(DiContainers, InstallersRunThenInjectionThenAwakeThenStart) {
    Load("Game");
    EXPECT_EQ(journal, (Journal{"Inject", "Awake sees player", "Start sees 12"}));
    engine::Scene& game = *engine.Scenes().GetSceneByName("Game");
    Board& board = *game.RootObjects()[0]->GetComponent<Board>();
    EXPECT_EQ(board.container, containers.ForScene(game)) << "a component's container is its scene's";
    EXPECT_EQ(board.record, &containers.Project().Resolve<Record>());
}

TEST_F(DiContainers, WhatAnInjectAddsDuringTheSetUpIsInjectedOnce) {
    engine.Scenes().Register("Spawning", [this](engine::Scene& scene) {
        scene.CreateObject("First");
        scene.CreateObject("Spawner").AddComponent<Spawner>(journal);
        scene.CreateObject("Last");
        scene.CreateObject("Installers").AddComponent<LevelsInstaller>();
    });
    Load("Spawning");
    EXPECT_EQ(journal, (Journal{"Inject", "Inject", "Awake sees player", "Awake sees player", "Start sees 12",
                                "Start sees 12"}));
}

TEST_F(DiContainers, ProjectBindingsReachLaterScenesButSceneBindingsStayInTheirScene) {
    Load("Game");
    journal.clear();
    log::ScopedCapture capture;
    auto menu = engine.Scenes().LoadSceneAsync("Menu", engine::LoadSceneMode::Additive);
    engine.RunFrame(0.016);
    EXPECT_TRUE(menu->Failed()) << "Levels is bound only in the Game scene";
    EXPECT_TRUE(journal.empty()) << "nothing of a failed scene wakes";
    EXPECT_TRUE(
        capture->Contains(log::Level::Error,
                          "Missing binding for brindlemoor::di::(anonymous namespace)::Levels, needed by "
                          "brindlemoor::di::(anonymous namespace)::Board on 'Menu Board'"));
    containers.Project().BindInstance(std::make_shared<Levels>(Levels{3}));
    Load("Menu");
    EXPECT_EQ(journal, (Journal{"Inject", "Awake sees player", "Start sees 3"}));
}

// Every way of making a component in a loaded scene injects it from that scene's container.
struct Creation {
    const char* name;
    std::function<Board&(engine::Engine&, Containers&, Journal&)> create;
};

class DiCreation : public DiContainers, public ::testing::WithParamInterface<Creation> {};

TEST_P(DiCreation, InjectsBeforeAwakeFromTheScenesContainer) {
    Load("Game");
    journal.clear();
    Board& board = GetParam().create(engine, containers, journal);
    EXPECT_EQ(journal, (Journal{"Inject", "Awake sees player"}));
    engine::Scene& game = *engine.Scenes().GetSceneByName("Game");
    EXPECT_EQ(&board.GameObject().Scene(), &game);
    ASSERT_NE(board.levels, nullptr);
    EXPECT_EQ(board.levels->count, 12) << "the scene's own binding";
    EXPECT_EQ(board.container, containers.ForScene(game));
}

engine::Transform& GameBoard(engine::Engine& engine) {
    return engine.Scenes().GetSceneByName("Game")->RootObjects()[0]->Transform();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DiCreation,
    ::testing::Values(
        Creation{"ContainerInstantiate",
                 [](engine::Engine& engine, Containers& containers, Journal&) -> Board& {
                     Container& scene = *containers.ForScene(*engine.Scenes().GetSceneByName("Game"));
                     return scene.Instantiate<Board>(engine.Templates().Get("Board"), &GameBoard(engine));
                 }},
        Creation{"EngineInstantiate",
                 [](engine::Engine& engine, Containers&, Journal&) -> Board& {
                     return engine.Instantiate<Board>(engine.Templates().Get("Board"));
                 }},
        Creation{"AddComponent",
                 [](engine::Engine& engine, Containers&, Journal& journal) -> Board& {
                     return GameBoard(engine).GameObject().AddComponent<Board>(journal);
                 }},
        Creation{"AddChildThenAddComponent",
                 [](engine::Engine& engine, Containers&, Journal& journal) -> Board& {
                     return GameBoard(engine).GameObject().AddChild("Spare").AddComponent<Board>(journal);
                 }}),
    [](const ::testing::TestParamInfo<Creation>& param) { return std::string(param.param.name); });

TEST_F(DiContainers, ACreatedSceneHasItsOwnContainerForWhatIsMadeInIt) {
    engine::Scene& empty = engine.Scenes().CreateScene("Empty");
    Container* container = containers.ForScene(empty);
    ASSERT_NE(container, nullptr);
    container->BindInstance(std::make_shared<Record>(Record{"guest"}));
    container->BindInstance(std::make_shared<Levels>());
    Board& board = container->Instantiate<Board>(engine.Templates().Get("Board"));
    EXPECT_EQ(&board.GameObject().Scene(), &empty);
    EXPECT_EQ(journal, (Journal{"Inject", "Awake sees guest"}));
}

TEST_F(DiContainers, MissingBindingNamesTypeAndComponentAndLeavesNothingBehind) {
    engine.Scenes().CreateScene("Empty");
    containers.Project().BindInstance(std::make_shared<Record>());
    engine::GameObject& holder = engine.CreateObject("Holder");
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Board", [&] { containers.Project().Instantiate(engine.Templates().Get("Board")); }},
        {"Board", [&] { engine.Instantiate(engine.Templates().Get("Board")); }},
        {"Holder", [&] { holder.AddComponent<Board>(journal); }},
    };
    for (const auto& [object, create] : ways) {
        try {
            create();
            ADD_FAILURE() << "expected MissingBinding on " << object;
        } catch (const MissingBinding& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Missing binding for brindlemoor::di::(anonymous namespace)::Levels, needed by "
                      "brindlemoor::di::(anonymous namespace)::Board on '" +
                          std::string(object) + "'");
        }
    }
    engine.RunFrame(0.016);
    const auto roots = engine.Scenes().ActiveScene()->RootObjects();
    ASSERT_EQ(roots.size(), 1u) << "no part of a refused template is left";
    EXPECT_TRUE(holder.Components().empty()) << "nor the refused component";
    EXPECT_TRUE(journal.empty());
}

TEST_F(DiContainers, ASurvivorOfSceneLoadsResolvesFromTheProjectContainer) {
    Load("Game");
    engine::Scene& game = *engine.Scenes().GetSceneByName("Game");
    Keeper& keeper = game.CreateObject("Keeper").AddComponent<Keeper>();
    ASSERT_EQ(keeper.container, containers.ForScene(game));
    engine.Scenes().DontDestroyOnLoad(keeper.GameObject());
    EXPECT_EQ(keeper.container, &containers.Project()) << "injected again as the object moved";

    auto unload = engine.Scenes().UnloadSceneAsync("Game");
    engine.RunFrame(0.016);
    ASSERT_TRUE(unload->IsDone());
    ASSERT_EQ(engine.Scenes().GetSceneByName("Game"), nullptr);
    ASSERT_FALSE(keeper.IsDestroyed());
    EXPECT_EQ(&keeper.container->Resolve<Record>(), keeper.record) << "its container still serves";
}

TEST_F(DiContainers, AnObjectMovedIntoAnotherSceneIsInjectedFromThatScene) {
    Load("Game");
    engine::Scene& other = engine.Scenes().CreateScene("Other");
    containers.ForScene(other)->BindInstance(std::make_shared<Levels>(Levels{3}));
    Board& board = other.CreateObject("Board").AddComponent<Board>(journal);
    ASSERT_EQ(board.levels->count, 3);
    engine::Scene& game = *engine.Scenes().GetSceneByName("Game");
    board.Transform().SetParent(&game.RootObjects()[0]->Transform());
    EXPECT_EQ(board.levels->count, 12);
    EXPECT_EQ(board.container, containers.ForScene(game));
}

TEST_F(DiContainers, AnObjectNeedingItsScenesBindingsCannotSurviveTheScene) {
    Load("Game");
    engine::GameObject& board = *engine.Scenes().GetSceneByName("Game")->RootObjects()[0];
    try {
        engine.Scenes().DontDestroyOnLoad(board);
        FAIL() << "expected MissingBinding";
    } catch (const MissingBinding& error) {
        EXPECT_STREQ(error.what(),
                     "Missing binding for brindlemoor::di::(anonymous namespace)::Levels, needed by "
                     "brindlemoor::di::(anonymous namespace)::Board on 'Board'");
    }
    EXPECT_EQ(&board.Scene(), engine.Scenes().GetSceneByName("Game")) << "it stays, and goes with its scene";
}

TEST(DiContainersLate, ScenesMadeBeforeTheContainersResolveFromTheProject) {
    Journal journal;
    engine::Engine engine;
    engine::Scene& early = engine.Scenes().CreateScene("Early");
    Containers containers(engine);
    containers.Project().BindInstance(std::make_shared<Record>(Record{"player"}));
    containers.Project().BindInstance(std::make_shared<Levels>(Levels{5}));
    Board& board = early.CreateObject("Board").AddComponent<Board>(journal);
    EXPECT_EQ(journal, (Journal{"Inject", "Awake sees player"}));
    EXPECT_EQ(board.container, &containers.Project());
}

TEST_F(DiContainers, BoundComponentsAreHeldByHandleAndInstancesOnlyOnce) {
    engine.Scenes().CreateScene("Empty");
    auto& camera = engine.CreateObject("Main Camera").AddComponent<engine::Camera>();
    Container& project = containers.Project();
    project.BindInstance(camera);
    EXPECT_EQ(&project.Resolve<engine::Camera>(), &camera);
    camera.GameObject().Destroy();
    try {
        project.Resolve<engine::Camera>("the zoomer");
        FAIL() << "expected MissingBinding";
    } catch (const MissingBinding& error) {
        EXPECT_STREQ(error.what(),
                     "The bound brindlemoor::engine::Camera was destroyed, needed by the zoomer");
    }
    Levels levels;
    project.BindInstance(levels);
    EXPECT_THROW(project.BindInstance(std::make_shared<Levels>()), std::logic_error);
    EXPECT_EQ(project.TryResolve<Record>(), nullptr);
}

TEST_F(DiContainers, ASceneContainerAndWhatItOwnsGoWithItsScene) {
    Load("Game");
    engine::Scene& game = *engine.Scenes().GetSceneByName("Game");
    std::weak_ptr<Levels> levels = game.RootObjects()[1]->GetComponent<LevelsInstaller>()->levels;
    auto unload = engine.Scenes().UnloadSceneAsync("Game");
    engine.RunFrame(0.016);
    ASSERT_TRUE(unload->IsDone());
    EXPECT_EQ(engine.Scenes().GetSceneByName("Game"), nullptr);
    EXPECT_TRUE(levels.expired()) << "the installer and the scene container both let go";
    EXPECT_NE(containers.Project().TryResolve<Record>(), nullptr) << "the project container stays";
}

}  // namespace
}  // namespace brindlemoor::di
