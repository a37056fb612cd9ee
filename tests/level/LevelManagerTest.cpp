/*
 * Plays whole levels through the manager: building, tapping, solving, undoing, hinting, automatic
 * play and replay. The fixture turns the manager's streams and the game signals into one ordered
 * list of texts, so a test can compare exactly what was announced and in which order. Most calls
 * return a task, and a test either advances the world's time until it ends or demands that it has
 * ended at once, which is how a refusal or a cached build shows itself. Two rules run through the
 * file: a win is announced once, a second after the solving pour, and no work from an old board
 * may reach a new one.
 */
#include "level/LevelManager.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "level/GlassClips.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraView.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;

class LevelManagerTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        // The streams share one list so that their relative order is kept. Level events carry the
        // index, one less than the level number: starting level 1 gives "loading 0", "loaded 0",
        // "started 0". Each callback owns a copy of its name, because the loop variable is gone
        // when it fires.
        for (auto [stream, name] :
             {std::pair{manager->OnLevelLoadingStarted(), "loading"},
              std::pair{manager->OnLevelLoadingCompleted(), "loaded"},
              std::pair{manager->OnLevelStarted(), "started"},
              std::pair{manager->OnLevelCompleted(), "completed"}, std::pair{manager->OnUndo(), "undo"}}) {
            subscriptions.push_back(stream.Subscribe([this, name = std::string(name)](const int& value) {
                events.push_back(name + " " + std::to_string(value));
                eventTimes.push_back(Now());
            }));
        }
        subscriptions.push_back(signals->StreamSignals().Subscribe([this](const views::StreamSignal& signal) {
            events.push_back("signal " + signal.category + "/" + signal.name);
            eventTimes.push_back(Now());
        }));
        subscriptions.push_back(manager->OnStepStarted().Subscribe([this](const Data&) { ++poursStarted; }));
        subscriptions.push_back(
            manager->OnStepCompleted().Subscribe([this](const Data&) { ++poursCompleted; }));
    }

    // Pours one step by taps and waits until it has ended.
    void Pour(const Data& step) {
        // Read before the taps, so the wait is for this pour and not an earlier one. Waiting for
        // the end matters to callers that pour in a row, as both bottles refuse taps until then. A
        // failed wait leaves only this helper, and the calling test goes on.
        const int before = poursCompleted;
        Tap(step.fromBottleIndex);
        Tap(step.toBottleIndex);
        ASSERT_TRUE(RunUntil([&] { return poursCompleted > before; }));
    }

    std::vector<std::string> events;
    // Filled together with the list of events. Tests clear the events but not the times, so after
    // a clear the two no longer match by index; only their last entries still belong together.
    std::vector<double> eventTimes;
    int poursStarted = 0;
    int poursCompleted = 0;
};

TEST_F(LevelManagerTest, StartingALevelBuildsItsBottlesInOrderAndAnnouncesIt) {
    StartLevel(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loading 0", "loaded 0", "started 0"}));
    ASSERT_FALSE(manager->GlassInstaces().empty());
    for (size_t i = 0; i < manager->GlassInstaces().size(); ++i) {
        EXPECT_EQ(Glass(static_cast<int>(i)).GameObject().Name(), "Glass-" + std::to_string(i + 1));
    }
    EXPECT_FALSE(manager->AutocompleteSteps().empty());
    events.clear();
    auto next = manager->StartLevel(2);  // another seed: built on a worker
    ASSERT_TRUE(manager->IsLoading());
    // No time has passed since the first call, so that build is still under way. The refusal shows
    // as a task that is already done with false, and the events below prove that level 3 left no
    // trace.
    auto during = manager->StartLevel(3);
    EXPECT_TRUE(during.IsDone() && !during.Result()) << "a second start while loading is refused";
    ASSERT_TRUE(RunUntil([&] { return next.IsDone(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"loading 1", "loaded 1", "started 1"}));
}

TEST_F(LevelManagerTest, AStartThatCannotBuildItsLevelEndsFalseWithAnEmptyBoard) {
    struct Case {
        std::string cause;
        int levelNumber;
        std::vector<puzzle::ColorUnit> colors;
    };
    // The first case fails on its number alone and is announced as "loading -1". The second has a
    // valid number but a palette of one liquid. It asks for level 2 because level 1 has just been
    // built, and a fresh seed makes the generator run with the short palette.
    const std::vector<Case> cases{{"a level number below 1", 0, palette},
                                  {"a generator without enough liquids", 2, {palette.front()}}};
    for (const Case& failure : cases) {
        // The previous case may have left its short palette behind, and level 1 has to be built
        // first so that the empty board afterwards means something.
        manager->SetColorsPalette(palette);
        StartLevel(1);
        events.clear();
        manager->SetColorsPalette(failure.colors);
        auto start = manager->StartLevel(failure.levelNumber);
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); })) << failure.cause;
        EXPECT_FALSE(start.Result()) << failure.cause;
        EXPECT_EQ(events, (std::vector<std::string>{"loading " + std::to_string(failure.levelNumber - 1)}))
            << failure.cause << ": neither loaded nor started";
        EXPECT_FALSE(manager->IsLoading()) << failure.cause;
        EXPECT_TRUE(manager->GlassInstaces().empty()) << failure.cause;
        EXPECT_TRUE(
            world->Log().Contains("Level " + std::to_string(failure.levelNumber) + " could not be built"))
            << failure.cause;
    }
    manager->SetColorsPalette(palette);
    StartLevel(2);
    EXPECT_FALSE(manager->GlassInstaces().empty()) << "the next start builds afresh";
}

