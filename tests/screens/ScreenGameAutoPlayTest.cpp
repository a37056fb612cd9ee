/*
 * Drives the automatic play's view on a running level scene and checks its pause toggle, its skip
 * button and the moment it goes away. The tests start a level, call PlayAutoCompletion and wait
 * until the view is visible before they press its buttons or let the play run out. Completions
 * reach the fixture through a subscription that also samples the skip flag, and log lines reach it
 * through a sink. The flow set up beside the view reacts to the same signals, which is how the
 * completed screen comes into view.
 */
#include "screens/ScreenGameAutoPlay.h"

#include <mutex>

#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/log/Log.h"
#include "platform/services/Assets.h"
#include "platform/views/UiFlow.h"
#include "platform/views/View.h"
#include "screens/AutoPlayView.h"

namespace brindlemoor::screens {
namespace {

// Keeps the text of the log entries it receives so that a test can count them. The lock lets lines
// arrive from another thread while the test reads.
class LineRecorder : public log::Sink {
public:
    void Write(const log::Entry& entry) override {
        const std::lock_guard lock(mutex);
        lines.push_back(entry.text);
    }
    // Returns a copy made under the lock, so the caller can search it while further lines are
    // being written.
    std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The level scene with the automatic play's view, the game's flow, and stand-ins for the main, game and
// completed views that the flow hides and shows.
class ScreenGameAutoPlayTest : public level::testing::LevelPlayFixture {
protected:
    // The recorder goes in first so that lines written while the scene is built are kept too. The
    // subscription comes last because it needs the manager that the base fixture provides.
    void SetUp() override {
        log::AddSink(recorder);
        LevelPlayFixture::SetUp();
        subscriptions.push_back(manager->OnLevelCompleted().Subscribe([this](const int&) {
            ++completions;
            // Read inside the callback: this keeps the flag's value at the moment of the
            // announcement, which a check after the press could not tell from a flag set too late.
            skipWhenCompleted = manager->AutoPlaySkip();
        }));
    }
    // Undoes SetUp in reverse order, so the recorder still hears what the scene logs while it is
    // taken down.
    void TearDown() override {
        LevelPlayFixture::TearDown();
        log::RemoveSink(recorder);
    }

    void AddToScene(engine::Scene& scene) override {
        const auto assets = std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR);
        // Bound before the view is built, so that whatever looks the texts up during the building
        // finds them. The fixed locale keeps the test independent of the machine's language.
        world->Project().BindInstance(
            std::make_shared<localization::Localization>(assets, localization::FixedLocales({"en"})));
        screen = &BuildAutoPlayView(scene, *signals);
        scene.CreateObject("Main").AddComponent<views::View>(*signals, "Screen", "Main");
        scene.CreateObject("Game").AddComponent<views::View>(*signals, "Screen", "Game");
        scene.CreateObject("Completed").AddComponent<views::View>(*signals, "Screen", "GameCompleted");
        scene.CreateObject("Flow").AddComponent<views::UiFlow>(*signals,
                                                               views::UiFlow::Load(*assets, "ui/flow"));
    }

    // Walks down from the screen's transform one name at a time, so {"GameAutoPlay", "TogglePlay",
    // "Play"} takes three steps. A missing child throws with its name, which fails the test at the
    // wrong step instead of following a null pointer. An empty path gives the screen's own object.
    engine::GameObject& Part(std::initializer_list<const char*> path) const {
        engine::Transform* at = &screen->Transform();
        for (const char* name : path) {
            at = at->FindChild(name);
            if (at == nullptr) {
                throw std::runtime_error(std::string("no ") + name);
            }
        }
        return at->GameObject();
    }
    views::View& View() const { return *Part({"GameAutoPlay"}).GetComponent<views::View>(); }
    void Press(const char* button) const {
        Part({"GameAutoPlay", button}).GetComponent<ui::Button>()->Press();
    }
    // The two images are read separately, so a test can tell "exactly one is shown" from both or
    // neither.
    bool PlayShown() const { return Part({"GameAutoPlay", "TogglePlay", "Play"}).ActiveSelf(); }
    bool PauseShown() const { return Part({"GameAutoPlay", "TogglePlay", "Pause"}).ActiveSelf(); }
    // Matches by substring, so callers may leave out the log prefix. An entry counts once even if
    // the text occurs in it twice.
    int Count(const std::string& line) {
        const auto lines = recorder->Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& text) {
            return text.find(line) != std::string::npos;
        }));
    }

    std::shared_ptr<LineRecorder> recorder = std::make_shared<LineRecorder>();
    ScreenGameAutoPlay* screen = nullptr;
    int completions = 0;
    // The skip flag as it stood at the latest completion. It starts false, so a true value also
    // shows that a completion was announced.
    bool skipWhenCompleted = false;
};

TEST_F(ScreenGameAutoPlayTest, TheAutomaticPlayShowsTheViewAndTogglePlayTwiceLeavesPauseAndImagesAsTheyWere) {
    StartLevel(1);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return View().IsVisible(); }));
    EXPECT_EQ(Count("[ScreenGameAutoPlay] - ***: ScreenGameAutoPlay.OnViewGameAutoPlay showing=True"), 1);
    // The image names what a press would do: "Pause" while the play runs, "Play" while it is
    // paused.
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(PlayShown());
    Press("TogglePlay");
    EXPECT_TRUE(manager->AutoPlayPause());
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(PauseShown());
    Press("TogglePlay");
    EXPECT_FALSE(manager->AutoPlayPause());
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(PlayShown());
}

// Every build of the board lifts the pause: a view left showing "play" by a paused run shows
// "pause" again when the next run shows it.
TEST_F(ScreenGameAutoPlayTest, TheToggleFollowsThePauseEachTimeTheViewShows) {
    StartLevel(1);
    auto first = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return View().IsVisible(); }));
    Press("TogglePlay");
    // The images must be left in the paused state here. Otherwise the last two checks would pass
    // even if showing the view did not refresh them.
    ASSERT_TRUE(PlayShown());
    StartLevel(2);  // the paused run ends with its board, and its controls go
    EXPECT_FALSE(View().IsVisible());
    EXPECT_EQ(Count("ScreenGameAutoPlay.OnViewGameAutoPlay showing=False"), 1);
    ASSERT_FALSE(manager->AutoPlayPause());
    auto second = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return View().IsVisible(); }));
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(PlayShown());
}

TEST_F(ScreenGameAutoPlayTest, SkipSetsTheFlagBeforeTheCompletionAndTwoSkipsCompleteTheLevelOnce) {
    StartLevel(1);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return View().IsVisible(); }));
    world->AdvanceMilliseconds(1000);  // into the first pour
    Press("Skip");
    // No frame runs between the press and this check, so the completion has to be announced within
    // the press itself.
    EXPECT_EQ(completions, 1) << "announced at once";
    EXPECT_TRUE(skipWhenCompleted);
    Press("Skip");
    EXPECT_FALSE(View().IsVisible()) << "the completion hides it";
    EXPECT_TRUE(signals->FindView("Screen", "GameCompleted")->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    // Two further seconds after the play's task has ended, so that a second completion arriving
    // late would still be counted.
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScreenGameAutoPlayTest, AnAutomaticPlayThatRunsOutHidesTheViewAndCompletesTheLevelOnce) {
    StartLevel(1);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return View().IsVisible(); }));
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    EXPECT_FALSE(View().IsVisible());
    // Waited for separately, because the play's task may end before the completion is announced.
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(signals->FindView("Screen", "GameCompleted")->IsVisible());
}

}  // namespace
}  // namespace brindlemoor::screens
