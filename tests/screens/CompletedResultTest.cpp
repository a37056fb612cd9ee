/*
 * Plays levels on a headless level scene and checks what the completed view says about the solve,
 * and that replaying the best solution from it changes nothing on record. A test starts a level,
 * wins it by taps through Win, then reads texts and presses buttons by object name. The solve
 * tally supplies the fewest pours once its search has ended, and the level manager supplies the
 * stored solution and the state of a replay. Most waits run frames until a condition holds,
 * because animations, searches and view changes take game time.
 */
#include "screens/CompletedResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "level/LevelMinimum.h"
#include "level/SolveTally.h"
#include "level/fixture/LevelPlayFixture.h"
#include "merge/MergeBoard.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/views/UiFlow.h"
#include "platform/views/View.h"
#include "screens/AutoPlayView.h"
#include "screens/CompletedView.h"

namespace brindlemoor::screens {
namespace {

using Data = puzzle::History::Data;

// The level scene with the solve tally, the level-completed and automatic-play views and the
// game's flow, with stand-ins for the main and game screens; in English.
class CompletedResultTest : public level::testing::LevelPlayFixture {
protected:
    // The base set-up has to come first: the subscription needs the manager. The count then covers
    // each completion announced during the test.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        subscriptions.push_back(manager->OnLevelCompleted().Subscribe([this](const int&) { ++wins; }));
    }

    void AddToScene(engine::Scene& scene) override {
        // The language is fixed to English, so the tests can compare whole lines of text whatever
        // the machine's locale.
        const auto assets = std::make_shared<services::FileAssets>(BRINDLEMOOR_ASSETS_DIR);
        world->Project().BindInstance(
            std::make_shared<localization::Localization>(assets, localization::FixedLocales({"en"})));
        tally = &level::SolveTally::AddTo(manager->GameObject());
        merge::BuildMergeBoard(scene);
        BuildAutoPlayView(scene, *signals);
        BuildCompletedView(scene, *signals);
        scene.CreateObject("Main").AddComponent<views::View>(*signals, "Screen", "Main");
        scene.CreateObject("Game").AddComponent<views::View>(*signals, "Screen", "Game");
        scene.CreateObject("Flow").AddComponent<views::UiFlow>(*signals,
                                                               views::UiFlow::Load(*assets, "ui/flow"));
    }

