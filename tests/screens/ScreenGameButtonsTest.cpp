/*
 * Checks when the five game buttons can be used and how they look, on a level scene that holds
 * just the buttons and the component that governs them. One test leads a single board through a
 * chain of phases, from loading and pouring to automatic play and completion, and compares the
 * usable buttons after each. The other sets the player's counters and follows the looks of the
 * buttons through a pour. Both depend on the order of the button list, which the scene set-up, the
 * usable string and the indices in the tests share.
 */
#include "screens/ScreenGameButtons.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::screens {
namespace {

using Data = puzzle::History::Data;

// The five game buttons and their state's owner on the level scene.
class ScreenGameButtonsTest : public level::testing::LevelPlayFixture {
protected:
    // The names are created in the order that SetButtons is given below. Changing one without the
    // other would give a button another one's role.
    void AddToScene(engine::Scene& scene) override {
        for (const char* name : {"Restart", "Undo", "Hint", "Skip", "ExtraBottle"}) {
            buttons.push_back(&scene.CreateObject(name).AddComponent<ui::Button>());
        }
        scene.CreateObject("Screen Game")
            .AddComponent<ScreenGameButtons>()
            .SetButtons({*buttons[0], *buttons[1], *buttons[2], *buttons[3], *buttons[4]});
    }

    // Which of restart, undo, hint, skip and extra bottle can be used, as "RUHSE" with "-" for none.
    std::string Usable() const {
        // Letter i belongs to button i, so a board on which only restart works gives "R----". A
        // further button needs a further letter here.
        std::string usable;
        const char* letters = "RUHSE";
        for (size_t i = 0; i < buttons.size(); ++i) {
            usable += buttons[i]->IsInteractable() ? letters[i] : '-';
        }
        return usable;
    }

    // Pours the level's whole solution by taps, each pour after the last has ended.
    void SolveByTaps() {
        // The wait comes before the two taps of each step, so the first step passes it at once on
        // a resting board. The last pour is covered by the wait after the loop, which returns when
        // the level is completing, before the completion has to be announced.
        for (const Data& step : manager->AutocompleteSteps()) {
            ASSERT_TRUE(RunUntil([&] { return manager->ActiveAnimationsCount().Value() == 0; }));
            Tap(step.fromBottleIndex);
            Tap(step.toBottleIndex);
        }
        ASSERT_TRUE(RunUntil([&] { return manager->IsCompleting(); }));
    }

    std::vector<ui::Button*> buttons;  // restart, undo, hint, skip, extra bottle
};

TEST_F(ScreenGameButtonsTest, TheLevelsWorkDecidesWhichButtonsCanBeUsed) {
    StartLevel(1);
    // The tasks live outside the phases because one phase starts a task and the next waits for it.
    // They are empty until their phase has run.
    std::optional<tasks::Task<bool>> loading;
    std::optional<tasks::Task<>> adding;
    std::optional<tasks::Task<>> autoPlay;
    int completed = 0;
    subscriptions.push_back(manager->OnLevelCompleted().Subscribe([&](const int&) { ++completed; }));
    struct WorkPhase {
        std::string name;
        std::function<void()> act;
        std::string usable;
    };
    // Taken from the untouched board, so that the two taps of the pour phase are a valid move.
    const Data first = manager->AutocompleteSteps().at(0);
    // The phases are steps of one story, not separate cases: each starts from the board the one
    // before left, so they cannot be reordered. For example, the extra bottle is used up in one
    // phase ("RUHS-") and is available again only once the next level is on the board ("RUHSE").
    const std::vector<WorkPhase> phases{
        {"a level on the board", [] {}, "RUHSE"},
        {"a pour running",
         [&] {
             Tap(first.fromBottleIndex);
             Tap(first.toBottleIndex);
         },
         "R----"},
        {"the pour ended",
         [&] { ASSERT_TRUE(RunUntil([&] { return manager->ActiveAnimationsCount().Value() == 0; })); },
         "RUHSE"},
        {"an extra bottle added",
         [&] {
             adding = manager->AddEmptyBottle();
             ASSERT_TRUE(RunUntil([&] { return adding->IsDone(); }));
         },
         "RUHS-"},
        {"the next level being built", [&] { loading = manager->StartLevel(2); }, "-----"},
        {"the next level on the board", [&] { ASSERT_TRUE(RunUntil([&] { return loading->IsDone(); })); },
         "RUHSE"},
        {"the automatic play running", [&] { autoPlay = manager->PlayAutoCompletion(); }, "-----"},
        {"the automatic play ended on the solved board",
         [&] { ASSERT_TRUE(RunUntil([&] { return autoPlay->IsDone(); })); }, "-----"},
        {"a level solved by the player",
         [&] {
             StartLevel(3);
             SolveByTaps();
         },
         "-----"},
        {"its completion announced", [&] { ASSERT_TRUE(RunUntil([&] { return completed == 1; })); }, "-----"},
        {"the next level on the board after it", [&] { StartLevel(4); }, "RUHSE"},
    };
    for (const WorkPhase& phase : phases) {
        // A failed ASSERT inside a phase leaves only that phase's function. The loop still
        // compares the buttons and goes on, and the phase name tells which step went wrong.
        phase.act();
        EXPECT_EQ(Usable(), phase.usable) << phase.name;
    }
}

TEST_F(ScreenGameButtonsTest, AnEmptyCounterLooksSpentYetClicksAndKeepsThatLookThroughAPour) {
    StartLevel(1);
    // One counter is filled and two are empty, so the normal and the spent look are checked side
    // by side.
    userData->Undos().SetValue(2);
    userData->Hints().SetValue(0);
    userData->Skips().SetValue(0);
    ui::Button& undo = *buttons[1];
    ui::Button& hint = *buttons[2];
    ui::Button& skip = *buttons[3];
    EXPECT_EQ(undo.ShownLook(), ui::ButtonLook::Normal);
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Spent);
    EXPECT_EQ(skip.ShownLook(), ui::ButtonLook::Spent);
    int hintClicks = 0;
    subscriptions.push_back(hint.OnClick().Subscribe([&](rx::Unit) { ++hintClicks; }));
    hint.Press();
    EXPECT_EQ(hintClicks, 1) << "a spent button still answers, so the screen can offer more";

    const Data first = manager->AutocompleteSteps().at(0);
    Tap(first.fromBottleIndex);
    Tap(first.toBottleIndex);
    world->RunFrame();
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Disabled) << "a running pour wins over the look";
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveAnimationsCount().Value() == 0; }));
    world->RunFrame();
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Spent) << "and gives it back when it ends";

    // Both counters cross zero in opposite directions, undo from 2 to 0 and hint from 0 to 3, so
    // the look has to follow a change either way and not just the starting value. No frame runs
    // before the checks.
    userData->Undos().SetValue(0);
    userData->Hints().SetValue(3);
    EXPECT_EQ(undo.ShownLook(), ui::ButtonLook::Spent);
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Normal);
}

}  // namespace
}  // namespace brindlemoor::screens