TEST_F(LevelManagerTest, TappingABottleTwiceLiftsAndLowersItWithOneEvent) {
    StartLevel(1);
    std::vector<int> chosen;
    subscriptions.push_back(
        manager->OnUnitChoosen().Subscribe([&](const int& index) { chosen.push_back(index); }));
    Tap(2);
    EXPECT_EQ(manager->SelectedGlassIndex(), 2);
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(Glass(2).Transform().Position().y, Glass(2).OriginalPosition().y + GlassUnit::LiftHeight,
                1e-4);
    Tap(2);
    world->AdvanceMilliseconds(300);
    EXPECT_EQ(manager->SelectedGlassIndex(), -1);
    EXPECT_NEAR(Glass(2).Transform().Position().y, Glass(2).OriginalPosition().y, 1e-4);
    // The second tap lowers the bottle without an event of its own, so a listener hears of the
    // selection but not of its end.
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(LevelManagerTest, TheSolvingPourIsAnnouncedASecondLaterThenTheSignal) {
    StartLevel(1);
    const std::vector<Data> steps = manager->AutocompleteSteps();
    for (const Data& step : steps) {
        Pour(step);
    }
    // Pour returns when the last step has completed, so the delay is measured from that moment.
    const double solved = Now();
    EXPECT_TRUE(manager->IsLevelCompleted());
    ASSERT_TRUE(RunUntil([&] { return events.back() == "signal Game/Completed"; }));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "completed 0");
    EXPECT_NEAR(eventTimes.back() - solved, 1.0, 0.021);
    EXPECT_EQ(manager->History().queue.size(), steps.size());
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 1) << "announced once";
}

TEST_F(LevelManagerTest, ANewLevelStartedDuringTheCompletionDelayCancelsTheAnnouncement) {
    StartLevel(1);
    const std::vector<Data> steps = manager->AutocompleteSteps();
    for (const Data& step : steps) {
        Pour(step);
    }
    world->AdvanceMilliseconds(500);
    StartLevel(2);
    // Together with the 500 ms above this makes 2 s, well past the second after which level 1's
    // win would have been announced.
    world->AdvanceMilliseconds(1500);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "signal Game/Completed"), 0);
}

