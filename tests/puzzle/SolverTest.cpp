/*
 * Compares the solver with the plain reference search, pour for pour, on worked, random and
 * generated boards. Further tests start from hand-made frontiers to reach the limits on path
 * length, on repeated pours and on states per depth, which ordinary boards seldom isolate.
 * Agreement covers the failures too: where the reference finds no path, the solver must find none.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "ReferenceSolver.h"
#include "TestBoards.h"
#include "puzzle/GameLevel.h"
#include "puzzle/PourRules.h"
#include "puzzle/Solver.h"

namespace brindlemoor::puzzle {
namespace {

using testing::Board;
using testing::Liquid;
using Path = Solver::Path;

struct Pour {
    int from;
    int to;
    char liquid;
    int layers;
};

Path PathOf(const std::vector<Pour>& pours) {
    Path path;
    for (const Pour& pour : pours) {
        const ColorUnit liquid = Liquid(pour.liquid);
        path.push_back({liquid.color, liquid.emission, pour.layers, pour.from, pour.to});
    }
    return path;
}

// Copies the reference's list of steps into the solver's path type, so that the two results can be
// compared directly.
std::optional<Path> Reference(std::span<const ModelBottle> bottles) {
    auto result = testing::ReferenceResolve(bottles);
    return result ? std::optional<Path>(Path(result->begin(), result->end())) : std::nullopt;
}

std::optional<Path> Reference(std::list<BFSContainer> frontier) {
    auto result = testing::ReferenceResolveFrontier(std::move(frontier));
    return result ? std::optional<Path>(Path(result->begin(), result->end())) : std::nullopt;
}

TEST(Solver, WorkedBoards) {
    struct Case {
        std::vector<std::string_view> bottles;
        std::optional<std::vector<Pour>> pours;
    };
    // The second and last boards count as finished already but allow no pour, so the answer is no
    // path rather than an empty one. In the third, 1 -> 2 and 2 -> 1 would both finish the board,
    // and the lower source index wins. The fourth goes to A, BAAA, BBB, then AAAA, B, BBB, and the
    // last B completes bottle 2.
    const Case cases[] = {
        {{"ABAB", "BABA"}, std::nullopt},
        {{"AAAA", "BBBB", ""}, std::nullopt},
        {{"AAAA", "BBB", "B"}, std::vector<Pour>{{1, 2, 'B', 3}}},
        {{"ABBB", "BAAA", ""}, std::vector<Pour>{{0, 2, 'B', 3}, {1, 0, 'A', 3}, {1, 2, 'B', 1}}},
        {{}, std::nullopt},
    };
    Solver solver;
    for (const Case& c : cases) {
        const ModelBoard board = Board(c.bottles);
        const std::optional<Path> expected = c.pours ? std::optional<Path>(PathOf(*c.pours)) : std::nullopt;
        EXPECT_EQ(Reference(board), expected);
        EXPECT_EQ(solver.BotResolveBottles_BFS(board), expected);
        EXPECT_EQ(solver.BotFindPathToFinish(testing::Glasses(c.bottles)), expected);
    }
}

// Random boards, some with liquids that share a colour but not their glow, some with spare room.
ModelBoard RandomBoard(std::mt19937& rng) {
    const int colors = std::uniform_int_distribution<int>(2, 6)(rng);
    const int empties = std::uniform_int_distribution<int>(1, 2)(rng);
    std::vector<ColorUnit> liquids;
    for (int k = 0; k < colors; ++k) {
        liquids.push_back(Liquid(static_cast<char>('A' + k)));
    }
    // Liquid 1 keeps its own emission, so it stays a different liquid and the solver must not tell
    // liquids apart by colour alone.
    if (rng() % 3 == 0) {
        liquids[1].color = liquids[0].color;
    }
    std::vector<ColorUnit> layers;
    for (const ColorUnit& liquid : liquids) {
        // A liquid with three layers can never fill a bottle, so such a board has no solution and
        // exercises the failing searches.
        const int amount = rng() % 5 == 0 ? 3 : 4;
        layers.insert(layers.end(), amount, liquid);
    }
    return testing::SpreadAtRandom(std::move(layers), colors + empties, rng);
}

TEST(Solver, AgreesWithReferenceOnRandomBoards) {
    std::mt19937 rng(1234);
    Solver solver;
    int solved = 0;
    for (int round = 0; round < 400; ++round) {
        const ModelBoard board = RandomBoard(rng);
        const std::optional<Path> expected = Reference(board);
        ASSERT_EQ(solver.BotResolveBottles_BFS(board), expected) << "round " << round;
        solved += expected ? 1 : 0;
    }
    // The bounds make sure that the rounds contained both solvable and unsolvable boards;
    // otherwise the agreement would prove little.
    EXPECT_GT(solved, 50);
    EXPECT_LT(solved, 400);
}

TEST(Solver, AgreesWithReferenceOnGeneratedLayouts) {
    // Every layout the generator hands to the solver, solvable or not, for levels of up to 8 colours.
    const std::vector<ColorUnit> palette = testing::TestPalette(8);
    Solver solver;
    int layouts = 0;
    for (int level = 1; level <= 60; ++level) {
        // The callback stands in for the solver during generation. It returns the solver's own
        // answer, so the generator goes on to further layouts as that answer directs.
        GenerateLevel(level, {}, palette, [&](std::span<const GlassDataUnit> glasses) {
            ++layouts;
            const ModelBoard board = ToModelBoard(glasses);
            std::optional<Path> fast = solver.BotFindPathToFinish(glasses);
            EXPECT_EQ(fast, Reference(board)) << "level " << level;
            return fast;
        });
    }
    // With 60 levels, more than 60 layouts means that at least one level needed a second try.
    EXPECT_GT(layouts, 60);
}

TEST(Solver, ContinuesFromAFrontierWithItsSteps) {
    // Three earlier pours of B from bottle 1 to 2 forbid a fourth, so 2 -> 1 solves instead.
    const ColorUnit b = Liquid('B');
    const History::Data earlier{b.color, b.emission, 1, 1, 2};
    const ModelBoard board = Board({"AAAA", "BBB", "B"});
    Solver solver;
    // With two earlier pours the third is still allowed and moves all three layers of B. With
    // three, 1 -> 2 is refused and the single layer goes back from 2 to 1. The earlier steps are
    // not replayed on the board; they count towards the limit and lead the returned path.
    for (int repeats : {2, 3}) {
        BFSContainer node{std::list<History::Data>(repeats, earlier), board};
        Path expected(repeats, earlier);
        expected.push_back(repeats == 2 ? History::Data{b.color, b.emission, 3, 1, 2}
                                        : History::Data{b.color, b.emission, 1, 2, 1});
        EXPECT_EQ(solver.BotResolveBottles_BFS_Recursive({node}), expected);
        EXPECT_EQ(Reference(std::list<BFSContainer>{node}), expected);
    }
}

TEST(Solver, NoPathLongerThanSeventyPours) {
    // Pours between bottles that do not exist fill the path without touching the rules.
    const History::Data filler{Liquid('C').color, Liquid('C').emission, 1, 7, 8};
    const ModelBoard board = Board({"AAAA", "BBB", "B"});
    Solver solver;
    // One pour finishes this board, so 69 earlier steps end in a path of exactly 70, while 70
    // earlier steps leave no room for it.
    const std::optional<Path> last = solver.BotResolveBottles_BFS_Recursive({{std::list(69, filler), board}});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), 70u);
    EXPECT_EQ(solver.BotResolveBottles_BFS_Recursive({{std::list(70, filler), board}}), std::nullopt);
}

TEST(Solver, OnlyTheFirstStateOfADepthMakesEachPour) {
    // The second state would be solved by 0 -> 1 or 1 -> 0, but the first state, which can never be
    // solved, takes both pours first; so the second state has no successor and the search fails.
    const std::list<BFSContainer> frontier{{{}, Board({"BA", "A", "BBB"})},
                                           {{}, Board({"B", "BBB", "AAAA"})}};
    Solver solver;
    EXPECT_EQ(solver.BotResolveBottles_BFS_Recursive(frontier), std::nullopt);
    EXPECT_EQ(Reference(frontier), std::nullopt);
    // Alone in the frontier the second state is solved, which shows that the failure above comes
    // from the shared pours and not from the board.
    EXPECT_TRUE(solver.BotResolveBottles_BFS_Recursive({frontier.back()}));
}

TEST(Solver, NoPourOfOneLiquidMoreThanThreeTimes) {
    std::mt19937 rng(99);
    Solver solver;
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::optional<Path> path = solver.BotResolveBottles_BFS(RandomBoard(rng));
        if (!path) {
            continue;
        }
        // The two red channels are enough to name a liquid here: the palette gives each entry its
        // own emission red, even where RandomBoard makes two liquids share a colour.
        std::map<std::tuple<int, int, float, float>, int> repeats;
        for (const History::Data& step : *path) {
            const int count =
                ++repeats[{step.fromBottleIndex, step.toBottleIndex, step.color.r, step.emission.r}];
            EXPECT_LE(count, 3);
        }
        ++checked;
    }
    // Boards without a path are skipped, so this makes sure that enough paths were really
    // examined.
    EXPECT_GT(checked, 100);
}

TEST(Solver, RefusesBoardsItCannotRepresent) {
    Solver solver;
    // A board of 64 bottles is refused with an exception, not reported as unsolvable.
    EXPECT_THROW(solver.BotResolveBottles_BFS(ModelBoard(64, Board({"A"})[0])), std::invalid_argument);
    ModelBoard blurred = Board({"AB", "B", ""});
    blurred[1][0].color.color.g += 1e-6f;  // equal within tolerance, yet not the same liquid value
    EXPECT_THROW(solver.BotResolveBottles_BFS(blurred), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::puzzle