    // The part `name` of the completed or the automatic play's view, shown or not.
    engine::GameObject& Find(const std::string& name) const {
        // The completed view is searched first, so a name that exists in both views gives the
        // completed view's part.
        for (const char* view : {"GameCompleted", "GameAutoPlay"}) {
            if (engine::Transform* found = Below(signals->FindView("Screen", view)->Transform(), name)) {
                return found->GameObject();
            }
        }
        // The result is a reference and can't say "not found", so an unknown name throws, and the
        // test fails with that name in its message.
        throw std::runtime_error("no " + name);
    }
    // Searches depth first: a child is compared before its own children, and those before its next
    // sibling. `parent` itself is never compared. Gives nullptr when nothing below it has the
    // name.
    static engine::Transform* Below(engine::Transform& parent, const std::string& name) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform& child = parent.Child(i);
            if (child.GameObject().Name() == name) {
                return &child;
            }
            if (engine::Transform* found = Below(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    views::View& Completed() const { return *signals->FindView("Screen", "GameCompleted"); }
    std::string Line(const std::string& name) const { return Find(name).GetComponent<ui::Text>()->Value(); }
    // Asks for activity in the hierarchy, so a part counts as hidden when an object above it is
    // off, even if its own flag is on.
    bool Shown(const std::string& name) const { return Find(name).ActiveInHierarchy(); }
    void Press(const std::string& name) const { Find(name).GetComponent<ui::Button>()->Press(); }

    // Plays level `number` by taps along `line` and waits for the completed view with its lines.
    void Win(const std::vector<Data>& line) {
        PourByTaps(line);
        // Both conditions are needed: the view can only state the result once the tally has a
        // solve, and the tests read its lines right after this.
        ASSERT_TRUE(RunUntil([&] { return Completed().IsVisible() && tally->LastSolve().has_value(); }));
        world->AdvanceMilliseconds(1200);  // the buttons come in
    }
    // Takes the level's index, which is one less than the number StartLevel takes: level 3 is
    // index 2. The answer is dereferenced, so call this only where the search finds one. EXPECT
    // stands here because ASSERT can't be used in a function that returns a value.
    std::vector<Data> ShortestLine(int levelIndex) {
        EXPECT_TRUE(RunUntil([&] { return !tally->Minimum()->IsSearching(levelIndex); }));
        return tally->Minimum()->AnswerFor(levelIndex)->line;
    }

    // Set in AddToScene, and owned by the manager's object, not by the fixture.
    level::SolveTally* tally = nullptr;
    int wins = 0;
};

TEST_F(CompletedResultTest, TheViewSaysThePoursAgainstTheFewestAndMarksASolveAtTheMinimum) {
    // Level 3's stored solution takes more pours than the fewest possible.
    const struct {
        const char* name;
        bool shortest;
    } cases[] = {{"by the stored solution", false}, {"by a shortest line", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(3);
        const std::vector<Data> shortest = ShortestLine(2);
        const std::vector<Data> line = c.shortest ? shortest : manager->AutocompleteSteps();
        // Guards the premise of the table: were the stored solution as short as the minimum, the
        // first case would rightly show the mark and prove nothing.
        ASSERT_GT(manager->AutocompleteSteps().size(), shortest.size());
        Win(line);
        EXPECT_EQ(Line("Pours"), "Solved in " + std::to_string(line.size()) + " pours — fewest possible " +
                                     std::to_string(shortest.size()));
        EXPECT_EQ(Shown("Mark"), c.shortest);
        EXPECT_TRUE(Shown("WatchBest"));
        // Searching backwards from position 0 can only match at the start, so this compares the
        // beginning of the line and leaves the rest open.
        EXPECT_EQ(Line("Record").rfind("Clean solve · streak 1", 0), 0u) << Line("Record");
        Press("Next");
        // The view has to be gone before the next pass. Otherwise the wait in Win could end at
        // once on the view and the solve left from this pass.
        ASSERT_TRUE(RunUntil([&] { return !Completed().IsVisible(); }));
    }
}

TEST_F(CompletedResultTest, WithoutAnAnswerOfTheSearchOnlyThePoursShow) {
    // With a budget of one state the search ends without an answer. It is set before the level
    // starts, so it already holds for this level's search.
    tally->Minimum()->SetStateBudget(1);
    StartLevel(1);
    Win(manager->AutocompleteSteps());
    EXPECT_EQ(Line("Pours"), "Solved in " + std::to_string(manager->AutocompleteSteps().size()) + " pours");
    EXPECT_FALSE(Shown("Mark"));
    EXPECT_FALSE(Shown("WatchBest")) << "no line to watch";
}

TEST_F(CompletedResultTest, WhatHelpedShowsInsteadOfTheStreak) {
    StartLevel(1);
    // The rewinds are counted on the tally directly, with no pour taken back, while the hint is
    // really shown by the manager. The line must name both kinds, each with its own count.
    tally->CountRewind();
    tally->CountRewind();
    auto hint = manager->ShowHint();
    ASSERT_TRUE(RunUntil([&] { return hint.IsDone(); }));
    Win(manager->AutocompleteSteps());
    EXPECT_EQ(Line("Record"), "With help: hints 1 · rewinds 2");
}

// The replay steps back and forth under the automatic play's controls, then the view comes back as
// it was: the level advanced once, one win, one record, one new merge bottle.
TEST_F(CompletedResultTest, WatchingTheBestSolutionReplaysItAndReturnsWithoutAnotherWin) {
    StartLevel(1);
    const std::vector<Data> shortest = ShortestLine(0);
    Win(manager->AutocompleteSteps());
    const std::string pours = Line("Pours");
    // Counted after the win, so the bottle that win earned is included and a replay must leave the
    // number as it is.
    const size_t bottles = userData->Data()->mergeSlots->size();
    ASSERT_EQ(userData->Data()->gameplay->levelIndex, 2);

    Press("WatchBest");
    EXPECT_FALSE(Completed().IsVisible());
    views::View& autoPlay = *signals->FindView("Screen", "GameAutoPlay");
    // Position 1 means the replay is under way with its first step counted, so the pause below
    // interrupts a running replay.
    ASSERT_TRUE(RunUntil([&] { return autoPlay.IsVisible() && manager->AutoPlayPosition() == 1; }));
    EXPECT_FALSE(Shown("Step")) << "the steps show only while paused";
    Press("TogglePlay");
    // The hold is waited for, not expected in the same frame as the press. Only then are the
    // layout and position below a fixed point to return to.
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayHeld(); }));
    EXPECT_TRUE(Shown("Step"));
    EXPECT_TRUE(Shown("StepBack"));
    const auto held = Layout();
    const int position = manager->AutoPlayPosition();
    Press("Step");
    // Waits for the new position and for the hold together, so the next press meets a board at
    // rest.
    ASSERT_TRUE(
        RunUntil([&] { return manager->AutoPlayPosition() == position + 1 && manager->AutoPlayHeld(); }));
    Press("StepBack");
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayPosition() == position && manager->AutoPlayHeld(); }));
    EXPECT_EQ(Layout(), held);
    Press("Speed");
    EXPECT_EQ(manager->AutoPlaySpeed(), 2);
    EXPECT_EQ(Find("Speed").Transform().FindChild("Label")->GameObject().GetComponent<ui::Text>()->Value(),
              "2x");
    // The second toggle lets the replay run on to its end, at double speed, after which the
    // completed view returns by itself.
    Press("TogglePlay");
    ASSERT_TRUE(RunUntil([&] { return Completed().IsVisible(); }));
    EXPECT_FALSE(autoPlay.IsVisible());
    EXPECT_TRUE(manager->IsLevelCompleted()) << "the whole line was played";

    // Leaves time for a late second win, record or bottle to turn up before the counts are
    // compared.
    world->AdvanceMilliseconds(3000);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(userData->Data()->gameplay->levelIndex, 2) << "not advanced again";
    EXPECT_EQ(userData->Data()->mergeSlots->size(), bottles) << "no second bottle";
    EXPECT_EQ(userData->Data()->levelSolves->size(), 1u);
    EXPECT_EQ(Line("Pours"), pours);
    EXPECT_EQ(manager->Transform().LocalScale().x, 0) << "the board hides again";
    EXPECT_EQ(shortest.size(), static_cast<size_t>(tally->LastSolve()->fewestPours));
}

// Skip during a replay ends it, also while paused, and announces no win.
TEST_F(CompletedResultTest, SkipEndsAReplayWithoutAWin) {
    StartLevel(1);
    Win(manager->AutocompleteSteps());
    Press("WatchBest");
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayPosition() == 1; }));
    Press("TogglePlay");
    ASSERT_TRUE(RunUntil([&] { return manager->AutoPlayHeld(); }));
    // Pressed while the replay is held: the skip must end it without a resume first.
    Press("Skip");
    ASSERT_TRUE(RunUntil([&] { return Completed().IsVisible(); }));
    world->AdvanceMilliseconds(3000);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(userData->Data()->gameplay->levelIndex, 2);
}

}  // namespace
}  // namespace brindlemoor::screens
