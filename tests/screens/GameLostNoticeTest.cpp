/*
 * Checks the notice that tells the player a level can no longer be won, and the ways back from it:
 * undo, rewind and the no-solution pop-up. The fixture puts the winnability check on the level
 * manager's object and joins the game screen, the notice and the settings switch through view and
 * button signals. A test calls ShowGame, which loads the level and waits for the first answer, and
 * then pours along LosingPlay up to the point it needs. After a pour the answer comes from a
 * search, so tests wait with Settled or for the view itself.
 */
#include "screens/GameLostNotice.h"

#include <memory>
#include <string>
#include <vector>

#include "level/WinnabilityCheck.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/ui/Toggle.h"
#include "screens/LostNoticeSwitch.h"
#include "screens/ScreenGame.h"

namespace brindlemoor::screens {
namespace {

using level::testing::LevelPlayFixture;

// Level 2 by pours (from, to): the first two keep it winnable, the third loses it, the fourth is one
// more pour on the lost board.
const std::vector<std::pair<int, int>> LosingPlay{{2, 6}, {2, 8}, {0, 3}, {6, 2}};

// The game screen and the lost-board notice on the level scene, with plain views.
class GameLostNoticeTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        world->Project().BindInstance(texts);
        check = &manager->GameObject().AddComponent<level::WinnabilityCheck>();
        game = &scene.CreateObject("Canvas").AddComponent<views::View>(*signals, "Screen", "Game");
        const auto view = [&](const std::string& category, const std::string& name) -> views::View& {
            return scene.CreateObject(name).AddComponent<views::View>(*signals, category, name);
        };
        undos = &view("Popup", "GameUndos");
        noSolution = &view("Popup", "NoPossibleSolution");
        lost = &view("Screen", "GameLost");
        auto& object = scene.CreateObject("Screen Game");
        screen = &object.AddComponent<ScreenGame>();
        // The order matters: undo offer, hint offer, skip offer, then the no-solution pop-up.
        screen->SetViews({*undos, view("Popup", "GameHints"), view("Popup", "GameSkips"), *noSolution});
        scene.CreateObject("Notice").AddComponent<GameLostNotice>().SetView(*lost);
        // The settings' switch, as in the settings pop-up: shown later.
        auto& switchObject = scene.CreateObject("LostNotice");
        // The object is switched off before its components are added, so the switch first reads
        // the setting when a test turns the object on.
        switchObject.SetActive(false);
        lostSwitch = &switchObject.AddComponent<ui::Toggle>();
        switchObject.AddComponent<LostNoticeSwitch>();
        // Counts the commands that show the notice, not the time it is visible. A second show
        // command while it is already up would be counted too, which is how a test can prove
        // "once".
        subscriptions.push_back(signals->ViewSignals().Subscribe([this](const views::ViewSignal& signal) {
            if (signal.category == "Screen" && signal.name == "GameLost" &&
                views::IsShowing(signal.command)) {
                ++noticeShown;
            }
        }));
    }

    void ShowGame(int level) {
        // Despite its name the field holds the level's number, so 2 here is the level LosingPlay
        // is written for. It is set before the view shows, as showing is what starts the load.
        userData->Data()->gameplay->levelIndex = level;
        game->Show();
        // Waiting for bottles as well keeps this from ending on an empty board, where nothing is
        // loading yet.
        ASSERT_TRUE(RunUntil([&] { return !manager->IsLoading() && !manager->GlassInstaces().empty(); }));
        ASSERT_TRUE(RunUntil([&] { return !check->IsSearching(); }));
    }
    // Pours and waits until the pour has landed (not for its answer).
    void Pour(int from, int to) {
        // The history grows by one when a pour lands, so its length before the taps tells when
        // this pour is in. The time kept afterwards is the start for measuring how fast the notice
        // comes.
        const size_t before = manager->History().queue.size();
        Tap(from);
        Tap(to);
        ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() > before; }));
        landedAt = Now();
    }
    // Plays the first `pours` entries of LosingPlay from a fresh board. The index isn't checked,
    // so 4 is the most it can take.
    void PlayLosing(size_t pours) {
        for (size_t i = 0; i < pours; ++i) {
            Pour(LosingPlay[i].first, LosingPlay[i].second);
        }
    }
    // True once no animation runs and the search has ended. Returns the result instead of
    // asserting, so the failure is reported in the test that called it.
    bool Settled() {
        return RunUntil(
            [&] { return manager->ActiveAnimationsCount().Value() == 0 && !check->IsSearching(); });
    }
    // Publishes the button's signal directly. `category` says which view the press comes from, so
    // the same button name serves the notice and the no-solution pop-up.
    void PressRewind(const std::string& category) {
        world->AdvanceMilliseconds(300);  // out of the last tap's window
        signals->PublishButton({category, "Rewind", {}});
    }

    // Built together with the fixture, so it exists by the time AddToScene binds it.
    std::shared_ptr<localization::Localization> texts = std::make_shared<localization::Localization>(
        std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR), localization::FixedLocales({"en"}));
    level::WinnabilityCheck* check = nullptr;
    views::View* game = nullptr;
    views::View* undos = nullptr;
    views::View* noSolution = nullptr;
    views::View* lost = nullptr;
    ScreenGame* screen = nullptr;
    ui::Toggle* lostSwitch = nullptr;
    int noticeShown = 0;
    double landedAt = 0;
};

