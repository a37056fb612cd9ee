/*
 * Checks when the level's five buttons can be pressed and how they look. Two separate inputs meet
 * in each button: the manager's current work decides whether it is interactable, and the player's
 * counters decide whether it looks normal or spent. The tests drive the manager through real
 * pours, builds and automatic play and read the buttons after each change, so the order of the
 * steps matters.
 */
#include "level/LevelButtons.h"

#include <functional>
#include <string>
#include <vector>

#include "level/fixture/LevelPlayFixture.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;

class LevelButtonsTest : public LevelPlayFixture {
protected:
    // Which of restart, undo, hint, skip and extra bottle can be used, as "RUHSE" with "-" for none.
    std::string Usable() const {
        std::string usable;
        const char* letters = "RUHSE";
        // The restart button is held apart from the others, so it goes first to line up with the
        // letters. The fixture's list must keep the order undo, hint, skip, extra bottle and hold
        // no more than four, since each index also reads one of the five letters.
        std::vector<const ui::Button*> all{restartButton};
        all.insert(all.end(), buttons.begin(), buttons.end());
        for (size_t i = 0; i < all.size(); ++i) {
            usable += all[i]->IsInteractable() ? letters[i] : '-';
        }
        return usable;
    }
};

TEST_F(LevelButtonsTest, TheLevelsWorkDecidesWhichButtonsCanBeUsed) {
    StartLevel(1);
    // These tasks outlive the phase that starts them, because a later phase waits on the same
    // task. The lambdas capture them by reference.
    std::optional<tasks::Task<bool>> loading;
    std::optional<tasks::Task<>> adding;
    std::optional<tasks::Task<>> autoPlay;
    struct Phase {
        std::string name;
        std::function<void()> act;
        std::string usable;
    };
    const Data first = manager->AutocompleteSteps().at(0);
    // Each phase continues from the board the previous one left, so the rows cannot be reordered.
    // The extra bottle stays spent until another level is built, which is why its letter returns
    // only after level 2 is on the board.
    const std::vector<Phase> phases{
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
        {"the automatic play ended", [&] { ASSERT_TRUE(RunUntil([&] { return autoPlay->IsDone(); })); },
         "RUHSE"},
    };
    for (const Phase& phase : phases) {
        phase.act();
        EXPECT_EQ(Usable(), phase.usable) << phase.name;
    }
}

TEST_F(LevelButtonsTest, AnEmptyCounterLooksSpentYetClicksAndKeepsThatLookThroughAPour) {
    StartLevel(1);
    userData->Undos().SetValue(2);
    userData->Hints().SetValue(0);
    userData->Skips().SetValue(0);
    ui::Button& undo = *buttons[0];
    ui::Button& hint = *buttons[1];
    ui::Button& skip = *buttons[2];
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
    // The look is read after a frame has run, both here and once the pour has ended.
    world->RunFrame();
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Disabled) << "a running pour wins over the look";
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveAnimationsCount().Value() == 0; }));
    world->RunFrame();
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Spent) << "and gives it back when it ends";

    userData->Undos().SetValue(0);
    userData->Hints().SetValue(3);
    EXPECT_EQ(undo.ShownLook(), ui::ButtonLook::Spent);
    EXPECT_EQ(hint.ShownLook(), ui::ButtonLook::Normal);
}

}  // namespace
}  // namespace brindlemoor::level::testing
