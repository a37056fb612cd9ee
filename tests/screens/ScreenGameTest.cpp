/*
 * Tests the game screen from the player's side: button signals and view commands go in, and
 * counters, visible popups, the title and the log are read back. The base fixture wires the screen
 * to plain views, a placement that counts its calls and a background button. One derived fixture
 * adds the flow, to follow a failed build back to the main screen, and another holds back the
 * loading of the player's record. Accepted taps close the screen to further ones for a fifth of a
 * second, so most tests wait 300 ms before a press that has to count.
 */
#include "screens/ScreenGame.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "data/saver/LimitedConcurrencyLevelTaskScheduler.h"
#include "data/saver/SaverBase.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/views/UiFlow.h"
#include "screens/RewardedPlacement.h"

namespace brindlemoor::screens {
namespace {

using level::testing::LevelPlayFixture;

// Counts the videos it was asked for.
class CountingPlacement : public RewardedPlacement {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

// The game screen on the level scene, with plain views for its offers and notices.
class ScreenGameTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene& scene) override {
        world->Project().BindInstance(texts);
        auto& canvas = scene.CreateObject("Canvas");
        game = &canvas.AddComponent<views::View>(*signals, "Screen", "Game");
        // Uses one name for both the object and its view, so the popup can be addressed in signals
        // by the name given here.
        const auto view = [&](const std::string& name) -> views::View& {
            return scene.CreateObject(name).AddComponent<views::View>(*signals, "Popup", name);
        };
        undos = &view("GameUndos");
        hints = &view("GameHints");
        skips = &view("GameSkips");
        noSolution = &view("NoPossibleSolution");
        loading = &view("Loading");
        levelFailed = &view("LevelFailed");
        auto& object = scene.CreateObject("Screen Game");
        title = &object.AddComponent<ui::Text>();
        placement = &object.AddComponent<CountingPlacement>();
        screen = &object.AddComponent<ScreenGame>();
        // The screen gets its parts once all of them exist.
        screen->SetTextTitle(*title);
        screen->SetViews({*undos, *hints, *skips, *noSolution, loading, levelFailed});
        screen->SetAdsExtraBottle(*placement);
        background = &scene.CreateObject("Board Background").AddComponent<ui::Button>();
        screen->SetBackgroundTap(*background);
    }

    // Publishes the signal of a button on the game view. The scene has no such buttons, so only
    // the screen's handling is tested, not whether a button can be pressed.
    void Press(const std::string& name) { signals->PublishButton({"Game", name, {}}); }
    void Wait(double milliseconds) { world->AdvanceMilliseconds(milliseconds); }
    // Shows the game view and waits until its level is on the board.
    void ShowGame() {
        game->Show();
        // Both conditions are needed: before the build begins the manager is not loading either,
        // and only the bottles show that a build has taken place. When a board is already there,
        // the wait can end at once.
        ASSERT_TRUE(RunUntil([&] { return !manager->IsLoading() && !manager->GlassInstaces().empty(); }));
    }
    // Waits for both the loading view to go and the last pour to end, so that a counter is read
    // only after the hint has run its course. Gives false if that does not happen in time.
    bool Settled() {
        return RunUntil(
            [&] { return !loading->IsVisible() && manager->ActiveAnimationsCount().Value() == 0; });
    }
    // Lists the offers in the fixed order undos, hints, skips, whatever order they were opened in,
    // so the result can be compared with a plain list.
    std::vector<std::string> VisibleOffers() const {
        std::vector<std::string> visible;
        for (const views::View* offer : {undos, hints, skips}) {
            if (offer->IsVisible()) {
                visible.push_back(offer->Name());
            }
        }
        return visible;
    }

