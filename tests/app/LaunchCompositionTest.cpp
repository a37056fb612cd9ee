#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "app/LaunchScene.h"
#include "app/MetaScene.h"
#include "app/SharedCamera.h"
#include "data/UserData.h"
#include "data/saver/SaverBase.h"
#include "level/CameraOrthoZoomer.h"
#include "level/LevelManager.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/di/Container.h"
#include "platform/di/Containers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/views/Signals.h"
#include "platform/views/UiFlow.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

// The game itself, headless, on a fresh data folder, from its launch to the main screen.
class LaunchComposition : public ::testing::Test {
protected:
    ~LaunchComposition() override {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    bool RunUntilLaunched() {
        for (int frame = 0; frame < 600 && session->Launch().IsRunning(); ++frame) {
            session->Loop().RunFrameWithoutDrawing(1.0 / 60);
            data::SaverBase::WaitForPendingWork();
        }
        return session->Launch().phase == screens::LaunchScreen::Phase::Done;
    }

    engine::Engine& Engine() { return session->Runtime().Engine(); }
    views::Signals& Signals() { return session->Runtime().Project().Resolve<views::Signals>(); }

    brindlemoor::testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("launch-tests", folder.Path())}};
    sdl::SdlHost host{Headless()};
    std::unique_ptr<GameSession> session =
        std::make_unique<GameSession>(host, Assets, std::make_shared<audio::SilentSamplePlayer>());
};

TEST_F(LaunchComposition, TheLaunchEndsOnTheMainScreenWithTheLevelNotYetStarted) {
    ASSERT_TRUE(RunUntilLaunched()) << session->Launch().error;
    for (int frame = 0; frame < 5; ++frame) {
        session->Loop().RunFrameWithoutDrawing(1.0 / 60);
    }
    engine::SceneManager& scenes = Engine().Scenes();
    EXPECT_EQ(scenes.GetSceneByName(LaunchScene::Name), nullptr) << "the launch scene unloaded itself";
    ASSERT_NE(scenes.ActiveScene(), nullptr);
    EXPECT_EQ(scenes.ActiveScene()->Name(), MetaScene::Name);
    EXPECT_NE(scenes.GetSceneByName(GameScene::Name), nullptr);
    ASSERT_NE(session->UserData(), nullptr);
    EXPECT_TRUE(session->UserData()->Loaded()) << "the record loaded during the launch";

    const views::View* main = Signals().FindView("Screen", "Main");
    const views::View* game = Signals().FindView("Screen", "Game");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(game->IsVisible());
    const level::LevelManager* level = session->Level();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->GlassInstaces().empty() && !level->IsLoading()) << "the level waits for Play";
    // Every view the flow names is there once the launch has loaded the scenes.
    EXPECT_NO_THROW(views::UiFlow::Load(services::FileAssets(Assets), "ui/flow").RequireViews(Signals()));
}

TEST_F(LaunchComposition, TheCameraAndEventSystemSurviveAndEachSceneBindsTheOneCameraForItself) {
    ASSERT_TRUE(RunUntilLaunched()) << session->Launch().error;
    session->Loop().RunFrameWithoutDrawing(1.0 / 60);
    engine::Camera* camera = Engine().MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->GameObject().Scene(), &Engine().Scenes().SurvivorScene());
    ASSERT_NE(ui::EventSystem::Current(), nullptr);
    EXPECT_EQ(&ui::EventSystem::Current()->GameObject().Scene(), &Engine().Scenes().SurvivorScene());

    level::CameraOrthoZoomer* zoomer = SharedCamera::Zoomer(Engine());
    ASSERT_NE(zoomer, nullptr);
    di::Containers& containers = session->Runtime().Containers();
    for (const char* name : {MetaScene::Name, GameScene::Name}) {
        di::Container* container = containers.ForScene(*Engine().Scenes().GetSceneByName(name));
        ASSERT_NE(container, nullptr) << name;
        EXPECT_EQ(&container->Resolve<level::CameraOrthoZoomer>(), zoomer) << name;
        EXPECT_EQ(&container->Resolve<engine::Camera>(), camera) << name;
    }
    EXPECT_EQ(session->Runtime().Project().TryResolve<level::CameraOrthoZoomer>(), nullptr)
        << "a binding of each scene, not of the project";
}

}  // namespace
}  // namespace brindlemoor::app