// A solved board keeps its full bottles and its empty ones: a full one could still be poured into
// an empty one, so taps there would pour, and a second announcement would advance twice.
TEST_F(LevelManagerTest, ASolvedBoardTakesNoTapsAndIsAnnouncedOnceDespiteTapsAndASecondSkip) {
    StartLevel(1);
    for (const Data& step : manager->AutocompleteSteps()) {
        Pour(step);
    }
    ASSERT_TRUE(manager->IsCompleting());
    int full = -1;
    int empty = -1;
    // The conditional picks which of the two variables is assigned. Each ends with the last index
    // of its kind and stays -1 when there is none, which the assertions below would catch.
    for (int i = 0; i < static_cast<int>(manager->GlassInstaces().size()); ++i) {
        (Glass(i).CountOfFullLayers() == 0 ? empty : full) = i;
    }
    ASSERT_GE(full, 0);
    ASSERT_GE(empty, 0);
    std::vector<int> chosen;
    subscriptions.push_back(
        manager->OnUnitChoosen().Subscribe([&](const int& index) { chosen.push_back(index); }));
    const int started = poursStarted;
    Tap(full);
    Tap(empty);
    world->AdvanceMilliseconds(300);
    EXPECT_TRUE(chosen.empty()) << "no bottle lifts";
    EXPECT_EQ(manager->SelectedGlassIndex(), -1);
    EXPECT_EQ(poursStarted, started) << "nothing pours";
    EXPECT_FALSE(Glass(full).Interactable());
    // The announcement from the solving pour is already pending here, so three requests compete
    // and one may get through.
    auto firstSkip = manager->LevelCompleted(0);  // the skip button pressed twice
    auto secondSkip = manager->LevelCompleted(0);
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "signal Game/Completed"), 1);
    StartLevel(2);
    EXPECT_FALSE(manager->IsCompleting()) << "the next build can be completed again";
}

// Between the solving pour and the announcement every way of changing the board refuses, so the
// win always counts.
TEST_F(LevelManagerTest, DuringTheCompletionDelayTheBoardsOperationsRefuseAndTheWinCounts) {
    struct Case {
        const char* name;
        // Each call judges the refusal from what the operation returns. Where the task carries a
        // result it must be done and false. The extra bottle and the automatic play have no
        // result, so the number of bottles and the playing flag stand in for it.
        std::function<bool(LevelManager&)> call;  // true when it was refused
    };
    const std::vector<Case> cases{
        {"Restart",
         [](LevelManager& level) {
             auto task = level.Restart();
             return task.IsDone() && !task.Result();
         }},
        {"StepBack",
         [](LevelManager& level) {
             auto task = level.StepBack();
             return task.IsDone() && !task.Result();
         }},
        {"ShowHint",
         [](LevelManager& level) {
             auto task = level.ShowHint();
             return task.IsDone() && !task.Result();
         }},
        {"AddEmptyBottle",
         [](LevelManager& level) {
             const size_t count = level.GlassInstaces().size();
             auto task = level.AddEmptyBottle();
             return task.IsDone() && level.GlassInstaces().size() == count;
         }},
        {"PlayAutoCompletion",
         [](LevelManager& level) {
             auto task = level.PlayAutoCompletion();
             return task.IsDone() && !level.AutoPlaying().Value();
         }},
    };
    StartLevel(1);
    const std::vector<Data> solution = manager->AutocompleteSteps();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        events.clear();
        // The level is solved anew for every case, as each needs its own completion delay. The
        // operation comes 500 ms into that delay and another 600 ms follow, so at 1100 ms the win
        // must have been announced exactly once, whatever was tried in between.
        for (const Data& step : solution) {
            Pour(step);
        }
        const size_t history = manager->History().queue.size();
        world->AdvanceMilliseconds(500);
        EXPECT_TRUE(test.call(*manager));
        EXPECT_EQ(manager->History().queue.size(), history);
        EXPECT_TRUE(manager->IsLevelCompleted());
        world->AdvanceMilliseconds(600);
        EXPECT_EQ(events, (std::vector<std::string>{"completed 0", "signal Game/Completed"}));
        StartLevel(1);
    }
}

