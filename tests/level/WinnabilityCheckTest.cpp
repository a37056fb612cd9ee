/*
 * Plays pours on real levels and checks the answers about whether the board can still be won, the
 * rewind to the last winnable position, and the hint on boards where the level solver finds no
 * line. The check sits on the manager's object and emits an answer for the start and after pours
 * land. The fixture gathers those answers and the rewinds in lists, and the tests compare them
 * with a separate exact search. Since the search runs beside the play, a test waits until it is
 * idle before it reads an answer.
 */
#include "level/WinnabilityCheck.h"

#include <string>
#include <vector>

#include "level/BoardPosition.h"
#include "level/RewindMovement.h"
#include "level/fixture/LevelPlayFixture.h"
#include "platform/engine/GameObject.h"
#include "puzzle/Solver.h"

namespace brindlemoor::level::testing {
namespace {

using Data = puzzle::History::Data;
using puzzle::Winnability;

// Level 2 by pours (from, to): the first two keep it winnable, the third loses it, the fourth is one
// more pour on the lost board.
const std::vector<std::pair<int, int>> LosingPlay{{2, 6}, {2, 8}, {0, 3}, {6, 2}};

// Answers and rewinds are kept in order of arrival, so a test can show that nothing extra was
// emitted as well as what was.
class WinnabilityCheckTest : public LevelPlayFixture {
protected:
    void AddToScene(engine::Scene&) override {
        check = &manager->GameObject().AddComponent<WinnabilityCheck>();
    }
    void SetUp() override {
        // The base set-up goes first, because check and manager are used right after it and must
        // be set by then.
        LevelPlayFixture::SetUp();
        subscriptions.push_back(
            check->OnAnswer().Subscribe([this](const Winnability& answer) { answers.push_back(answer); }));
        subscriptions.push_back(
            manager->OnRewound().Subscribe([this](const int& pours) { rewound.push_back(pours); }));
    }
    void Pour(int from, int to) {
        // The queue's size before the taps tells when this pour has landed. The wait then also
        // needs the search to be idle, so the answer is in when this returns. The pour must be one
        // the board accepts: a refused one adds nothing to the queue and the wait fails.
        const size_t before = manager->History().queue.size();
        Tap(from);
        Tap(to);
        ASSERT_TRUE(
            RunUntil([&] { return manager->History().queue.size() > before && !check->IsSearching(); }));
    }
    // The board the exact search sees: the level's start and the pours played.
    Winnability Exact() {
        // Replays the history on the start board and searches the result with a solver of its own,
        // so the expected value does not come from the component under test.
        const std::vector<Data> pours(manager->History().queue.begin(), manager->History().queue.end());
        return puzzle::ExactSolver().IsWinnable(PlayPours(manager->StartBoard(), pours)).winnability;
    }
    // The board as level records, bottle by bottle.
    void SetBoard(const std::vector<std::string>& bottles) {
        // The string's position is the bottle's index and its letters become the colors in the
        // same order: "BDAC" takes palette entries 1, 3, 0 and 2. Bottles beyond the list keep
        // what they hold.
        for (size_t i = 0; i < bottles.size(); ++i) {
            std::vector<puzzle::ColorUnit> colors;
            for (char letter : bottles[i]) {
                colors.push_back(palette.at(static_cast<size_t>(letter - 'A')));
            }
            // Passing the original position back changes the contents without moving the bottle.
            Glass(static_cast<int>(i)).Setup(Glass(static_cast<int>(i)).OriginalPosition(), colors);
        }
    }

