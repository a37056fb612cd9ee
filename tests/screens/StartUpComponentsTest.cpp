/*
 * Checks the small components and installers that run while the game starts, and the reader of the
 * launch settings. The component tests build a scene in a TestWorld, run frames and look at the
 * settings, objects or log lines that result. The installer tests also replace the platform with a
 * fake device on a scratch folder and ask the project's and the scene's containers what was bound.
 * The settings tests feed JSON documents to LoadLaunchSettings and check the values read or the
 * error thrown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/di/Container.h"
#include "platform/di/Containers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/settings/EngineSettings.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/views/Signals.h"
#include "screens/AudioInstaller.h"
#include "screens/DataInstaller.h"
#include "screens/DisableOnStart.h"
#include "screens/IniterCanvas.h"
#include "screens/LaunchIniter.h"
#include "screens/LaunchSettingsFile.h"
#include "screens/ScreenMain.h"
#include "screens/UserDataInstaller.h"

namespace brindlemoor::screens {
namespace {

// The settings belong to the process and outlive a single test, which is why the rate test creates
// its TestWorld before it writes to them.
settings::EngineSettings& Settings() {
    return settings::EngineSettings::Process();
}

struct RefreshCase {
    int reported;
    int expectedTarget;
};

class LaunchIniterRate : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(LaunchIniterRate, SyncsFramesAndTargetsTheScreensRefreshRateWhenKnown) {
    testing::TestWorld world;  // resets the settings
    // Starts from 0, so the 1 expected below can come from the component and not from a value left
    // in place.
    Settings().VSyncCount().SetValue(0);
    Settings().ScreenRefreshRate().SetValue(GetParam().reported);
    world.LoadScene("Launch",
                    [](engine::Scene& scene) { scene.CreateObject("Launch").AddComponent<LaunchIniter>(); });
    EXPECT_EQ(Settings().VSyncCount().Value(), 1);
    // The rate is checked both in the settings and in the engine, so a value that is stored but
    // not taken up by the engine fails.
    EXPECT_EQ(Settings().TargetFrameRate().Value(), GetParam().expectedTarget);
    EXPECT_EQ(world.Engine().TargetFrameRate(), GetParam().expectedTarget);
}

INSTANTIATE_TEST_SUITE_P(StartUp, LaunchIniterRate,
                         ::testing::Values(RefreshCase{75, 75}, RefreshCase{120, 120},
                                           RefreshCase{0, -1}),  // not known: the platform's rate stays
                         [](const ::testing::TestParamInfo<RefreshCase>& rate) {
                             // Named after the reported rate, as in Reported75. The expected rate
                             // would not do: googletest allows no dash in a test name, and one of
                             // the targets is -1.
                             return "Reported" + std::to_string(rate.param.reported);
                         });

TEST(StartUpComponents, DisableOnStartLetsItsObjectWakeOnceAndThenHidesIt) {
    testing::TestWorld world;
    // Counts into a variable of the test, so the number of starts can be read without looking the
    // component up again.
    struct Counter : engine::Component {
        int* starts;
        explicit Counter(int& count) : starts(&count) {}
        void Start() override { ++*starts; }
    };
    int starts = 0;
    engine::GameObject* panel = nullptr;
    world.LoadScene("Meta", [&](engine::Scene& scene) {
        panel = &scene.CreateObject("Panel");
        panel->AddComponent<Counter>(starts);
        panel->AddComponent<DisableOnStart>();
    });
    world.RunFrame();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SetActive(true);
    // Two frames give a second Start, or a second hiding, time to happen if showing the panel
    // again were to cause one.
    world.RunFrames(2);
    EXPECT_TRUE(panel->ActiveSelf()) << "shown again, it stays";
    EXPECT_EQ(starts, 1);
}

TEST(StartUpComponents, IniterCanvasGivesItsCanvasTheCamera) {
    testing::TestWorld world;
    ui::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
    world.LoadScene("Launch", [&](engine::Scene& scene) {
        camera = &scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        auto& object = scene.CreateObject("Canvas");
        canvas = &object.AddComponent<ui::Canvas>();
        // The camera is handed over while the scene is being built; the canvas is checked after a
        // frame, once the component has had its start.
        object.AddComponent<IniterCanvas>().SetCamera(*camera);
    });
    world.RunFrame();
    EXPECT_EQ(canvas->WorldCamera(), camera);
}

// The save file goes to a scratch folder, never the user's.
class Installers : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the saver's pending work
    // ends while the scratch folder and the fake platform still exist. Reset then clears the
    // saver's shared state for the next test.
    ~Installers() override {
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    // The scene must have a container of its own, since the pointer is dereferenced without a
    // check.
    di::Container& ContainerOf(engine::Scene& scene) { return *world.Runtime().Containers().ForScene(scene); }

    // The order of these three members matters: the platform takes the folder's path, so the
    // folder comes first, and the world is built last on the replaced platform. They are destroyed
    // the other way round.
    testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("screens-tests", folder.Path())}};
    testing::TestWorld world;
};

TEST_F(Installers, UserDataInstallerPutsTheRecordInTheProjectAndItStartsLoading) {
    world.LoadScene("Launch", [](engine::Scene& scene) {
        scene.CreateObject("Launch").AddComponent<UserDataInstaller>();
    });
    auto* userData = world.Project().TryResolve<data::UserData>();
    ASSERT_NE(userData, nullptr) << "bound for every scene set up afterwards";
    data::SaverBase::WaitForPendingWork();  // the load began with the binding, on the saver's thread
    // The frame comes after the wait, so it runs with the saver's work already done and the record
    // can be seen as loaded.
    world.RunFrame();
    EXPECT_TRUE(userData->Loaded());
    world.LoadScene("Meta", [](engine::Scene&) {});
    // Compares addresses: a second record bound by the next scene load would be a different object
    // and fail here.
    EXPECT_EQ(world.Project().TryResolve<data::UserData>(), userData) << "and outlives the launch scene";
}

TEST_F(Installers, DataAndAudioInstallersBindInTheirOwnScene) {
    auto levels = std::make_shared<puzzle::LevelsData>();
    audio::HeadlessAudioMixer mixer;
    engine::Scene& scene = world.LoadScene("Game", [&](engine::Scene& built) {
        built.CreateObject("Levels").AddComponent<DataInstaller>().SetLevelsData(levels);
        built.CreateObject("Audio").AddComponent<AudioInstaller>().SetAudioMixer(mixer);
    });
    di::Container& container = ContainerOf(scene);
    // Both checks compare addresses, so the container has to hand out the very objects given to
    // the installers, not copies of them.
    EXPECT_EQ(&container.Resolve<puzzle::LevelsData>(), levels.get());
    EXPECT_EQ(&container.Resolve<audio::AudioMixer>(), &mixer);
    EXPECT_EQ(world.Project().TryResolve<puzzle::LevelsData>(), nullptr) << "not the project's";
    EXPECT_EQ(world.Project().TryResolve<audio::AudioMixer>(), nullptr);
}

TEST(StartUpComponents, ScreenMainNotesWhenTheMainScreenShowsAndHides) {
    testing::TestWorld world;
    auto signals = std::make_shared<views::Signals>();
    // Bound in the project before the scene is loaded, so the signals are there when ScreenMain is
    // set up.
    world.Project().BindInstance(signals);
    world.LoadScene("Meta",
                    [](engine::Scene& scene) { scene.CreateObject("Main").AddComponent<ScreenMain>(); });
    // ReverseHide counts as showing, just as Show does. The last two rows change either the name
    // or the category alone, so both have to match before a line is written.
    const struct {
        const char* category;
        const char* name;
        views::ViewCommand command;
        const char* line;  // none: nothing written
    } cases[] = {
        {"Screen", "Main", views::ViewCommand::Show, "ScreenMain.OnViewMain showing=True"},
        {"Screen", "Main", views::ViewCommand::ReverseHide, "ScreenMain.OnViewMain showing=True"},
        {"Screen", "Main", views::ViewCommand::Hide, "ScreenMain.OnViewMain showing=False"},
        {"Screen", "Game", views::ViewCommand::Show, nullptr},
        {"Popup", "Main", views::ViewCommand::Show, nullptr},
    };
    for (const auto& signal : cases) {
        // Cleared for each row; otherwise the line of an earlier row would satisfy a later check
        // or break a row that expects none.
        world.Log().Clear();
        signals->PublishView({signal.category, signal.name, signal.command});
        if (signal.line != nullptr) {
            EXPECT_TRUE(world.Log().Contains(std::string("[ScreenMain] - ***: ") + signal.line))
                << signal.line;
        } else {
            EXPECT_FALSE(world.Log().Contains("ScreenMain.OnViewMain"))
                << signal.category << "/" << signal.name;
        }
    }
}

TEST(LaunchSettingsFile, ReadsTheDelaysAndTheSceneList) {
    services::MemoryAssets assets;
    // Some keys are left out on purpose to reach the defaults: the delay before activation becomes
    // 500, Meta without a mode is loaded additively, and Game without a wait does not wait.
    assets.Set("launch", nlohmann::json::parse(R"({"delayStart_ms": 250, "delayEnd_ms": 0, "scenesToLoad": [
        {"name": "Meta", "wait": true, "makeActive": true, "extraDelay_ms": 40, "extraDelay_frames": 2},
        {"name": "Game", "mode": "Replace"}]})"));
    const LaunchScreen::Settings settings = LoadLaunchSettings(assets, "launch");
    EXPECT_EQ(settings.delayStart_ms, 250);
    EXPECT_EQ(settings.delayBeforeActivation_ms, 500) << "the default";
    EXPECT_EQ(settings.delayEnd_ms, 0);
    ASSERT_EQ(settings.scenesToLoad.size(), 2u);
    const LaunchScreen::SceneLoadingData& meta = settings.scenesToLoad[0];
    EXPECT_EQ(meta.name, "Meta");
    EXPECT_TRUE(meta.wait && meta.makeActive);
    EXPECT_EQ(meta.extraDelay_ms, 40);
    EXPECT_EQ(meta.extraDelay_frames, 2);
    EXPECT_EQ(meta.parameters, engine::LoadSceneMode::Additive);
    EXPECT_EQ(settings.scenesToLoad[1].parameters, engine::LoadSceneMode::Replace);
    EXPECT_FALSE(settings.scenesToLoad[1].wait);
}

TEST(LaunchSettingsFile, RefusesADocumentOfTheWrongShapeNamingTheFault) {
    // The error is a fragment searched for in the full message, so wording around it may change.
    // Each row breaks one rule, and where a list entry is at fault some rows also ask for its
    // index, such as scenesToLoad[0].
    const struct {
        const char* document;
        const char* error;
    } cases[] = {
        {R"([])", "Launch settings launch is not an object"},
        {R"({"delayStart_ms": 500})", "has no \"scenesToLoad\" list"},
        {R"({"scenesToLoad": [], "delay": 3})", "has an unknown key \"delay\""},
        {R"({"scenesToLoad": [{"wait": true}]})", "scenesToLoad[0] has no scene \"name\""},
        {R"({"scenesToLoad": [{"name": "Meta", "async": true}]})",
         "scenesToLoad[0] has an unknown key \"async\""},
        {R"({"scenesToLoad": [{"name": "Meta", "wait": 1}]})", "\"wait\" is not true or false"},
        {R"({"scenesToLoad": [{"name": "Meta", "extraDelay_ms": 0.5}]})",
         "\"extraDelay_ms\" is not a whole number"},
        {R"({"scenesToLoad": [{"name": "Meta", "mode": "Single"}]})", "\"mode\" is neither"},
        {R"({"delayEnd_ms": "500", "scenesToLoad": []})", "\"delayEnd_ms\" is not a whole number"},
    };
    for (const auto& bad : cases) {
        services::MemoryAssets assets;
        // Parsed outside the try block: every document here is valid JSON, so what is refused is
        // its shape and not its syntax.
        assets.Set("launch", nlohmann::json::parse(bad.document));
        try {
            LoadLaunchSettings(assets, "launch");
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test through googletest.
            ADD_FAILURE() << bad.document << " was accepted";
        } catch (const LaunchSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.error), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(LoadLaunchSettings(services::MemoryAssets(), "launch"), LaunchSettingsError)
        << "a missing file";
}

TEST(LaunchSettingsFile, TheGamesOwnListLoadsItsScenesInAnOrderThatComposes) {
    // Reads the game's own launch file from the assets folder, so reordering, adding or removing a
    // scene there fails this test.
    const LaunchScreen::Settings settings =
        LoadLaunchSettings(services::FileAssets(BRINDLEMOOR_ASSETS_DIR), "launch");
    ASSERT_EQ(settings.scenesToLoad.size(), 2u);
    EXPECT_EQ(settings.scenesToLoad[0].name, "Meta") << "the main scene binds what the level scene injects";
    EXPECT_EQ(settings.scenesToLoad[1].name, "Game");
}

}  // namespace
}  // namespace brindlemoor::screens