TEST_F(LevelManagerTest, UndoHoldsBothBottlesAndTheButtonsForItsFlowAndGoesLastInFirstOut) {
    StartLevel(1);
    const auto initial = Layout();
    const Data firstStep = manager->AutocompleteSteps().at(0);
    const Data secondStep = manager->AutocompleteSteps().at(1);
    Pour(firstStep);
    const auto afterFirst = Layout();
    Pour(secondStep);

    auto undo = manager->StepBack();
    const double start = Now();
    // The event comes with the call, before the liquid has flowed back. With two pours recorded
    // the first undo reports 1 and the next one 0.
    EXPECT_EQ(events.back(), "undo 1");
    const double flow = FlowMilliseconds(secondStep.colorLayers);
    // An undo lasts only as long as the flow of the step it takes back, without the half second of
    // return that a pour adds. Both bottles must still be held 20 ms before its end.
    world->AdvanceMilliseconds(flow - 20);
    EXPECT_FALSE(Glass(secondStep.fromBottleIndex).Interactable());
    EXPECT_FALSE(Glass(secondStep.toBottleIndex).Interactable());
    EXPECT_FALSE(ButtonsInteractable());
    ASSERT_TRUE(RunUntil([&] { return undo.IsDone(); }));
    EXPECT_NEAR(Now() - start, flow / 1000, 0.021);
    EXPECT_TRUE(undo.Result());
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_EQ(Layout(), afterFirst) << "the last pour is undone first";

    auto second = manager->StepBack();
    ASSERT_TRUE(RunUntil([&] { return second.IsDone(); }));
    EXPECT_EQ(events.back(), "undo 0");
    EXPECT_EQ(Layout(), initial);
    // With the history empty there is nothing to take back, so the task ends with false.
    auto third = manager->StepBack();
    world->RunFrame();
    EXPECT_TRUE(third.IsDone() && !third.Result());
}

TEST_F(LevelManagerTest, HintPointerGlidesFromAboveTheSourceToAboveTheTargetEverySecondUntilAPour) {
    StartLevel(1);
    auto hint = manager->ShowHint();
    ASSERT_TRUE(RunUntil([&] { return hint.IsDone(); }));
    ASSERT_TRUE(hint.Result());
    ASSERT_TRUE(hintPointer->GameObject().ActiveSelf());
    const double shown = Now();
    // The search starts from the level's own layout, so it agrees with the stored solution's start.
    const core::Vec3 start = hintPointer->Transform().Position();
    // The glide is over by now and the pointer rests above the target until the loop restarts at
    // one second. A sample taken much later would catch the next round.
    world->AdvanceMilliseconds(700);
    const core::Vec3 end = hintPointer->Transform().Position();
    // Any ordered pair of different bottles is accepted. The check concerns the pointer's path, 6
    // above one bottle and then 6 above another, and not which move the hint has chosen.
    bool matched = false;
    for (size_t from = 0; from < manager->GlassInstaces().size(); ++from) {
        for (size_t to = 0; to < manager->GlassInstaces().size(); ++to) {
            const core::Vec3 a = Glass(static_cast<int>(from)).Transform().Position();
            const core::Vec3 b = Glass(static_cast<int>(to)).Transform().Position();
            if (from != to && std::abs(start.x - a.x) < 1e-4 && std::abs(start.y - (a.y + 6)) < 1e-4 &&
                std::abs(end.x - b.x) < 1e-4 && std::abs(end.y - (b.y + 6)) < 1e-4) {
                matched = true;
            }
        }
    }
    EXPECT_TRUE(matched) << "6 above one bottle, then 6 above another";
    // Brings the time since the pointer appeared to 1001 ms: after 700 ms it adds 301. The next
    // glide has then just begun, so the place is compared with a tolerance of 0.05 and not
    // exactly.
    world->AdvanceMilliseconds(1000 - (Now() - shown) * 1000 + 1);
    EXPECT_NEAR(hintPointer->Transform().Position().x, start.x, 0.05) << "the loop starts again";

    const Data step = manager->AutocompleteSteps().at(0);
    Tap(step.fromBottleIndex);
    Tap(step.toBottleIndex);
    world->RunFrame();
    EXPECT_FALSE(hintPointer->GameObject().ActiveSelf()) << "a pour hides the pointer";
}