    WinnabilityCheck* check = nullptr;
    std::vector<Winnability> answers;
    std::vector<int> rewound;
};

TEST_F(WinnabilityCheckTest, EveryPourLandingIsAnsweredAboutTheBoardAsItStands) {
    StartLevel(2);
    ASSERT_TRUE(RunUntil([&] { return !check->IsSearching(); }));
    EXPECT_EQ(answers, std::vector<Winnability>{Winnability::Winnable}) << "the start";
    std::vector<Winnability> expected{Winnability::Winnable};
    // After each pour the exact answer for the board at that moment is noted, so the list ends
    // with five entries: the start and four pours.
    for (const auto& [from, to] : LosingPlay) {
        Pour(from, to);
        expected.push_back(Exact());
    }
    EXPECT_EQ(answers, expected);
    // Makes sure the play really loses the board; otherwise the comparison could pass on winnable
    // positions alone.
    EXPECT_EQ(expected.back(), Winnability::NotWinnable);
    EXPECT_EQ(check->Answer(), Winnability::NotWinnable);
}

TEST_F(WinnabilityCheckTest, AnAddedBottleTakesPartAlsoInAPourThatOnlyMovesAWholeBottle) {
    StartLevel(1);
    auto add = manager->AddEmptyBottle();
    ASSERT_TRUE(RunUntil([&] { return add.IsDone() && !check->IsSearching(); }));
    // Drops the answers given before the pour, so that exactly one is left to compare.
    answers.clear();
    // Bottle 0 holds one run of one liquid: the player may pour all of it into the added bottle.
    Pour(0, 5);
    ASSERT_EQ(manager->History().queue.size(), 1u);
    EXPECT_EQ(answers, std::vector<Winnability>{Winnability::Winnable});
    // Level 1 has five bottles, numbered 0 to 4, which is why the added one is index 5 and the
    // board counts six.
    EXPECT_EQ(manager->StartBoard().size(), 6u) << "the added bottle stands empty from the start";
}

TEST_F(WinnabilityCheckTest, TwoPoursLandingInOneFrameGetOneAnswerAboutTheBoardAfterBoth) {
    StartLevel(2);
    ASSERT_TRUE(RunUntil([&] { return !check->IsSearching(); }));
    answers.clear();
    // Two pours of one layer each on four other bottles: they land in the same frame.
    Tap(2);
    Tap(6);
    // There is no wait after the first two taps, so the second pour starts while the first is
    // still under way.
    Tap(0);
    Tap(3);
    // Waiting for both pours in the queue keeps the test from stopping at an answer about only one
    // of them.
    ASSERT_TRUE(RunUntil([&] { return manager->History().queue.size() == 2 && !check->IsSearching(); }));
    EXPECT_EQ(answers, std::vector<Winnability>{Exact()}) << "the first pour's answer is stale when it comes";
}

TEST_F(WinnabilityCheckTest, ARewindLandsOnTheLastWinnablePositionInOneMovement) {
    StartLevel(2);
    // layouts[n] is the board after n pours, with the start at index 0, so a rewind can be
    // compared with the position it should reach.
    std::vector<std::vector<std::vector<puzzle::ColorUnit>>> layouts{Layout()};
    for (const auto& [from, to] : LosingPlay) {
        Pour(from, to);
        layouts.push_back(Layout());
    }
    ASSERT_EQ(check->Answer(), Winnability::NotWinnable);
    answers.clear();
    auto rewind = manager->Rewind();
    world->RunFrame();
    const double start = Now();
    ASSERT_TRUE(RunUntil([&] { return rewind.IsDone(); }));
    // Four pours were played and the third lost the board. Taking back the fourth and the third
    // leaves two, the last position that could be won.
    EXPECT_EQ(rewind.Result(), 2);
    EXPECT_EQ(rewound, std::vector<int>{2}) << "one rewind, the pours it took back";
    EXPECT_NEAR(Now() - start, RewindMilliseconds / 1000.0, 0.05) << "one movement for both pours";
    EXPECT_EQ(manager->History().queue.size(), 2u);
    EXPECT_EQ(Layout(), layouts[2]);
    ASSERT_TRUE(RunUntil([&] { return !check->IsSearching(); }));
    EXPECT_EQ(answers, std::vector<Winnability>{Winnability::Winnable});
    // Buttons and bottles must respond again once the movement is over.
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_TRUE(Glass(0).Interactable());

    // The board is winnable now, so this second call returns 0, leaves the queue alone and emits
    // no further rewind.
    auto again = manager->Rewind();
    ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }));
    EXPECT_EQ(again.Result(), 0) << "a board that can be won has nothing to take back";
    EXPECT_EQ(manager->History().queue.size(), 2u);
    EXPECT_EQ(rewound.size(), 1u);
}

TEST_F(WinnabilityCheckTest, AHintWhereTheLevelSolverFindsNothingTakesTheExactSearchsLine) {
    // A board with two expectations: whether a hint is shown, and whether the manager reports the
    // board as lost.
    struct Case {
        std::vector<std::string> board;
        bool shown;
        bool lost;
    };
    const std::vector<Case> cases{
        // The level solver's pruning misses every line of this board; it can be won.
        {{"AC", "BDAC", "DB", "BCAC", "DDAB"}, true, false},
        // No line wins this one: three liquids in turns, no pour possible but into the one gap.
        {{"ABCA", "BCAB", "CABC", "ABC", "ABC"}, false, true},
    };
    for (const Case& hintCase : cases) {
        StartLevel(1);
        // Both boards list five bottles, as many as level 1 has, so nothing of the level's own
        // contents remains.
        SetBoard(hintCase.board);
        const std::vector<puzzle::GlassDataUnit> board = manager->InstancesToData();
        const puzzle::ExactAnswer exact = puzzle::ExactSolver().IsWinnable(puzzle::ToModelBoard(board));
        ASSERT_EQ(exact.winnability, hintCase.lost ? Winnability::NotWinnable : Winnability::Winnable);
        // A precondition of the case: with no path from the level solver, a hint that is shown
        // must come from the exact search.
        ASSERT_FALSE(puzzle::Solver().BotFindPathToFinish(board).has_value()) << "the level solver gives up";
        auto hint = manager->ShowHint();
        ASSERT_TRUE(RunUntil([&] { return hint.IsDone(); }));
        EXPECT_EQ(hint.Result(), hintCase.shown);
        EXPECT_EQ(manager->HintFoundBoardLost(), hintCase.lost);
        if (hintCase.shown) {
            const Data first = exact.line.front();
            // Checks the unmarked bottles too, so a mark outside the first pour's source and
            // target fails.
            for (int i = 0; i < static_cast<int>(board.size()); ++i) {
                EXPECT_EQ(Glass(i).IsMarked(), i == first.fromBottleIndex || i == first.toBottleIndex) << i;
            }
            // When the hint call is done the pointer stands level with the source bottle, the
            // first of the two to tap.
            EXPECT_NEAR(hintPointer->Transform().Position().x,
                        Glass(first.fromBottleIndex).Transform().Position().x, 1e-4);
        }
    }
}

}  // namespace
}  // namespace brindlemoor::level::testing
