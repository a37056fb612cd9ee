/*
 * Runs the launch sequence in a test world: the launch screen loads a list of scenes, activates
 * them, hides, and then unloads its own scene. Launch builds that scene with given settings and
 * hooks, the test advances game time, and the results are read from the recorded times, frames and
 * the status. The tests cover delays, the order of loads, scenes already loaded, failing loads and
 * lists refused at the start. A launch that fails keeps its scene and shows the error, so "the
 * launch scene is gone" serves as the sign of success.
 */
#include "screens/LaunchScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {
namespace {

using Entry = LaunchScreen::SceneLoadingData;
using Phase = LaunchScreen::Phase;

// What one scene's installer puts in the project container and another scene's component needs.
struct BoardService {};

class BoardServiceInstaller : public engine::Component, public di::Installer {
public:
    // Binds into the project container and not the scene's own, which is what lets a component of
    // another scene resolve the service.
    void InstallBindings(di::Container& container) override {
        container.Project().BindInstance(std::make_shared<BoardService>());
    }
};

class BoardServiceUser : public engine::Component, public di::Injectable {
public:
    // The resolved value isn't kept. The call matters because it throws when no binding exists,
    // and that makes the load of this scene fail.
    void Inject(di::Resolver& resolver) override { resolver.Resolve<BoardService>(); }
};

// The default delays and these entries.
LaunchScreen::Settings Plain(std::vector<Entry> entries) {
    LaunchScreen::Settings settings;
    settings.scenesToLoad = std::move(entries);
    return settings;
}

// A launch scene with its launch screen, and the scenes it may load, each noting the frame it was
// built in. Times are seconds of game time since the launch scene started.
class LaunchSequence : public ::testing::Test {
protected:
    // The registered builders leave the scenes empty and only note the frame. A name missing from
    // builtAtFrame therefore means that its scene was never built through the registry.
    LaunchSequence() {
        for (const char* name : {"Meta", "Game"}) {
            world.Engine().Scenes().Register(
                name, [this, name](engine::Scene&) { builtAtFrame[name] = world.Time().frameCount; });
        }
    }

    // Settings and message are set while the scene is being built, before the launch screen's
    // sequence runs. Returns a reference that is valid only as long as the launch scene is loaded.
    LaunchScreen& Launch(LaunchScreen::Settings settings) {
        world.LoadScene("Launch", [this, settings](engine::Scene& scene) {
            auto& object = scene.CreateObject("Launch Canvas");
            message = &object.AddChild("Message").AddComponent<ui::Text>();
            screen = &object.AddComponent<LaunchScreen>();
            screen->SetSettings(settings);
            screen->SetMessageText(*message);
            // Notes the hide in game time and in the host's time, which differ when the time scale
            // isn't 1, and the active scene at that moment. No active scene is noted as an empty
            // name.
            screen->onHide = [this] {
                hiddenAt = world.Time().time - startedAt;
                hiddenAtHost = world.Time().unscaledTime - startedAtHost;
                const engine::Scene* active = world.Engine().Scenes().ActiveScene();
                activeAtHide = active == nullptr ? "" : active->Name();
            };
        });
        startedAt = world.Time().time;
        startedAtHost = world.Time().unscaledTime;
        // The status is shared, so tests can still read it after a successful launch has unloaded
        // the scene and the screen with it.
        status = screen->GetStatus();
        return *screen;
    }

    // Runs until the launch scene is gone (or `seconds` passed); the time it went.
    std::optional<double> RunUntilUnloaded(double seconds = 5) {
        // The limit is given in frames: the seconds divided by the world's step. Reaching it gives
        // nullopt, which is what a test of a stopped launch expects.
        const bool gone =
            world.RunUntil([this] { return world.Engine().Scenes().GetSceneByName("Launch") == nullptr; },
                           static_cast<int>(seconds / world.StepSeconds()));
        return gone ? std::optional<double>(world.Time().time - startedAt) : std::nullopt;
    }