TEST_F(LevelManagerTest, TheExtraBottleJoinsTheLayoutAndEveryBottleGlidesToItsNewPlace) {
    StartLevel(1);
    const int count = static_cast<int>(manager->GlassInstaces().size());
    auto add = manager->AddEmptyBottle();
    EXPECT_FALSE(manager->ExtraBottleOffered().Value());
    GlassUnit& added = Glass(count);
    EXPECT_EQ(added.GameObject().Name(), "Glass-" + std::to_string(count + 1));
    EXPECT_EQ(added.CountOfFullLayers(), 0);
    EXPECT_EQ(added.Transform().LocalScale().x, 0) << "it grows from nothing";
    ASSERT_TRUE(RunUntil([&] { return add.IsDone(); }));
    // The places are computed again for one bottle more, because the layout depends on the count
    // and the old bottles move too. The resting place must move with the bottle: lowering it and
    // returning from a pour both lead there.
    const std::vector<core::Vec3> places = puzzle::GeneratePosition(count + 1, manager->GlassSize());
    for (int i = 0; i <= count; ++i) {
        EXPECT_NEAR(Glass(i).Transform().Position().x, places[static_cast<size_t>(i)].x, 1e-4);
        EXPECT_NEAR(Glass(i).Transform().Position().y, places[static_cast<size_t>(i)].y, 1e-4);
        EXPECT_NEAR(Glass(i).OriginalPosition().y, places[static_cast<size_t>(i)].y, 1e-4) << "rests there";
    }
    EXPECT_NEAR(added.Transform().LocalScale().x, 1, 1e-4);
}

TEST(LevelLayout, SixBottlesStandInRowsOfTwoAndSevenInRowsOfThreeThreeOne) {
    auto rows = [](int count) {
        // Bottles of one row share exactly the same y, so y can serve as the key. The descending
        // order lists the top row first, which makes seven bottles read 3, 3, 1 with the short row
        // at the bottom.
        std::map<float, int, std::greater<>> perRow;
        for (const core::Vec3& at : puzzle::GeneratePosition(count, puzzle::DefaultGlassSize)) {
            ++perRow[at.y];
        }
        std::vector<int> sizes;
        for (const auto& [y, n] : perRow) {
            sizes.push_back(n);
        }
        return sizes;
    };
    EXPECT_EQ(rows(6), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(rows(7), (std::vector<int>{3, 3, 1}));
}

TEST_F(LevelManagerTest, RestartReusesTheCacheAndAnnouncesOnlyTheStart) {
    StartLevel(1);
    const auto initial = Layout();
    const std::vector<Data> solution = manager->AutocompleteSteps();
    Pour(solution.at(0));
    events.clear();
    auto restart = manager->Restart();
    // Checked without advancing any time. The absence of "loading" and "loaded" in the events
    // confirms that nothing was built anew.
    ASSERT_TRUE(restart.IsDone()) << "the cached level needs no worker";
    EXPECT_TRUE(restart.Result());
    EXPECT_EQ(events, std::vector<std::string>{"started 0"});
    EXPECT_EQ(Layout(), initial);
    EXPECT_TRUE(manager->History().queue.empty());
    EXPECT_EQ(manager->AutocompleteSteps(), solution);
}

TEST_F(LevelManagerTest, AutomaticPlayRestartsThenPlaysTheSolutionWithPauseAndSkip) {
    StartLevel(1);
    const std::vector<Data> solution = manager->AutocompleteSteps();
    ASSERT_GE(solution.size(), 3u);
    Pour(solution.at(0));
    // Only the started count is reset. The completed count keeps the manual pour above, so it
    // reads 2 after the first automatic pour and 3 after the second.
    poursStarted = 0;
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return poursStarted == 1; }));
    EXPECT_TRUE(manager->History().queue.empty()) << "the run restarted the level";
    EXPECT_EQ(std::count(events.begin(), events.end(), "signal Game/AutoPlay"), 1);
    manager->SetAutoPlayPause(true);
    // Three layers are the longest run a bottle gives, so this outlasts any pour that can be under
    // way, its moves included, and leaves time in which an unpaused play would have started the
    // next one.
    world->AdvanceMilliseconds(FlowMilliseconds(3) + 3000);
    EXPECT_EQ(poursStarted, 1) << "the pour under way finishes, the next waits";
    EXPECT_EQ(poursCompleted, 2);
    manager->SetAutoPlayPause(false);
    ASSERT_TRUE(RunUntil([&] { return poursStarted == 2; }));
    // Set while the second pour runs. The solution has at least three steps, so a skip that did
    // nothing would show as a third pour.
    manager->SetAutoPlaySkip(true);
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    EXPECT_EQ(poursStarted, 2) << "skip stops the run after the current pour";
    EXPECT_EQ(poursCompleted, 3);
    EXPECT_TRUE(manager->History().queue.empty()) << "the run records nothing";
}