    std::shared_ptr<localization::Localization> texts = std::make_shared<localization::Localization>(
        std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR), localization::FixedLocales({"en"}));
    views::View* game = nullptr;
    views::View* undos = nullptr;
    views::View* hints = nullptr;
    views::View* skips = nullptr;
    views::View* noSolution = nullptr;
    views::View* loading = nullptr;
    views::View* levelFailed = nullptr;
    ui::Text* title = nullptr;
    ui::Button* background = nullptr;
    CountingPlacement* placement = nullptr;
    ScreenGame* screen = nullptr;
};

TEST_F(ScreenGameTest, ASecondTapWithinTwoTenthsOfASecondOfHostTimeDoesNothing) {
    struct Case {
        double gapMilliseconds;
        int hintsSpent;
    };
    // The gap of exactly 200 ms belongs to the refused side. Starting from 5 hints, gaps of 100
    // and 200 ms leave 4, and a gap of 300 ms leaves 3.
    for (const Case& tapCase : {Case{100, 1}, Case{300, 2}, Case{200, 1}}) {
        ShowGame();
        // Lets the window of any earlier tap run out, so that the first press of the round is
        // accepted and only the gap under test decides the second.
        Wait(300);
        userData->Hints().SetValue(5);
        Press("Hint");
        Wait(tapCase.gapMilliseconds);
        Press("Hint");
        ASSERT_TRUE(Settled());
        EXPECT_EQ(userData->Hints().Value(), 5 - tapCase.hintsSpent)
            << tapCase.gapMilliseconds << " ms apart";
        Wait(300);
    }
}

TEST_F(ScreenGameTest, AnEmptyCounterOpensItsOfferAndHidesTheOthers) {
    ShowGame();
    struct Case {
        std::string button;
        rx::ReactiveProperty<std::int32_t>* counter;
        std::string offer;
    };
    const std::vector<Case> cases{{"StepBack", &userData->Undos(), "GameUndos"},
                                  {"Hint", &userData->Hints(), "GameHints"},
                                  {"AutoComplete", &userData->Skips(), "GameSkips"}};
    for (const Case& offerCase : cases) {
        // All three offers are opened first. Finding only one visible afterwards proves that the
        // press hid the other two, not merely that they were never shown.
        for (views::View* offer : {undos, hints, skips}) {
            offer->Show();
        }
        offerCase.counter->SetValue(0);
        Wait(300);
        Press(offerCase.button);
        world->RunFrame();
        EXPECT_EQ(VisibleOffers(), std::vector<std::string>{offerCase.offer}) << offerCase.button;
        EXPECT_EQ(offerCase.counter->Value(), 0) << "nothing is spent";
    }
    EXPECT_FALSE(manager->AutoPlaying().Value()) << "an empty Skip plays nothing";
}

TEST_F(ScreenGameTest, AnUndoRefusedForAnEmptyHistoryKeepsTheUndo) {
    ShowGame();
    // One undo is in stock but the fresh board has no pour to take back. The counter must stay at
    // 1, and as it is not empty, the offer must stay closed.
    userData->Undos().SetValue(1);
    Wait(300);
    Press("StepBack");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(userData->Undos().Value(), 1);
    EXPECT_FALSE(undos->IsVisible());
}

TEST_F(ScreenGameTest, AHintWithoutSolutionStaysSpentAndShowsTheNoSolutionView) {
    ShowGame();
    // Two liquids in turns in every bottle, no room anywhere: no pour is possible.
    for (level::GlassUnit* glass : manager->GlassInstaces()) {
        // The layers alternate between the first two palette entries and each is filled to its
        // full height. All bottles are then full and alike, so no pour has a target with room.
        for (int layer = 0; layer < level::GlassUnit::CountOfLayers; ++layer) {
            glass->SetColor(layer, palette[static_cast<size_t>(layer % 2)].color);
            glass->SetEmission(layer, palette[static_cast<size_t>(layer % 2)].emission);
            glass->SetColorFullness(layer, level::GlassUnit::ColorLayerHeight);
        }
    }
    userData->Hints().SetValue(2);
    Wait(300);
    Press("Hint");
    ASSERT_TRUE(RunUntil([&] { return noSolution->IsVisible(); }));
    // The hint is paid for even though nothing was found: 2 becomes 1.
    EXPECT_EQ(userData->Hints().Value(), 1);
    EXPECT_TRUE(world->Log().Contains("[ScreenGame] - ***: No solution"));
}