    testing::TestWorld world;
    // Check with contains before reading a scene that may not have been built, since the index
    // operator would insert it with frame 0.
    std::map<std::string, int> builtAtFrame;
    LaunchScreen* screen = nullptr;
    ui::Text* message = nullptr;
    std::shared_ptr<const LaunchScreen::Status> status;
    double startedAt = 0;
    double startedAtHost = 0;
    // Stays empty until the screen hides, so it also tells whether it ever did.
    std::optional<double> hiddenAt;
    std::optional<double> hiddenAtHost;
    std::string activeAtHide;
};

TEST_F(LaunchSequence, WithTheDefaultDelaysItHidesAfterASecondAndUnloadsHalfASecondLater) {
    Launch(Plain({{.name = "Meta"}, {.name = "Game"}}));
    const std::optional<double> unloadedAt = RunUntilUnloaded();

    ASSERT_TRUE(hiddenAt.has_value());
    ASSERT_TRUE(unloadedAt.has_value());
    EXPECT_GE(*hiddenAt, 1.0) << "500 ms before loading and 500 ms before activating";
    EXPECT_LT(*hiddenAt, 1.2) << "and a few frames";
    // The third delay, 500 ms, runs between the hide and the unload, so the whole launch takes
    // about 1.5 s.
    EXPECT_GE(*unloadedAt - *hiddenAt, 0.5);
    EXPECT_LT(*unloadedAt - *hiddenAt, 0.6);
    EXPECT_EQ(status->phase, Phase::Done);
    EXPECT_NE(world.Engine().Scenes().GetSceneByName("Meta"), nullptr);
    EXPECT_NE(world.Engine().Scenes().GetSceneByName("Game"), nullptr);
    EXPECT_EQ(builtAtFrame["Meta"], builtAtFrame["Game"]) << "without wait both loads start together";
}

TEST_F(LaunchSequence, DelaysCountGameTimeSoAHalvedTimeScaleDoublesThem) {
    // At half speed the 1 s of delays before the hide takes 1 / 0.5 = 2 s of the host's time. The
    // scale is set before the launch so that it covers both delays.
    world.Engine().SetTimeScale(0.5);
    Launch(Plain({{.name = "Meta"}}));
    RunUntilUnloaded();
    ASSERT_TRUE(hiddenAtHost.has_value());
    EXPECT_GE(*hiddenAtHost, 2.0) << "a second of game time is two of the host's";
    EXPECT_LT(*hiddenAtHost, 2.3);
}

TEST_F(LaunchSequence, AnEntryWithWaitHoldsTheNextLoadUntilItHasLoaded) {
    Launch(Plain({{.name = "Meta", .wait = true}, {.name = "Game"}}));
    RunUntilUnloaded();
    ASSERT_TRUE(builtAtFrame.contains("Meta") && builtAtFrame.contains("Game"));
    EXPECT_GT(builtAtFrame["Game"], builtAtFrame["Meta"])
        << "the next load started once the first reached 90 %";
}

TEST_F(LaunchSequence, AnEntryWithMakeActiveIsTheActiveSceneBeforeTheHide) {
    Launch(Plain({{.name = "Meta"}, {.name = "Game", .makeActive = true}}));
    RunUntilUnloaded();
    EXPECT_EQ(activeAtHide, "Game");
}

TEST_F(LaunchSequence, AnEntryAlreadyLoadedIsSkippedWithItsDelays) {
    Launch(Plain({{.name = "Meta", .extraDelay_ms = 3000, .extraDelay_frames = 100}, {.name = "Game"}}));
    // Launch returns before the 500 ms start delay has passed, so the scene is there in time.
    // CreateScene doesn't use the registered builder, which is why builtAtFrame must stay without
    // "Meta".
    world.Engine().Scenes().CreateScene("Meta");  // loaded before the launch gets to it
    RunUntilUnloaded();
    ASSERT_TRUE(hiddenAt.has_value());
    EXPECT_LT(*hiddenAt, 1.2) << "its 3 s and 100 frames were skipped with it";
    EXPECT_FALSE(builtAtFrame.contains("Meta")) << "not loaded again";
    // Counts by name over the loaded scenes, since a lookup by name would not reveal a second
    // copy.
    int metas = 0;
    for (const engine::Scene* scene : world.Engine().Scenes().LoadedScenes()) {
        metas += scene->Name() == "Meta" ? 1 : 0;
    }
    EXPECT_EQ(metas, 1);
}

TEST_F(LaunchSequence, ExtraDelaysFollowTheLoadTheyBelongTo) {
    Launch(Plain({{.name = "Meta", .extraDelay_ms = 300, .extraDelay_frames = 5}, {.name = "Game"}}));
    RunUntilUnloaded();
    ASSERT_TRUE(hiddenAt.has_value());
    // The 1.3 s are 500 ms before loading, 300 ms extra after "Meta" and 500 ms before activation.
    // The five extra frames come on top, one step each.
    EXPECT_GE(*hiddenAt, 1.3 + 5 * world.StepSeconds());
    EXPECT_GT(builtAtFrame["Game"], builtAtFrame["Meta"]) << "the next load waited out the delays";
}

TEST_F(LaunchSequence, AFailedLoadStopsTheLaunchWithItsErrorAndTheScreenStays) {
    world.Engine().Scenes().Register("Broken",
                                     [](engine::Scene&) { throw std::runtime_error("palette missing"); });
    // The failing scene stands between two good ones, so the launch has a load behind it and
    // another ahead when it stops.
    Launch(Plain({{.name = "Meta"}, {.name = "Broken"}, {.name = "Game"}}));
    EXPECT_FALSE(RunUntilUnloaded(5).has_value()) << "the launch scene stays";

    EXPECT_EQ(status->phase, Phase::Failed);
    EXPECT_NE(status->error.find("'Broken'"), std::string::npos) << status->error;
    EXPECT_NE(status->error.find("palette missing"), std::string::npos) << status->error;
    EXPECT_EQ(message->Value(), status->error) << "the launch screen says why";
    EXPECT_FALSE(hiddenAt.has_value());
    EXPECT_TRUE(world.Log().Contains(log::Level::Error, "[LaunchScreen]"));
    EXPECT_FALSE(world.Engine().Scenes().HasPendingRequests()) << "no load is left waiting for ever";
}

TEST_F(LaunchSequence, ScenesInjectingAProjectBindingComeAfterTheSceneThatMakesIt) {
    auto& scenes = world.Engine().Scenes();
    scenes.Register("Board", [](engine::Scene& scene) {
        scene.CreateObject("Merge").AddComponent<BoardServiceInstaller>();
    });
    scenes.Register(
        "Level", [](engine::Scene& scene) { scene.CreateObject("Screen").AddComponent<BoardServiceUser>(); });

    // "Level" comes first and needs the service before "Board" has bound it, so the launch fails
    // and the error names the scene that was injected.
    Launch(Plain({{.name = "Level"}, {.name = "Board"}}));
    RunUntilUnloaded(5);
    EXPECT_EQ(status->phase, Phase::Failed);
    EXPECT_NE(status->error.find("'Level'"), std::string::npos) << status->error;
    // The error spells out the type's full name, so renaming BoardService or moving it to another
    // namespace changes this text.
    EXPECT_NE(
        status->error.find("Missing binding for brindlemoor::screens::(anonymous namespace)::BoardService"),
        std::string::npos)
        << status->error;
}

TEST_F(LaunchSequence, TheRightOrderLaunchesScenesThatShareAProjectBinding) {
    auto& scenes = world.Engine().Scenes();
    scenes.Register("Board", [](engine::Scene& scene) {
        scene.CreateObject("Merge").AddComponent<BoardServiceInstaller>();
    });
    scenes.Register(
        "Level", [](engine::Scene& scene) { scene.CreateObject("Screen").AddComponent<BoardServiceUser>(); });

    // The same two scenes in the other order: the binding is made before "Level" is injected, and
    // the launch completes.
    Launch(Plain({{.name = "Board"}, {.name = "Level"}}));
    EXPECT_TRUE(RunUntilUnloaded(5).has_value());
    EXPECT_EQ(status->phase, Phase::Done);
}

// A faulty set of settings, with a part of the error it must cause. `what` becomes the end of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BadList {
    std::string what;
    LaunchScreen::Settings settings;
    std::string error;
};