TEST_F(LevelManagerTest, AutomaticPlayToTheEndSolvesTheLevelAndAnnouncesItOnce) {
    StartLevel(1);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    EXPECT_EQ(poursCompleted, static_cast<int>(manager->AutocompleteSteps().size()));
    EXPECT_TRUE(manager->IsLevelCompleted());
    EXPECT_FALSE(manager->AutoPlaying().Value());
    const double ended = Now();
    auto skip = manager->LevelCompleted(0);  // a screen that announces it as well changes nothing
    ASSERT_TRUE(RunUntil([&] { return events.back() == "signal Game/Completed"; }));
    EXPECT_NEAR(eventTimes.back() - ended, 1.0, 0.021) << "as after a solving pour";
    world->AdvanceMilliseconds(2000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 1);
}

TEST_F(LevelManagerTest, ARebuildEndsARunningAutomaticPlayAtOnce) {
    StartLevel(1);
    const auto initial = Layout();
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return poursStarted == 1; }));
    ASSERT_TRUE(manager->AutoPlaying().Value());
    auto restart = manager->Restart();
    ASSERT_TRUE(restart.IsDone() && restart.Result());
    EXPECT_FALSE(manager->AutoPlaying().Value()) << "ended with its board";
    // Long enough for the old play to have poured again if it were still alive. The layout
    // compared below would then differ as well.
    world->AdvanceMilliseconds(8000);
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(poursStarted, 1) << "nothing more is played";
    EXPECT_EQ(Layout(), initial);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 0);
    Tap(manager->AutocompleteSteps().at(0).fromBottleIndex);
    EXPECT_GE(manager->SelectedGlassIndex(), 0) << "the new board takes taps";
}

// Every layer of every bottle: colour, emission and fill.
struct BoardState {
    std::vector<std::array<core::Color, GlassUnit::CountOfLayers>> colors;
    std::vector<std::array<core::Color, GlassUnit::CountOfLayers>> emissions;
    std::vector<std::array<float, GlassUnit::CountOfLayers>> fullness;
    // Compares every layer exactly, fill included, so a board that was stepped back has to match
    // to the last bit and not just look the same.
    friend bool operator==(const BoardState&, const BoardState&) = default;
};

// Reduces the bottles to what a player can see. Colour and emission of a layer without liquid are
// blanked, because a pour that was taken back can leave other remains in an empty layer than were
// there at the start.
BoardState StateOf(const std::vector<GlassUnit*>& glasses) {
    BoardState state;
    for (const GlassUnit* glass : glasses) {
        std::array<core::Color, GlassUnit::CountOfLayers> emissions{};
        for (int layer = 0; layer < GlassUnit::CountOfLayers; ++layer) {
            // A layer's colour counts only while it holds liquid; an emptied one keeps its last.
            emissions[static_cast<size_t>(layer)] =
                glass->GetColorFullness(layer) > 0 ? glass->GetEmission(layer) : core::Color{};
        }
        std::array<core::Color, GlassUnit::CountOfLayers> colors = glass->Colors();
        for (int layer = 0; layer < GlassUnit::CountOfLayers; ++layer) {
            if (glass->GetColorFullness(layer) <= 0) {
                colors[static_cast<size_t>(layer)] = core::Color{};
            }
        }
        state.colors.push_back(colors);
        state.emissions.push_back(emissions);
        state.fullness.push_back(glass->ColorsFullness());
    }
    return state;
}