TEST_F(ScreenGameTest, ATapOnTheBackgroundPutsALiftedBottleDown) {
    ShowGame();
    Tap(0);
    ASSERT_EQ(manager->SelectedGlassIndex(), 0);
    background->Press();
    // An index of -1 means that no bottle is lifted.
    EXPECT_EQ(manager->SelectedGlassIndex(), -1);
    int chosen = -1;
    subscriptions.push_back(manager->OnUnitChoosen().Subscribe([&](const int& index) { chosen = index; }));
    Tap(1);
    EXPECT_EQ(chosen, 1) << "the next tap lifts, it does not pour from the bottle put down";
}

TEST_F(ScreenGameTest, AddAutoCompleteRaisesHintsNotSkipsAndAddStepBackRaisesUndos) {
    // Three different starting values, so that a call raising the wrong counter shows up: hints go
    // from 2 to 3, undos from 1 to 2, and skips stay at 4. No level is on the board, so the
    // additions cannot depend on one.
    userData->Hints().SetValue(2);
    userData->Skips().SetValue(4);
    userData->Undos().SetValue(1);
    screen->AddAutoComplete();
    screen->AddStepBack();
    EXPECT_EQ(userData->Hints().Value(), 3);
    EXPECT_EQ(userData->Skips().Value(), 4);
    EXPECT_EQ(userData->Undos().Value(), 2);
}

TEST_F(ScreenGameTest, TheTitleOfTheFirstLevelIsTheLocalisedTitleAndOneInTheLanguageShown) {
    // Set before the view is shown, because showing it opens the level the record names.
    userData->Data()->gameplay->levelIndex = 1;
    ShowGame();
    world->RunFrame();
    EXPECT_EQ(title->Value(), "Level 1");
    texts->SetLanguage("fr");
    // Read without a frame in between: the title has to follow the language change by itself, not
    // wait for the next level to be opened.
    EXPECT_EQ(title->Value(), "Niveau 1");
    EXPECT_TRUE(world->Log().Contains("[ScreenGame] - ***: Open Level:1"));
    EXPECT_TRUE(world->Log().Contains("[ScreenGame] - ***: OnLevelLoadingCompleted-0"));
}

TEST_F(ScreenGameTest, TheGameViewShownWithinTheWindowOfAnAcceptedTapDoesNotStartTheLevel) {
    Wait(300);
    // Accepted, as the placement's count shows, and so it opens the window. The view shown 100 ms
    // later falls inside it.
    Press("ExtraBottle");
    EXPECT_EQ(placement->shown, 1) << "the extra bottle asks its placement for a video";
    Wait(100);
    game->Show();
    // Thirty frames give a start that was merely delayed the time to show itself in the bottles or
    // the log.
    world->RunFrames(30);
    EXPECT_TRUE(manager->GlassInstaces().empty());
    EXPECT_FALSE(world->Log().Contains("Open Level"));
}

