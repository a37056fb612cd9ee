#include <gtest/gtest.h>

#include <memory>
#include <string>

// The unit first: the slot's header needs it whole.
#include "merge/MergeUnit.h"

#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "data/prefs/AudioMixerVariable.h"
#include "data/prefs/PlayerPrefsExFloat.h"
#include "data/saver/SaverBase.h"
#include "merge/MergeBoard.h"
#include "merge/MergeSlot.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WorldPoints.h"
#include "platform/views/SignalButton.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

// The game itself, headless, from its launch to the main screen, over stored volumes of a player
// who turned the sound down by half.
class MainScreenComposition : public ::testing::Test {
protected:
    MainScreenComposition() {
        for (const char* name : {audio::VolumeUI, audio::VolumeGame, audio::VolumeMusic}) {
            data::PlayerPrefsExFloat(std::string("save_") + name, 1).SetValue(0.5f);
        }
        session = std::make_unique<GameSession>(host, Assets, std::make_shared<audio::SilentSamplePlayer>());
    }
    ~MainScreenComposition() override {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    void RunUntilLaunched() {
        for (int frame = 0; frame < 600 && session->Launch().IsRunning(); ++frame) {
            session->Loop().RunFrameWithoutDrawing(1.0 / 60);
            data::SaverBase::WaitForPendingWork();
        }
        ASSERT_EQ(session->Launch().phase, screens::LaunchScreen::Phase::Done) << session->Launch().error;
        for (int frame = 0; frame < 60; ++frame) {
            session->Loop().RunFrameWithoutDrawing(1.0 / 60);
        }
    }

    brindlemoor::testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("main-screen-composition", folder.Path())}};
    sdl::SdlHost host{Headless()};
    std::unique_ptr<GameSession> session;
};

TEST_F(MainScreenComposition, TheStoredVolumesReachTheMixerWithTheMainSceneAndStayStored) {
    RunUntilLaunched();
    for (const char* name : {audio::VolumeUI, audio::VolumeGame, audio::VolumeMusic}) {
        EXPECT_FLOAT_EQ(host.Audio().GetFloat(name).value(), data::AudioMixerVariable::ToDecibels(0.5f))
            << name;
        EXPECT_EQ(data::PlayerPrefsExFloat(std::string("save_") + name, 1).Value(), 0.5f) << name;
    }
    const views::View* settings =
        session->Runtime().Project().Resolve<views::Signals>().FindView("Popup", "Settings");
    ASSERT_NE(settings, nullptr);
    int volumeSwitches = 0;
    for (ui::Toggle* toggle : settings->GameObject().GetComponentsInChildren<ui::Toggle>(true)) {
        const std::string& name = toggle->GameObject().Name();
        if (name == "Sound" || name == "Music") {
            ++volumeSwitches;
            EXPECT_FALSE(toggle->IsOn()) << name << " shows a half volume as off";
        }
    }
    EXPECT_EQ(volumeSwitches, 2);
}

// Screen rectangles, y up: the main screen's buttons keep clear of the merge board in the middle.
TEST_F(MainScreenComposition, TheMainScreensButtonsKeepClearOfTheMergeBoard) {
    RunUntilLaunched();
    engine::Engine& engine = session->Runtime().Engine();
    std::vector<merge::MergeSlot*> slots = engine.FindObjectsOfType<merge::MergeSlot>();
    ASSERT_EQ(slots.size(), 16U);
    core::Vec2 low{1e9f, 1e9f};
    core::Vec2 high{-1e9f, -1e9f};
    for (merge::MergeSlot* slot : slots) {
        const core::Vec3 at = slot->Transform().Position();
        for (const float dx : {-merge::MergeSlotSize / 2, merge::MergeSlotSize / 2}) {
            for (const float dy : {-merge::MergeSlotSize / 2, merge::MergeSlotSize / 2}) {
                const core::Vec2 point =
                    ui::ScreenPointOf(*engine.MainCamera(), {at.x + dx, at.y + dy, at.z});
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            }
        }
    }
    int checked = 0;
    for (views::SignalButton* button : engine.FindObjectsOfType<views::SignalButton>()) {
        if (button->Category() != "Main") {
            continue;
        }
        const auto corners = button->GetComponent<ui::RectTransform>()->WorldCorners();
        const bool apart = corners[2].x <= low.x || corners[0].x >= high.x || corners[2].y <= low.y ||
                           corners[0].y >= high.y;
        EXPECT_TRUE(apart) << "Main/" << button->Name() << " over the board";
        ++checked;
    }
    EXPECT_EQ(checked, 6) << "Play, Shop, Settings, CoinsVideo, Daily and PlayCode";
}

}  // namespace
}  // namespace brindlemoor::app