TEST_F(LevelManagerTest, APausedAutomaticPlayStepsForwardAndBackAndAStepBackRestoresTheBoardExactly) {
    StartLevel(1);
    const BoardState start = StateOf(manager->GlassInstaces());
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return poursStarted == 1; }));
    manager->SetAutoPlayPause(true);
    // The pause is requested while the first pour runs, and that pour still finishes. Only when
    // the play is held are the bottles at rest, so the board may be recorded from here on.
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayHeld(); }));
    ASSERT_EQ(manager->AutoPlayPosition(), 1);
    const BoardState afterOne = StateOf(manager->GlassInstaces());
    // Guards the later comparisons: if the recorded state missed what a pour changes, every step
    // back would seem to succeed.
    ASSERT_NE(afterOne, start);

    manager->StepAutoPlay();
    ASSERT_TRUE(RunUntil([&] { return poursCompleted == 2 && manager->AutoPlayHeld(); }));
    EXPECT_EQ(manager->AutoPlayPosition(), 2);
    EXPECT_TRUE(manager->AutoPlayPause()) << "a step holds again";
    world->AdvanceMilliseconds(4000);
    EXPECT_EQ(poursStarted, 2) << "no pour without a step";

    manager->StepBackAutoPlay();
    // The position counts the steps already played, and it is awaited together with the hold, so
    // the comparison does not catch liquid on its way back.
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayPosition() == 1 && manager->AutoPlayHeld(); }));
    EXPECT_EQ(StateOf(manager->GlassInstaces()), afterOne);
    manager->StepBackAutoPlay();
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayPosition() == 0 && manager->AutoPlayHeld(); }));
    EXPECT_EQ(StateOf(manager->GlassInstaces()), start);
    manager->StepBackAutoPlay();  // nothing left to take back
    world->AdvanceMilliseconds(3000);
    EXPECT_EQ(StateOf(manager->GlassInstaces()), start);
    EXPECT_TRUE(manager->History().queue.empty()) << "the automatic play records nothing";
    EXPECT_EQ(std::count(events.begin(), events.end(), "undo 0"), 0) << "nor is a step back an undo";

    // The play goes on from position 0, so reaching a solved board also proves that the steps
    // taken back are played again.
    manager->SetAutoPlayPause(false);
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    EXPECT_TRUE(manager->IsLevelCompleted()) << "played again from the start to the end";
    ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "signal Game/Completed"; }));
}

TEST_F(LevelManagerTest, AFasterAutomaticPlayPoursFasterOnlyWhileItPlays) {
    StartLevel(1);
    const Data first = manager->AutocompleteSteps().at(0);
    manager->SetAutoPlaySpeed(4);
    auto play = manager->PlayAutoCompletion();
    ASSERT_TRUE(RunUntil([&] { return poursStarted == 1; }));
    const double started = world->Time().unscaledTime;
    // Unscaled time is used so that a change to the engine's time scale could not hide in the
    // measurement. For a run of two layers the pour takes (2832 + 1000) / 1000 = 3.832 s, and at
    // speed 4 that leaves 0.958 s.
    ASSERT_TRUE(RunUntil([&] { return poursCompleted == 1; }));
    // The pour: the two moves of 0.5 s, the flow and the return of 0.5 s, in game time.
    const double pourSeconds = (FlowMilliseconds(first.colorLayers) + 1000) / 1000.0;
    EXPECT_NEAR(world->Time().unscaledTime - started, pourSeconds / 4, 0.1);
    EXPECT_DOUBLE_EQ(world->Engine().TimeScale(), 1) << "only the pours go faster, not game time";
    // An unsupported speed falls back to 1 and does not keep the 4 set before.
    manager->SetAutoPlaySpeed(9);
    EXPECT_EQ(manager->AutoPlaySpeed(), 1) << "only 1, 2 or 4";
    manager->SetAutoPlaySpeed(2);
    EXPECT_EQ(manager->GlassInstaces().at(0)->GetPourTiming(), level::PourTiming::Designed().Faster(2))
        << "a change applies to the running play";
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }));
    // The timing belongs to the bottles and the play changes it there, so it has to be put back
    // when the play ends.
    for (level::GlassUnit* glass : manager->GlassInstaces()) {
        EXPECT_EQ(glass->GetPourTiming(), level::PourTiming::Designed())
            << "the player's pours keep their pace";
    }
}