TEST_F(ScreenGameTest, TheGameButtonsDoNothingWhileTheBoardPlaysItselfOrWaitsForItsCompletion) {
    ShowGame();
    // The values make an answered button visible. One skip starts the play, a hint would lower the
    // 3, and a step back with 0 undos would open its offer.
    userData->Skips().SetValue(1);
    userData->Hints().SetValue(3);
    userData->Undos().SetValue(0);
    Wait(300);
    Press("AutoComplete");
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlaying().Value(); }));
    for (const char* name : {"Hint", "StepBack", "Restart", "ExtraBottle"}) {
        // Without this wait a press could be refused because of the one before it, and the test
        // would pass without the automatic play being the reason.
        Wait(300);
        Press(name);
    }
    world->RunFrame();
    EXPECT_EQ(userData->Hints().Value(), 3) << "during the automatic play";
    EXPECT_TRUE(VisibleOffers().empty());
    EXPECT_EQ(placement->shown, 0);
    ASSERT_TRUE(RunUntil([&] { return !manager->AutoPlaying().Value(); }));

    // From the solving pour until the board is rebuilt: a restart would throw the win away.
    StartLevel(1);
    Wait(300);
    // Subscribed after StartLevel, so the count holds only starts that come later. A restart that
    // got through would make it 1.
    int started = 0;
    subscriptions.push_back(manager->OnLevelStarted().Subscribe([&](const int&) { ++started; }));
    int completed = 0;
    subscriptions.push_back(manager->OnLevelCompleted().Subscribe([&](const int&) { ++completed; }));
    for (const level::LevelManager::Data& step : manager->AutocompleteSteps()) {
        ASSERT_TRUE(RunUntil([&] { return manager->ActiveAnimationsCount().Value() == 0; }));
        Tap(step.fromBottleIndex);
        Tap(step.toBottleIndex);
    }
    ASSERT_TRUE(RunUntil([&] { return manager->IsCompleting(); }));
    // Past the tap window again, so that only the pending completion can be what stops the
    // restart.
    Wait(300);
    Press("Restart");
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    EXPECT_EQ(started, 0);
}

// The game screen with the game's flow and a stand-in for the main screen it leads back to.
class ScreenGameFlowTest : public ScreenGameTest {
protected:
    void AddToScene(engine::Scene& scene) override {
        // The base goes first because it creates the game screen and its popups, which the flow
        // then works with.
        ScreenGameTest::AddToScene(scene);
        main = &scene.CreateObject("Main").AddComponent<views::View>(*signals, "Screen", "Main");
        // The flow checks the view of every back rule at each back press.
        scene.CreateObject("Shop").AddComponent<views::View>(*signals, "Screen", "Shop");
        scene.CreateObject("Flow").AddComponent<views::UiFlow>(
            *signals, views::UiFlow::Load(services::FileAssets(BRINDLEMOOR_ASSETS_DIR), "ui/flow"));
    }

    // Shows the game view over a build that fails and waits until the start has given up.
    void ShowFailingGame() {
        // Level numbers start at 1, so 0 makes the build fail.
        userData->Data()->gameplay->levelIndex = 0;
        game->Show();
        ASSERT_TRUE(RunUntil([&] { return levelFailed->IsVisible(); }));
    }

    views::View* main = nullptr;
};

TEST_F(ScreenGameFlowTest, AFailedBuildHidesTheLoadingViewAndShowsTheLevelFailedView) {
    struct Case {
        std::string cause;
        std::function<void()> breakTheBuild;
    };
    // Two independent causes, one in the level number and one in the palette. A single colour is
    // too few for the generator.
    const std::vector<Case> cases{
        {"a level number below 1", [&] { userData->Data()->gameplay->levelIndex = 0; }},
        {"a generator without enough liquids", [&] { manager->SetColorsPalette({palette.front()}); }},
    };
    for (const Case& failure : cases) {
        failure.breakTheBuild();
        game->Show();
        EXPECT_TRUE(RunUntil([&] { return levelFailed->IsVisible(); })) << failure.cause;
        // The failed view may appear before everything else has settled, so the loading view and
        // the manager are checked only some frames later.
        world->RunFrames(30);
        EXPECT_FALSE(loading->IsVisible()) << failure.cause;
        EXPECT_FALSE(manager->IsLoading()) << failure.cause;
        EXPECT_TRUE(manager->GlassInstaces().empty()) << failure.cause;
        EXPECT_TRUE(world->Log().Contains("could not be built")) << failure.cause;
        // Back to a level that builds, from the main screen.
        levelFailed->Hide();
        game->Hide();
        // Both causes are undone in every round, whichever one was used, so that the next round
        // fails for its own reason alone. The 300 ms after it keep the next showing clear of the
        // tap window.
        userData->Data()->gameplay->levelIndex = 1;
        manager->SetColorsPalette(palette);
        Wait(300);
    }
    game->Show();
    ASSERT_TRUE(RunUntil([&] { return !manager->GlassInstaces().empty() && !loading->IsVisible(); }));
    EXPECT_FALSE(levelFailed->IsVisible()) << "a build that works shows the board";
}

