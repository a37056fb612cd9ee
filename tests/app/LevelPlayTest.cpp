#include "app/GameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/GameScene.h"
#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "data/saver/SaverBase.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/Text.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

// The game itself, headless, on a fresh data folder.
class LevelPlayTest : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    // Runs frames until the first level is on the board, pressing Play once the launch is over.
    bool RunUntilTheLevelIsShown() {
        auto& signals = session->Runtime().Project().Resolve<views::Signals>();
        bool played = false;
        for (int frame = 0; frame < 3000; ++frame) {
            const level::LevelManager* level = session->Level();
            if (level != nullptr && !level->IsLoading() && !level->GlassInstaces().empty()) {
                return true;
            }
            const views::View* main = signals.FindView("Screen", "Main");
            if (!played && !session->Launch().IsRunning() && main != nullptr && main->IsVisible()) {
                played = true;
                signals.PublishButton({"Main", "Play", {}});
            }
            session->Loop().RunFrameWithoutDrawing(1.0 / 60);
            core::ThreadPool::Shared().WaitIdle();
            data::SaverBase::WaitForPendingWork();
        }
        return false;
    }

    ui::Text* Title() {
        engine::Scene* scene = session->Runtime().Engine().Scenes().GetSceneByName(GameScene::Name);
        for (engine::GameObject* root : scene->RootObjects()) {
            for (int i = 0; root->Name() == "Canvas" && i < root->Transform().ChildCount(); ++i) {
                engine::GameObject& child = root->Transform().Child(i).GameObject();
                if (child.Name() == "Level Title") {
                    return child.GetComponent<ui::Text>();
                }
            }
        }
        return nullptr;
    }

    brindlemoor::testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("app-tests", folder.Path())}};
    sdl::SdlHost host{Headless()};
    std::unique_ptr<GameSession> session =
        std::make_unique<GameSession>(host, Assets, std::make_shared<audio::SilentSamplePlayer>());
};

TEST_F(LevelPlayTest, TheLevelTitleIsATermOfTheGamesTextsInThePlayersLanguage) {
    auto& texts = session->Runtime().Project().Resolve<localization::Localization>();
    texts.SetLanguage("en");
    ASSERT_TRUE(RunUntilTheLevelIsShown());
    ui::Text* title = Title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Value(), "Level 1");
    texts.SetLanguage("fr");
    EXPECT_EQ(title->Value(), "Niveau 1") << "the title follows a change of language";
}

}  // namespace
}  // namespace brindlemoor::app