TEST_F(LevelManagerTest, AReplayAfterTheWinPlaysALineFromTheStartAndAnnouncesNothing) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil([&] { return !zoomer->IsZooming(); }));
    // Read once the opening zoom has settled, as the reference for how the replay must frame the
    // board later.
    const float framed = zoomer->GetComponent<engine::Camera>()->OrthographicSize();
    const std::vector<Data> solution = manager->AutocompleteSteps();
    auto early = manager->PlayReplay(solution);
    ASSERT_TRUE(early.IsDone());
    EXPECT_FALSE(early.Result()) << "not before the win";
    for (const Data& step : solution) {
        Pour(step);
    }
    ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "signal Game/Completed"; }));
    const int poured = poursCompleted;
    // Shrinks the board and zooms the camera out, so the replay has to undo both by itself before
    // it pours.
    manager->Hide();  // as the completed view does
    zoomer->ZoomCameraToDefault();
    world->AdvanceMilliseconds(500);

    auto replay = manager->PlayReplay(solution);
    // The second request is made only once the first replay has reported itself as running; its
    // refusal must not disturb that one.
    ASSERT_TRUE(RunUntil([&] { return manager->Replaying().Value(); }));
    auto again = manager->PlayReplay(solution);
    ASSERT_TRUE(again.IsDone());
    EXPECT_FALSE(again.Result()) << "one replay at a time";
    ASSERT_TRUE(RunUntil([&] { return replay.IsDone(); }));
    EXPECT_TRUE(replay.Result());
    EXPECT_EQ(poursCompleted - poured, static_cast<int>(solution.size())) << "the whole line from the start";
    EXPECT_TRUE(manager->IsLevelCompleted());
    EXPECT_FALSE(manager->Replaying().Value());
    EXPECT_TRUE(manager->IsCompleting()) << "the board waits solved, as after the win";
    EXPECT_NEAR(zoomer->GetComponent<engine::Camera>()->OrthographicSize(), framed, 1e-3)
        << "framed on the board at its full size";
    world->AdvanceMilliseconds(3000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 0"), 1) << "no second win";
    EXPECT_EQ(std::count(events.begin(), events.end(), "signal Game/Completed"), 1);
    // The counts cover the whole test, so the one start and the one win both come from the game
    // played by hand. The replay adds nothing to them, but it does send the automatic play's
    // signal once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "started 0"), 1) << "the rebuild starts no level";
    EXPECT_EQ(std::count(events.begin(), events.end(), "signal Game/AutoPlay"), 1);
}

TEST_F(LevelManagerTest, ATapThroughTheEventSystemAtABottlesScreenPlaceSelectsIt) {
    StartLevel(1);
    world->AdvanceMilliseconds(600);  // the camera's zoom has settled
    const int target = static_cast<int>(manager->GlassInstaces().size()) - 1;
    // Projects the bottle's world position onto the logical screen with the main camera. That
    // result holds only while the camera stands still, which is why the zoom is waited out first.
    const core::Vec2 at = render::CameraView::Of(*world->Engine().MainCamera(), core::LogicalScreenSize)
                              .WorldToScreen(Glass(target).Transform().Position());
    input::InputEvent press;
    press.kind = input::InputEventKind::PointerDown;
    press.device = input::PointerDevice::Touch;
    press.pointerId = 3;
    press.position = at;
    input.Push(press);
    input.BeginFrame();
    world->RunFrame();
    // The release keeps the device, pointer id and position of the press, so the two form one tap
    // on the spot. Each event is pushed, taken in by BeginFrame and then handled in a frame of its
    // own, so the press is processed before the release arrives.
    press.kind = input::InputEventKind::PointerUp;
    input.Push(press);
    input.BeginFrame();
    world->RunFrame();
    EXPECT_EQ(manager->SelectedGlassIndex(), target);
}

TEST_F(LevelManagerTest, ShowAndHideScaleTheBoard) {
    manager->Show(true);
    EXPECT_EQ(manager->Transform().LocalScale().x, 0);
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(manager->Transform().LocalScale().x, 1, 1e-4);
    manager->Hide();
    world->AdvanceMilliseconds(250);
    // Hiding takes longer than the 250 ms that have passed, so the board is caught between full
    // size and nothing.
    const float reached = manager->Transform().LocalScale().x;
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1);
    // With true the board starts from a scale of 0, as at the top of this test; with false it
    // grows on from the scale it has. One frame later it must not have jumped back to 0 or gone on
    // shrinking, and 0.05 is the slack for that frame.
    manager->Show(false);
    world->RunFrame();
    EXPECT_GT(manager->Transform().LocalScale().x, reached - 0.05f) << "the shrinking stops where it is";
    world->AdvanceMilliseconds(300);
    EXPECT_NEAR(manager->Transform().LocalScale().x, 1, 1e-4);
}

}  // namespace
}  // namespace brindlemoor::level::testing
