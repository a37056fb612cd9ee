#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "BruteForceSearch.h"
#include "TestBoards.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/PourRules.h"
#include "puzzle/RandomPlay.h"
#include "puzzle/Solver.h"

namespace brindlemoor::puzzle {
namespace {

using testing::Board;

// Plays a line with the level rules from `board`; a failure names the first pour that the rules refuse
// or a line that does not end won.
::testing::AssertionResult WinsFrom(ModelBoard board, const std::vector<History::Data>& line) {
    for (std::size_t step = 0; step < line.size(); ++step) {
        const History::Data& pour = line[step];
        const int layers = BotCanDropWater(board.at(pour.fromBottleIndex), board.at(pour.toBottleIndex));
        if (layers == 0 || layers != pour.colorLayers) {
            return ::testing::AssertionFailure() << "pour " << step << " is not allowed";
        }
        const ModelBottle& from = board[pour.fromBottleIndex];
        if (!from[FilledCount(from) - 1].color.Equals(ColorUnit{pour.color, pour.emission})) {
            return ::testing::AssertionFailure() << "pour " << step << " names another liquid";
        }
        BotDropWater(board[pour.fromBottleIndex], board[pour.toBottleIndex], layers);
    }
    if (!BotIsLevelCompleted(board)) {
        return ::testing::AssertionFailure() << "the line does not win";
    }
    return ::testing::AssertionSuccess();
}

// Small boards as the generator makes them: every liquid fills four layers, spread at random over the
// bottles, sometimes with spare bottles and sometimes, to see such boards refused, one liquid short.
ModelBoard SmallRandomBoard(std::mt19937& rng) {
    const int liquids = std::uniform_int_distribution<int>(2, 5)(rng);
    const int spare = std::uniform_int_distribution<int>(0, 2)(rng);
    std::vector<ColorUnit> layers;
    for (int k = 0; k < liquids; ++k) {
        layers.insert(layers.end(), CountOfLayers, testing::Liquid(static_cast<char>('A' + k)));
    }
    if (rng() % 25 == 0) {
        layers.pop_back();
    }
    return testing::SpreadAtRandom(std::move(layers), liquids + spare, rng);
}

// A board of `liquids` liquids spread over `bottles` bottles, after a random number of the first
// `pours` pours of a random legal play.
ModelBoard PlayedPosition(int liquids, int bottles, int pours, std::mt19937& rng) {
    std::vector<ColorUnit> layers;
    for (int k = 0; k < liquids; ++k) {
        layers.insert(layers.end(), CountOfLayers, testing::Liquid(static_cast<char>('A' + k)));
    }
    ModelBoard board = testing::SpreadAtRandom(std::move(layers), bottles, rng);
    Random random(static_cast<std::int32_t>(rng() % 100000));
    const std::vector<History::Data> play = RandomLegalPlay(board, random, pours);
    const auto played = std::uniform_int_distribution<std::size_t>(0, play.size())(rng);
    for (std::size_t p = 0; p < played; ++p) {
        BotDropWater(board[play[p].fromBottleIndex], board[play[p].toBottleIndex], play[p].colorLayers);
    }
    return board;
}

TEST(ExactSolver, AgreesWithBruteForceOnSmallRandomBoards) {
    std::mt19937 rng(2024);
    ExactSolver solver;
    int winnable = 0;
    int lost = 0;
    for (int round = 0; round < 1500; ++round) {
        const ModelBoard board = SmallRandomBoard(rng);
        const std::optional<int> expected = testing::BruteForceMinimumPours(board);
        const ExactAnswer any = solver.IsWinnable(board);
        const ExactAnswer shortest = solver.MinimumPours(board);
        ASSERT_EQ(any.winnability, expected ? Winnability::Winnable : Winnability::NotWinnable) << round;
        ASSERT_EQ(shortest.winnability, any.winnability) << round;
        if (expected) {
            ASSERT_EQ(static_cast<int>(shortest.line.size()), *expected) << round;
            ASSERT_TRUE(WinsFrom(board, shortest.line)) << round;
            ASSERT_TRUE(WinsFrom(board, any.line)) << round;
            ++winnable;
        } else {
            EXPECT_TRUE(any.line.empty());
            ++lost;
        }
    }
    EXPECT_GT(winnable, 300);
    EXPECT_GT(lost, 300);
}

// Larger boards with room to spare, as when a player adds bottles: there the first line found is often
// longer than the fewest pours, and the shortest must come from the deeper searches.
TEST(ExactSolver, FewestPoursAgreeWithBruteForceOnRoomyBoards) {
    struct Case {
        int liquids;
        int spareBottles;
        int boards;
    };
    const Case cases[] = {{4, 2, 60}, {5, 1, 40}, {5, 2, 40}, {6, 2, 15}, {6, 3, 10}};
    std::mt19937 rng(99);
    ExactSolver solver;
    int longerFirstLines = 0;
    for (const Case& c : cases) {
        std::vector<ColorUnit> layers;
        for (int k = 0; k < c.liquids; ++k) {
            layers.insert(layers.end(), CountOfLayers, testing::Liquid(static_cast<char>('A' + k)));
        }
        for (int round = 0; round < c.boards; ++round) {
            const ModelBoard board = testing::SpreadAtRandom(layers, c.liquids + c.spareBottles, rng);
            const std::optional<int> expected = testing::BruteForceMinimumPours(board);
            const ExactAnswer shortest = solver.MinimumPours(board);
            ASSERT_EQ(shortest.winnability, expected ? Winnability::Winnable : Winnability::NotWinnable)
                << c.liquids << "+" << c.spareBottles << " #" << round;
            if (expected) {
                ASSERT_EQ(static_cast<int>(shortest.line.size()), *expected)
                    << c.liquids << "+" << c.spareBottles << " #" << round;
                ASSERT_TRUE(WinsFrom(board, shortest.line));
                longerFirstLines += solver.IsWinnable(board).line.size() > shortest.line.size() ? 1 : 0;
            }
        }
    }
    EXPECT_GT(longerFirstLines, 30);
}

// Positions part way through a play, from boards of three to seven liquids and one to three spare
// bottles: many are lost only several pours later, which is where a search that cuts corners goes wrong.
TEST(ExactSolver, AgreesWithBruteForceOnPlayedPositions) {
    struct Case {
        int liquids;
        int spareBottles;
        int boards;
    };
    const Case cases[] = {{3, 1, 500}, {4, 1, 500}, {4, 2, 400}, {5, 1, 300},
                          {5, 3, 150}, {6, 2, 100}, {7, 1, 40}};
    std::mt19937 rng(4242);
    ExactSolver solver;
    int winnable = 0;
    int lost = 0;
    for (const Case& c : cases) {
        for (int round = 0; round < c.boards; ++round) {
            const ModelBoard board = PlayedPosition(c.liquids, c.liquids + c.spareBottles, 12, rng);
            const std::optional<int> expected = testing::BruteForceMinimumPours(board);
            const ExactAnswer any = solver.IsWinnable(board);
            const ExactAnswer shortest = solver.MinimumPours(board);
            const std::string where = std::to_string(c.liquids) + "+" + std::to_string(c.spareBottles) +
                                      " #" + std::to_string(round);
            ASSERT_EQ(any.winnability, expected ? Winnability::Winnable : Winnability::NotWinnable) << where;
            ASSERT_EQ(shortest.winnability, any.winnability) << where;
            if (expected) {
                ASSERT_EQ(static_cast<int>(shortest.line.size()), *expected) << where;
                ASSERT_TRUE(WinsFrom(board, shortest.line)) << where;
                ASSERT_TRUE(WinsFrom(board, any.line)) << where;
                ++winnable;
            } else {
                ++lost;
            }
        }
    }
    EXPECT_GT(winnable, 500);
    EXPECT_GT(lost, 300);
}

// Pouring a run onto a bottle that holds only that liquid looks harmless, yet on these boards it is
// the pour that loses: a search must not make such pours for granted.
TEST(ExactSolver, APourOntoABottleOfOneLiquidCanLoseTheBoard) {
    struct Case {
        std::vector<std::string_view> bottles;
        int from;
        int to;
    };
    const Case cases[] = {
        {{"CB", "BB", "BAAA", "CACC"}, 0, 1},
        {{"ABA", "BCCB", "ABCC", "A"}, 0, 3},
        {{"BAAA", "CAC", "CBBB", "C"}, 1, 3},
        {{"CC", "BABB", "BC", "CAAA"}, 2, 0},
    };
    ExactSolver solver;
    for (const Case& c : cases) {
        const ModelBoard board = Board(c.bottles);
        ModelBoard after = board;
        const int layers = BotCanDropWater(after[c.from], after[c.to]);
        ASSERT_GT(layers, 0) << c.bottles[0];
        BotDropWater(after[c.from], after[c.to], layers);
        ASSERT_TRUE(testing::BruteForceMinimumPours(board)) << c.bottles[0];
        ASSERT_FALSE(testing::BruteForceMinimumPours(after)) << c.bottles[0];
        EXPECT_EQ(solver.IsWinnable(board).winnability, Winnability::Winnable) << c.bottles[0];
        EXPECT_EQ(solver.MinimumPours(board).winnability, Winnability::Winnable) << c.bottles[0];
        EXPECT_EQ(solver.IsWinnable(after).winnability, Winnability::NotWinnable) << c.bottles[0];
    }
}

// The pours the searches make without trying any other: one that completes a bottle, and one that
// merges two bottles of a liquid whose every layer stands in bottles of it alone. Each such pour must
// leave a board that the brute-force search wins in exactly one pour fewer, or loses when the position
// was lost: checked on positions along random plays and on boards with a liquid split three ways.
TEST(ExactSolver, APourThatGathersAllOfALiquidCostsNothing) {
    std::vector<ModelBoard> boards = {
        Board({"A", "A", "AA", "BCBC", "CBCB", ""}),
        Board({"A", "AA", "A", "BBCC", "CB", "CB"}),
        Board({"AA", "A", "A", "CBC", "BCB", "BC"}),
        Board({"A", "A", "AA", "BCDB", "DCBD", "CBDC", ""}),
    };
    std::mt19937 rng(77);
    for (int round = 0; round < 600; ++round) {
        const int liquids = std::uniform_int_distribution<int>(3, 5)(rng);
        const int bottles = liquids + std::uniform_int_distribution<int>(1, 2)(rng);
        boards.push_back(PlayedPosition(liquids, bottles, 10, rng));
    }
    int completing = 0;
    int merging = 0;
    for (std::size_t index = 0; index < boards.size(); ++index) {
        const ModelBoard& board = boards[index];
        const std::optional<int> before = testing::BruteForceMinimumPours(board);
        for (std::size_t from = 0; from < board.size(); ++from) {
            for (std::size_t to = 0; to < board.size(); ++to) {
                const int moved = from == to ? 0 : BotCanDropWater(board[from], board[to]);
                const int toFilled = FilledCount(board[to]);
                if (moved == 0 || toFilled == 0 || BotCountToDrop(board[to]) != toFilled) {
                    continue;
                }
                int inBottlesOfItAlone = 0;
                for (const ModelBottle& bottle : board) {
                    const int filled = FilledCount(bottle);
                    if (filled > 0 && BotCountToDrop(bottle) == filled &&
                        bottle[0].color.Equals(board[to][0].color)) {
                        inBottlesOfItAlone += filled;
                    }
                }
                const bool completes = toFilled + moved == CountOfLayers;
                const bool merges = moved == FilledCount(board[from]) && inBottlesOfItAlone == CountOfLayers;
                if (!completes && !merges) {
                    continue;
                }
                ModelBoard after = board;
                BotDropWater(after[from], after[to], moved);
                const std::optional<int> expected = before ? std::optional<int>(*before - 1) : std::nullopt;
                ASSERT_EQ(testing::BruteForceMinimumPours(after), expected)
                    << index << ": " << from << " -> " << to;
                (completes ? completing : merging) += 1;
            }
        }
    }
    EXPECT_GT(completing, 200);
    EXPECT_GT(merging, 10);
}

// With a small budget the first line, which bounds the fewest pours, is often not found in its share;
// the searches for shorter lines must then go on without that bound, and still prove a lost board lost.
TEST(ExactSolver, FewestPoursWithoutAFirstLine) {
    constexpr std::int64_t Budget = 6 * ExactSolver::FirstLineShare;
    std::mt19937 rng(31);
    ExactSolver small(Budget);
    ExactSolver firstLineOnly(Budget / ExactSolver::FirstLineShare);
    int withoutFirstLine = 0;
    int lostWithoutFirstLine = 0;
    for (int round = 0; round < 800; ++round) {
        const ModelBoard board = SmallRandomBoard(rng);
        const ExactAnswer shortest = small.MinimumPours(board);
        if (shortest.winnability == Winnability::Unknown) {
            continue;
        }
        const std::optional<int> expected = testing::BruteForceMinimumPours(board);
        ASSERT_EQ(shortest.winnability, expected ? Winnability::Winnable : Winnability::NotWinnable) << round;
        if (expected) {
            ASSERT_EQ(static_cast<int>(shortest.line.size()), *expected) << round;
            ASSERT_TRUE(WinsFrom(board, shortest.line)) << round;
        }
        if (firstLineOnly.IsWinnable(board).winnability == Winnability::Unknown) {
            ++withoutFirstLine;
            lostWithoutFirstLine += expected ? 0 : 1;
        }
    }
    EXPECT_GT(withoutFirstLine, 200);
    EXPECT_GT(lostWithoutFirstLine, 30);
}

TEST(ExactSolver, BoardsOfMoreThanFifteenLiquidsGetTheSameAnswers) {
    // Past fifteen liquids a position is stored with a byte per layer; bottles already full of the
    // liquids K to Z change nothing about the small board beside them.
    std::mt19937 rng(77);
    ExactSolver solver;
    for (int round = 0; round < 200; ++round) {
        const ModelBoard small = SmallRandomBoard(rng);
        ModelBoard wide = small;
        for (char liquid = 'K'; liquid <= 'Z'; ++liquid) {
            wide.push_back(
                ToModelBottle({{}, std::vector<ColorUnit>(CountOfLayers, testing::Liquid(liquid))}));
        }
        std::shuffle(wide.begin(), wide.end(), rng);
        const ExactAnswer expected = solver.MinimumPours(small);
        const ExactAnswer answer = solver.MinimumPours(wide);
        ASSERT_EQ(answer.winnability, expected.winnability) << round;
        ASSERT_EQ(answer.line.size(), expected.line.size()) << round;
        EXPECT_EQ(solver.IsWinnable(wide).winnability, expected.winnability) << round;
        if (answer.winnability == Winnability::Winnable) {
            EXPECT_TRUE(WinsFrom(wide, answer.line)) << round;
        }
    }
}

TEST(ExactSolver, WorkedBoards) {
    struct Case {
        std::vector<std::string_view> bottles;
        std::optional<int> minimum;
    };
    const Case cases[] = {
        {{}, 0},
        {{"AAAA", "BBBB", ""}, 0},
        {{"AAAA", "BBB", "B"}, 1},
        {{"ABBB", "BAAA", ""}, 3},
        {{"ABAB", "BABA"}, std::nullopt},   // no room anywhere
        {{"AAA", ""}, std::nullopt},        // three layers can never fill a bottle
        {{"AAAA", "AAAA", "BB", "BB"}, 1},  // a liquid may fill two bottles
        // A bottle that is one run goes onto the same liquid, never into an empty bottle.
        {{"AA", "AA", "", ""}, 1},
    };
    ExactSolver solver;
    for (const Case& c : cases) {
        const ModelBoard board = Board(c.bottles);
        const ExactAnswer answer = solver.MinimumPours(board);
        EXPECT_EQ(answer.winnability, c.minimum ? Winnability::Winnable : Winnability::NotWinnable);
        EXPECT_EQ(solver.IsWinnable(board).winnability, answer.winnability);
        if (c.minimum) {
            EXPECT_EQ(static_cast<int>(answer.line.size()), *c.minimum);
            EXPECT_TRUE(WinsFrom(board, answer.line));
        }
    }
}

TEST(ExactSolver, APartialPourWouldWinButNoWholePourDoes) {
    // Bottom first: AACB, AACB, BCCB and an empty bottle. By hand: the three full bottles all show B, so
    // the first pour puts a B into the empty bottle, which from then on is the only bottle with B on top
    // and room, so it never empties again. The C's on AAC can then meet only each other (AAC onto AAC
    // gives AACC) or BCC (one C fits, giving BCCC): either way a run of C's is left that fits nowhere, so
    // the two AA's never meet. Pouring one of the two C's of BCC onto AAC would lead to a win, but a pour
    // moves the whole run. Ten positions can be reached in all, none of them won.
    const ModelBoard board = Board({"AACB", "AACB", "BCCB", ""});
    ExactSolver solver;
    const ExactAnswer answer = solver.IsWinnable(board);
    EXPECT_EQ(answer.winnability, Winnability::NotWinnable);
    EXPECT_EQ(answer.statesVisited, 10);
    EXPECT_EQ(solver.MinimumPours(board).winnability, Winnability::NotWinnable);
    EXPECT_EQ(testing::BruteForceMinimumPours(board), std::nullopt);
}

std::vector<GeneratedLevel> Levels(int last) {
    const std::vector<ColorUnit> palette = testing::TestPalette(12);
    Solver solver;
    std::vector<GeneratedLevel> levels;
    for (int n = 1; n <= last; ++n) {
        levels.push_back(GenerateLevel(n, {}, palette, solver));
    }
    return levels;
}

TEST(ExactSolver, StoredSolutionsAreNeverShorterThanTheMinimum) {
    ExactSolver solver;
    int shorter = 0;
    for (const GeneratedLevel& level : Levels(300)) {
        const ModelBoard board = ToModelBoard(level.glasses);
        const ExactAnswer answer = solver.MinimumPours(board);
        ASSERT_EQ(answer.winnability, Winnability::Winnable);
        EXPECT_TRUE(WinsFrom(board, answer.line));
        EXPECT_LE(answer.line.size(), level.autocompleteSteps.size());
        shorter += answer.line.size() < level.autocompleteSteps.size() ? 1 : 0;
    }
    // The level solver's pruning shows: many stored solutions are longer than they need be.
    EXPECT_GT(shorter, 30);
}

// Along a play, once a position is lost every later one is lost, and LastWinnable finds the turn.
TEST(ExactSolver, WinnabilityIsOnlyLostAlongRandomPlays) {
    ExactSolver solver;
    int plays = 0;
    int playsLost = 0;
    for (const GeneratedLevel& level : Levels(80)) {
        ModelBoard start = ToModelBoard(level.glasses);
        for (int extra = 0; extra <= 1; ++extra, start.push_back(ToModelBottle({}))) {
            Random random(++plays);
            const std::vector<History::Data> pours = RandomLegalPlay(start, random, 200);
            ModelBoard board = start;
            int lastWinnable = -1;
            for (std::size_t p = 0; p <= pours.size(); ++p) {
                const Winnability verdict = solver.IsWinnable(board).winnability;
                ASSERT_NE(verdict, Winnability::Unknown);
                if (verdict == Winnability::Winnable) {
                    ASSERT_EQ(lastWinnable, static_cast<int>(p) - 1) << "won back after a lost position";
                    lastWinnable = static_cast<int>(p);
                }
                if (p < pours.size()) {
                    BotDropWater(board[pours[p].fromBottleIndex], board[pours[p].toBottleIndex],
                                 pours[p].colorLayers);
                }
            }
            const LastWinnableAnswer answer = solver.LastWinnable(start, pours);
            EXPECT_EQ(answer.winnability, Winnability::Winnable);
            EXPECT_EQ(answer.position, lastWinnable);
            playsLost += lastWinnable < static_cast<int>(pours.size()) ? 1 : 0;
        }
    }
    EXPECT_GT(playsLost, 20);
}

TEST(ExactSolver, LastWinnableReplaysThePlayersPours) {
    const ColorUnit a = testing::Liquid('A');
    const ColorUnit b = testing::Liquid('B');
    ExactSolver solver;
    // B onto B looks natural, yet no line wins after it.
    const ModelBoard start = Board({"AA", "BCB", "BCCA", "ACB"});
    EXPECT_EQ(solver.LastWinnable(start, std::vector<History::Data>{{b.color, b.emission, 1, 1, 3}}).position,
              0);
    EXPECT_EQ(solver.LastWinnable(start, {}).position, 0);
    // The board lets a player pour a bottle of one run into an empty bottle.
    const std::vector<History::Data> moveAside{{b.color, b.emission, 1, 2, 3},
                                               {b.color, b.emission, 1, 3, 1}};
    EXPECT_EQ(solver.LastWinnable(Board({"AAAA", "BBB", "B", ""}), moveAside).position, 2);
    EXPECT_EQ(solver.LastWinnable(Board({"ABAB", "BABA"}), {}).winnability, Winnability::NotWinnable);

    const History::Data refused[] = {
        {b.color, b.emission, 1, 1, 1},  // into itself
        {b.color, b.emission, 1, 1, 4},  // no such bottle
        {b.color, b.emission, 1, 1, 2},  // B onto A
        {b.color, b.emission, 2, 1, 3},  // the run is one layer
        {a.color, a.emission, 1, 1, 3},  // the liquid on top is B
        {a.color, a.emission, 2, 0, 2},  // no room
    };
    for (const History::Data& pour : refused) {
        EXPECT_THROW(solver.LastWinnable(start, std::vector<History::Data>{pour}), std::invalid_argument)
            << pour.fromBottleIndex << " -> " << pour.toBottleIndex;
    }
}

TEST(ExactSolver, RunningOutOfBudgetIsUnknown) {
    const ModelBoard board = ToModelBoard(Levels(20).back().glasses);
    ExactSolver unlimited;
    ASSERT_EQ(unlimited.MinimumPours(board).winnability, Winnability::Winnable);
    ASSERT_GT(unlimited.MinimumPours(board).statesVisited, 10);
    ASSERT_GT(unlimited.IsWinnable(board).statesVisited, 10);
    // The first small board that is lost with more than ten positions reachable from it.
    std::mt19937 rng(5);
    ModelBoard lost;
    do {
        lost = SmallRandomBoard(rng);
    } while (testing::BruteForceMinimumPours(lost) || unlimited.IsWinnable(lost).statesVisited <= 10);
    ExactSolver tight(10);
    for (const ExactAnswer& answer :
         {tight.MinimumPours(board), tight.IsWinnable(board), tight.IsWinnable(lost)}) {
        EXPECT_EQ(answer.winnability, Winnability::Unknown);
        EXPECT_TRUE(answer.line.empty());
        EXPECT_LE(answer.statesVisited, 10);
    }
    EXPECT_EQ(tight.LastWinnable(board, {}).winnability, Winnability::Unknown);
    // The buffers stay near what ten positions need, plus the small hash index every search starts with.
    EXPECT_LT(tight.BufferBytes(), 64u * 1024u);
    EXPECT_THROW(ExactSolver(0), std::invalid_argument);
}

TEST(ExactSolver, RefusesBoardsLikeTheLevelSolver) {
    ModelBoard gap = Board({"AB", "B", ""});
    gap[0][0].amount = 0;  // liquid above an empty layer
    ModelBoard blurred = Board({"AB", "B", ""});
    blurred[1][0].color.color.g += 1e-6f;
    ModelBoard notANumber = Board({"AB", "B", ""});
    notANumber[0][0].color.color.r = std::numeric_limits<float>::quiet_NaN();
    const ModelBoard tooMany(64, Board({"A"})[0]);
    Solver levelSolver;
    ExactSolver solver;
    for (const ModelBoard& board : {gap, blurred, notANumber, tooMany}) {
        EXPECT_THROW(levelSolver.BotResolveBottles_BFS(board), std::invalid_argument);
        EXPECT_THROW(solver.IsWinnable(board), std::invalid_argument);
        EXPECT_THROW(solver.MinimumPours(board), std::invalid_argument);
        EXPECT_THROW(solver.LastWinnable(board, {}), std::invalid_argument);
    }
}

}  // namespace
}  // namespace brindlemoor::puzzle