TEST_F(ScreenGameFlowTest, HomeAndTheBackKeyCloseTheLevelFailedViewToTheMainScreen) {
    struct Case {
        std::string how;
        std::function<void()> close;
    };
    const std::vector<Case> cases{
        {"Home",
         [&] {
             signals->PublishButton({"LevelFailed", "Home", {}});
         }},
        {"the back key",
         [&] {
             input::InputEvent back;
             back.kind = input::InputEventKind::Back;
             input.Push(back);
             input.BeginFrame();
         }},
    };
    for (const Case& closing : cases) {
        // Hidden first, so that finding it visible at the end proves that closing led there.
        main->Hide();
        ShowFailingGame();
        ASSERT_TRUE(levelFailed->IsVisible()) << closing.how;
        closing.close();
        world->RunFrames(30);
        EXPECT_FALSE(levelFailed->IsVisible()) << closing.how;
        EXPECT_FALSE(game->IsVisible()) << closing.how;
        EXPECT_TRUE(main->IsVisible()) << closing.how;
        Wait(300);
    }
}

// The scene starts while the record is still loading: the saver's worker, which runs one item at a
// time, holds the load behind an item that waits until the test lets it go.
class ScreenGameBeforeTheRecordTest : public ScreenGameTest {
protected:
    // Must be set in the constructor, since gtest calls SetUp after it. A base set-up that waited
    // for the record would wait for an item that only the test can release.
    ScreenGameBeforeTheRecordTest() { waitForTheRecord = false; }
    void SetUp() override {
        // Queued before the base set-up, so that the load lands behind it on the one-at-a-time
        // worker. The shared future makes the lambda copyable, which a plain future would not.
        data::SaverBase::Factory().QueueTask([held = loadHeld.get_future().share()] { held.wait(); });
        ScreenGameTest::SetUp();
    }
    // Releases the worker even when a test stops early at a failed ASSERT. Otherwise it would stay
    // blocked, and saver work waited for during the teardown could never finish.
    void TearDown() override {
        LetTheLoadGo();
        ScreenGameTest::TearDown();
    }
    void LetTheLoadGo() {
        // A promise can be fulfilled only once and a second set_value throws. The flag lets both a
        // test and TearDown call this.
        if (!released) {
            released = true;
            loadHeld.set_value();
        }
    }

    std::promise<void> loadHeld;
    bool released = false;
};

TEST_F(ScreenGameBeforeTheRecordTest, UndosAndHintsAddedBeforeTheLoadAreKept) {
    world->RunFrames(10);
    // Confirms that the load is really held back, without which the additions below would not come
    // before it.
    ASSERT_FALSE(userData->Loaded());
    screen->AddStepBack();
    screen->AddAutoComplete();
    LetTheLoadGo();
    ASSERT_TRUE(RunUntil([&] { return userData->Loaded(); }));
    // One frame after the load for the early additions to be merged into the loaded record before
    // it is read.
    world->RunFrame();
    EXPECT_EQ(userData->Undos().Value(), 1);
    EXPECT_EQ(userData->Hints().Value(), 1);
    EXPECT_EQ(userData->Data()->gameplay->stepsBack, 1) << "in the record, so it is saved";
    EXPECT_EQ(userData->Data()->gameplay->hintsCount, 1);
}

}  // namespace
}  // namespace brindlemoor::screens