TEST_F(GameLostNoticeTest, ThePourThatLosesShowsTheNoticeOnceWithinATenthOfASecond) {
    ShowGame(2);
    PlayLosing(2);
    // The search must have finished for the winnable board, or a hidden notice would only mean
    // that no answer had come yet.
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(lost->IsVisible());
    Pour(LosingPlay[2].first, LosingPlay[2].second);
    ASSERT_TRUE(RunUntil([&] { return lost->IsVisible(); }));
    EXPECT_LE(Now() - landedAt, 0.1) << "from the pour's landing";
    // The board was lost already, so this pour changes nothing in the answer: the notice stays up
    // and isn't shown a second time.
    Pour(LosingPlay[3].first, LosingPlay[3].second);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(lost->IsVisible()) << "the player goes on pouring under it";
    EXPECT_EQ(noticeShown, 1);
}

TEST_F(GameLostNoticeTest, AnUndoThatMakesTheBoardWinnableAgainHidesTheNotice) {
    ShowGame(2);
    PlayLosing(3);
    ASSERT_TRUE(RunUntil([&] { return lost->IsVisible(); }));
    // One step back leaves the first two pours of LosingPlay, a board that can still be won.
    auto undo = manager->StepBack();
    ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(lost->IsVisible());
}

TEST_F(GameLostNoticeTest, TurnedOffInTheSettingsTheNoticeNeverShows) {
    // Puts the switch at odds with the stored setting without a notification, so nothing is
    // stored. Showing the object must then correct it.
    lostSwitch->SetIsOnWithoutNotify(false);
    lostSwitch->GameObject().SetActive(true);
    EXPECT_TRUE(lostSwitch->IsOn()) << "the switch shows the stored setting, on at first";
    lostSwitch->SetIsOn(false);
    EXPECT_FALSE(GameLostNotice::SettingOn()) << "a flip is stored";
    lostSwitch->GameObject().SetActive(false);
    // The same check the other way round, with "off" stored and the switch wrongly on.
    lostSwitch->SetIsOnWithoutNotify(true);
    lostSwitch->GameObject().SetActive(true);
    EXPECT_FALSE(lostSwitch->IsOn()) << "shown again, it shows what is stored";
    ShowGame(2);
    PlayLosing(4);
    ASSERT_TRUE(Settled());
    // Shows that the search did find the board lost, so the missing notice is due to the setting
    // and not to a missing answer.
    EXPECT_EQ(check->Answer(), puzzle::Winnability::NotWinnable);
    EXPECT_EQ(noticeShown, 0);
}

TEST_F(GameLostNoticeTest, RewindTakesTheBoardBackForOneUndoOrOpensTheUndoOfferWithNoneLeft) {
    struct Case {
        int undos;
        size_t historyAfter;
        int undosAfter;
        bool offer;
    };
    // With no undos the four pours stay and the offer opens. With 3 undos the rewind goes back to
    // the last winnable board, 2 pours, and costs one undo for both pours taken back: 3 - 1 = 2.
    for (const Case& rewindCase : {Case{0, 4, 0, true}, Case{3, 2, 2, false}}) {
        ShowGame(2);
        PlayLosing(4);
        ASSERT_TRUE(RunUntil([&] { return lost->IsVisible(); }));
        const auto layout = Layout();
        userData->Undos().SetValue(rewindCase.undos);
        PressRewind("GameLost");
        // In the case without undos the history already has its 4 pours, so this ends at once.
        // Settled then gives an unwanted rewind the time to show.
        ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() == rewindCase.historyAfter; }));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(userData->Undos().Value(), rewindCase.undosAfter) << rewindCase.undos << " undos";
        EXPECT_EQ(undos->IsVisible(), rewindCase.offer);
        EXPECT_EQ(lost->IsVisible(), rewindCase.offer) << "the board is winnable after a rewind";
        if (rewindCase.offer) {
            EXPECT_EQ(Layout(), layout) << "nothing changes";
            // The pop-up is closed so that the next case starts without an undo offer on screen.
            undos->Hide();
        }
        game->Hide();
        world->AdvanceMilliseconds(300);
        EXPECT_FALSE(lost->IsVisible()) << "it goes with the level screen";
    }
}

TEST_F(GameLostNoticeTest, AHintOnALostBoardShowsNoSolutionWhoseRewindTakesTheBoardBack) {
    ShowGame(2);
    PlayLosing(3);
    ASSERT_TRUE(Settled());
    // One hint in stock, so the press is answered by the state of the board and not by an offer of
    // more hints.
    userData->Hints().SetValue(1);
    userData->Undos().SetValue(1);
    world->AdvanceMilliseconds(300);
    signals->PublishButton({"Game", "Hint", {}});
    ASSERT_TRUE(RunUntil([&] { return noSolution->IsVisible(); }));
    EXPECT_TRUE(world->Log().Contains("[ScreenGame] - ***: No solution"));
    PressRewind("NoPossibleSolution");
    // The rewind takes back just the losing pour, from 3 to 2, and spends the only undo.
    ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() == 2; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(userData->Undos().Value(), 0);
    EXPECT_EQ(check->Answer(), puzzle::Winnability::Winnable);
}

}  // namespace
}  // namespace brindlemoor::screens