class BadSceneLists : public LaunchSequence, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadSceneLists, StopTheLaunchAtItsStartNamingTheFault) {
    Launch(GetParam().settings);
    // Longer than the 1.5 s a launch with the default delays takes, so a load that was only late
    // would be seen as well.
    world.AdvanceMilliseconds(3000);

    EXPECT_EQ(status->phase, Phase::Failed);
    EXPECT_NE(status->error.find(GetParam().error), std::string::npos) << status->error;
    EXPECT_EQ(message->Value(), status->error);
    // Also holds for lists whose first entry is good: the whole list is checked before the first
    // load.
    EXPECT_TRUE(builtAtFrame.empty()) << "nothing was loaded";
    EXPECT_FALSE(hiddenAt.has_value());
    EXPECT_NE(world.Engine().Scenes().GetSceneByName("Launch"), nullptr);
}

// The list itself is valid here, so the one negative delay a case passes is the only reason for
// the launch to stop.
LaunchScreen::Settings WithDelays(int start, int activation, int end) {
    LaunchScreen::Settings settings;
    settings.delayStart_ms = start;
    settings.delayBeforeActivation_ms = activation;
    settings.delayEnd_ms = end;
    settings.scenesToLoad = {{.name = "Meta"}};
    return settings;
}

// Each case breaks one rule and is otherwise usable. The first passes default settings, whose
// scene list is empty.
INSTANTIATE_TEST_SUITE_P(
    Launch, BadSceneLists,
    ::testing::Values(BadList{"Empty", {}, "The scene list is empty"},
                      BadList{"Unknown", Plain({{.name = "Meta"}, {.name = "Shop"}}),
                              "names 'Shop', which is not a scene of the game"},
                      BadList{"Repeated", Plain({{.name = "Meta"}, {.name = "Game"}, {.name = "Meta"}}),
                              "names 'Meta' twice"},
                      BadList{"NegativeStartDelay", WithDelays(-1, 500, 500),
                              "delayStart_ms is negative (-1)"},
                      BadList{"NegativeActivationDelay", WithDelays(500, -20, 500),
                              "delayBeforeActivation_ms is negative (-20)"},
                      BadList{"NegativeEndDelay", WithDelays(500, 500, -5), "delayEnd_ms is negative (-5)"},
                      BadList{"NegativeExtraDelay", Plain({{.name = "Meta", .extraDelay_ms = -100}}),
                              "gives 'Meta' a negative extra delay"},
                      BadList{"NegativeExtraFrames", Plain({{.name = "Game", .extraDelay_frames = -2}}),
                              "gives 'Game' a negative extra delay"}),
    [](const ::testing::TestParamInfo<BadList>& list) { return list.param.what; });

TEST_F(LaunchSequence, AListThatCouldNotBeReadStopsTheLaunchWithItsError) {
    world.LoadScene("Launch", [this](engine::Scene& scene) {
        screen = &scene.CreateObject("Launch Canvas").AddComponent<LaunchScreen>();
        // The list is good, so the launch can only stop because of the configuration error set
        // next, and that text must reach the status unchanged. No message text is given to the
        // screen here, so the status is the place to read it.
        screen->SetSettings(Plain({{.name = "Meta"}}));
        screen->SetConfigurationError("Launch settings launch is not valid JSON");
    });
    world.AdvanceMilliseconds(2000);
    EXPECT_EQ(screen->GetStatus()->phase, Phase::Failed);
    EXPECT_EQ(screen->GetStatus()->error, "Launch settings launch is not valid JSON");
    EXPECT_TRUE(builtAtFrame.empty());
}

}  // namespace
}  // namespace brindlemoor::screens
