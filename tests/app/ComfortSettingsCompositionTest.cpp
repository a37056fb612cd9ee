/*
 * Runs the game headless and checks how the comfort settings reach the level's buttons, the
 * settings pop-up and the next start. A test starts a session, runs frames until the wanted screen
 * stands, presses buttons by publishing their signals, and compares world corners, toggle states
 * or stored values. The data folder outlives a session, so a second start within a test reads back
 * what the first stored. Signals, settings and toggles belong to the running session and must be
 * looked up again after a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "data/prefs/ComfortSettings.h"
#include "data/saver/SaverBase.h"
#include "level/LevelManager.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/core/ThreadPool.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/views/SignalButton.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

float CentreX(const ui::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0].x + corners[2].x) / 2;
}

// The game itself, headless, on a fresh data folder, with its comfort settings.
class ComfortSettingsComposition : public ::testing::Test {
protected:
    // Ends the session while the scratch folder and the platform still exist, so pending saves
    // finish in time. It also runs when a failed ASSERT left the test early.
    ~ComfortSettingsComposition() override { EndSession(); }

    // A test that restarts must call EndSession first: make_unique builds the new game before the
    // assignment destroys the old one, so two would otherwise live at once.
    void StartSession() {
        session = std::make_unique<GameSession>(host, Assets, std::make_shared<audio::SilentSamplePlayer>());
    }
    // The game goes first, so that any saves it queues on its way out are covered by the wait; the
    // saver's shared state is reset once no work is pending.
    void EndSession() {
        session.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }
    views::Signals& Signals() { return session->Runtime().Project().Resolve<views::Signals>(); }
    data::ComfortSettings& Comfort() { return session->Runtime().Project().Resolve<data::ComfortSettings>(); }
    // Waits for the thread pool and the savers after each frame, so that background results are
    // ready before the next one and a frame count does not depend on the machine's speed.
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            session->Loop().RunFrameWithoutDrawing(1.0 / 60);
            core::ThreadPool::Shared().WaitIdle();
            data::SaverBase::WaitForPendingWork();
        }
    }
    // Gives up after 3000 frames, 50 seconds of game time, and returns false so that the caller's
    // ASSERT ends the test. The 30 extra frames give the view half a second to settle.
    bool RunUntilTheMainScreen() {
        for (int frame = 0; frame < 3000; ++frame) {
            const views::View* main = Signals().FindView("Screen", "Main");
            if (!session->Launch().IsRunning() && main != nullptr && main->IsVisible()) {
                RunFrames(30);
                return true;
            }
            RunFrames(1);
        }
        return false;
    }
    bool RunUntilTheLevelIsShown() {
        if (!RunUntilTheMainScreen()) {
            return false;
        }
        Signals().PublishButton({"Main", "Play", {}});
        for (int frame = 0; frame < 3000; ++frame) {
            const level::LevelManager* level = session->Level();
            if (level != nullptr && !level->IsLoading() && !level->GlassInstaces().empty()) {
                RunFrames(30);
                return true;
            }
            RunFrames(1);
        }
        return false;
    }
    // The toggles of the settings pop-up by name.
    std::map<std::string, ui::Toggle*> SettingsToggles() {
        // Keyed by object name, so two toggles of one name would leave just the later one. The
        // pop-up need not be visible: one test reads the toggles before opening it.
        std::map<std::string, ui::Toggle*> toggles;
        const views::View* settings = Signals().FindView("Popup", "Settings");
        for (ui::Toggle* toggle : settings->GameObject().GetComponentsInChildren<ui::Toggle>(true)) {
            toggles[toggle->GameObject().Name()] = toggle;
        }
        return toggles;
    }

    // The order of these members matters: the platform takes the folder's path, and the host and
    // session are made with the platform in place. Destruction runs backwards, so the folder goes
    // last.
    brindlemoor::testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("comfort-tests", folder.Path())}};
    sdl::SdlHost host{Headless()};
    std::unique_ptr<GameSession> session;
};

TEST_F(ComfortSettingsComposition, TheInLevelButtonsMirrorForALeftHandWithTheirTextsReadable) {
    StartSession();
    ASSERT_TRUE(RunUntilTheLevelIsShown());
    engine::Engine& engine = session->Runtime().Engine();
    std::map<std::string, float> rightHanded;
    std::vector<views::SignalButton*> buttons;
    for (views::SignalButton* button : engine.FindObjectsOfType<views::SignalButton>()) {
        if (button->Category() == "Game" && button->GameObject().ActiveInHierarchy()) {
            buttons.push_back(button);
            rightHanded[button->Name()] = CentreX(*button->GetComponent<ui::RectTransform>());
        }
    }
    // The map counts distinct names, so two buttons sharing one would fail here. Stopping here
    // also keeps front() below from running on an empty list.
    ASSERT_EQ(rightHanded.size(), 6u) << "Home and the five game buttons";
    const ui::RectTransform& canvas =
        *buttons.front()->Transform().Root().GameObject().GetComponent<ui::RectTransform>();
    const float width = canvas.WorldCorners()[2].x - canvas.WorldCorners()[0].x;
    const float left = canvas.WorldCorners()[0].x;
    ASSERT_GT(rightHanded["Home"], 0) << "at the left";
    ASSERT_LT(rightHanded["Home"] - left, width / 2);

    Comfort().SetLeftHanded(true);
    RunFrames(2);
    for (views::SignalButton* button : buttons) {
        // Reflects the centre about the canvas's middle: with a left edge at 0 and a width of
        // 1000, a button at 100 is expected at 900.
        const float mirrored = left + width - (rightHanded[button->Name()] - left);
        EXPECT_NEAR(CentreX(*button->GetComponent<ui::RectTransform>()), mirrored, 0.5f) << button->Name();
        for (const ui::Text* text : button->GameObject().GetComponentsInChildren<ui::Text>(true)) {
            const auto corners = text->GetComponent<ui::RectTransform>()->WorldCorners();
            // Corner 2 lies right of corner 0 unless the text is flipped, so mirroring by a
            // negative scale alone would fail here.
            EXPECT_GT(corners[2].x, corners[0].x) << button->Name() << ": the text is not turned over";
        }
    }
    Comfort().SetLeftHanded(false);
    RunFrames(2);
    for (views::SignalButton* button : buttons) {
        EXPECT_NEAR(CentreX(*button->GetComponent<ui::RectTransform>()), rightHanded[button->Name()], 0.5f)
            << button->Name() << " is back";
    }
}

TEST_F(ComfortSettingsComposition, TheSettingsRowsFitTheirPanelOneUnderAnother) {
    StartSession();
    ASSERT_TRUE(RunUntilTheMainScreen());
    Signals().PublishButton({"Main", "Settings", {}});
    RunFrames(40);
    const views::View* settings = Signals().FindView("Popup", "Settings");
    ASSERT_TRUE(settings->IsVisible());
    const engine::Transform* panel = settings->Transform().FindChild("Panel");
    const engine::Transform* rows = panel->FindChild("Rows");
    ASSERT_NE(rows, nullptr);
    const auto box = panel->GameObject().GetComponent<ui::RectTransform>()->WorldCorners();
    const engine::Transform* close = panel->FindChild("Close");
    const float closeTop = close->GameObject().GetComponent<ui::RectTransform>()->WorldCorners()[1].y;
    ASSERT_GE(rows->ChildCount(), 7);
    // Carries the lower edge of the previous row, starting from the panel's top. If a row ends at
    // 800, the next may start at 800.5 at most, which allows for rounding where rows touch.
    float above = box[1].y;
    for (int i = 0; i < rows->ChildCount(); ++i) {
        const engine::GameObject& row = rows->Child(i).GameObject();
        const auto corners = row.GetComponent<ui::RectTransform>()->WorldCorners();
        EXPECT_GE(corners[0].x, box[0].x) << row.Name();
        EXPECT_LE(corners[2].x, box[2].x) << row.Name();
        EXPECT_LE(corners[1].y, above + 0.5f) << row.Name() << " is below the one before";
        EXPECT_GT(corners[0].y, closeTop) << row.Name() << " is above Close";
        EXPECT_GT(corners[1].y - corners[0].y, 60) << row.Name() << " has room for its text";
        above = corners[0].y;
    }
}

TEST_F(ComfortSettingsComposition, TheSwitchesStoreTheSettingsWhichTheNextStartShowsAndFollows) {
    StartSession();
    ASSERT_TRUE(RunUntilTheMainScreen());
    std::map<std::string, ui::Toggle*> toggles = SettingsToggles();
    EXPECT_TRUE(toggles.at("PaceDesigned")->IsOn());
    EXPECT_TRUE(toggles.at("AutoPlaySpeed1")->IsOn());
    EXPECT_FALSE(toggles.at("ReducedMotion")->IsOn());
    Signals().PublishButton({"Main", "Settings", {}});
    RunFrames(40);
    for (const char* name : {"PaceBrisk", "AutoPlaySpeed4", "ReducedMotion", "LeftHanded"}) {
        toggles.at(name)->SetIsOn(true);
    }
    EXPECT_EQ(Comfort().Pace().Value(), data::PourPace::Brisk);
    EXPECT_EQ(Comfort().AutoPlaySpeed().Value(), 4);
    EXPECT_TRUE(Signals().ReducedMotion()) << "the views follow";
    EXPECT_FALSE(toggles.at("PaceDesigned")->IsOn()) << "one choice at a time";
    // Both sessions use the same scratch folder and the savers are reset between them, so the
    // values below have to come from storage.
    EndSession();

    StartSession();
    ASSERT_TRUE(RunUntilTheLevelIsShown());
    EXPECT_EQ(Comfort().Pace().Value(), data::PourPace::Brisk);
    EXPECT_EQ(Comfort().AutoPlaySpeed().Value(), 4);
    EXPECT_TRUE(Comfort().ReducedMotion().Value());
    EXPECT_TRUE(Comfort().LeftHanded().Value());
    EXPECT_TRUE(Signals().ReducedMotion());
    toggles = SettingsToggles();
    for (const char* name : {"PaceBrisk", "AutoPlaySpeed4", "ReducedMotion", "LeftHanded"}) {
        EXPECT_TRUE(toggles.at(name)->IsOn()) << name << " shows the stored setting";
    }
    EXPECT_FALSE(toggles.at("PaceDesigned")->IsOn());
    // Pace is still Brisk here, yet the level pours with the reduced timing: reduced motion wins
    // over the chosen pace.
    EXPECT_EQ(session->Level()->GetPourTiming(), level::PourTiming::Reduced())
        << "reduced motion rules the pace";
}

}  // namespace
}  // namespace brindlemoor::app
