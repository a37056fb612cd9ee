/*
 * Checks the replay of recorded pours and the fingerprint of a starting board. Glasses builds a
 * board from strings with one letter per layer, and Letters turns the replayed glasses back into
 * such strings, so a whole board is compared at once. Successful replays are checked for layers,
 * undo records and positions, failed ones for their problem text and empty glasses.
 */
#include "puzzle/BoardReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/LevelGenerator.h"
#include "puzzle/TestBoards.h"

namespace brindlemoor::puzzle {
namespace {

using testing::Glasses;
using testing::Liquid;

// The top layer comes last in each string. A layer that is neither liquid A nor B is written as
// 'C', so a fourth liquid would not show.
std::vector<std::string> Letters(const std::vector<GlassDataUnit>& glasses) {
    std::vector<std::string> board;
    for (const GlassDataUnit& glass : glasses) {
        std::string bottle;
        for (const ColorUnit& layer : glass.colors) {
            bottle += static_cast<char>('A' + (layer.Equals(Liquid('A'))   ? 0
                                               : layer.Equals(Liquid('B')) ? 1
                                                                           : 2));
        }
        board.push_back(bottle);
    }
    return board;
}

TEST(PuzzleBoardReplay, PoursAreMadeByThePlayersRuleWithTheirUndoRecords) {
    // The bot never pours a bottle of one liquid into an empty one; the player may.
    const ReplayPour pours[] = {{1, 2, 2}, {0, 1, 2}};
    // The first pour moves AA into empty bottle 2, which frees bottle 1 for the BB on top of
    // bottle 0, so the order of the pours matters.
    const ReplayResult replay = ReplayPours(Glasses({"ABB", "AA", ""}), 0, pours, DefaultGlassSize);
    ASSERT_TRUE(replay.Ok()) << replay.problem;
    EXPECT_EQ(Letters(replay.glasses), (std::vector<std::string>{"A", "BB", "AA"}));
    ASSERT_EQ(replay.history.size(), 2u);
    EXPECT_EQ(replay.history[1].fromBottleIndex, 0);
    EXPECT_EQ(replay.history[1].toBottleIndex, 1);
    EXPECT_EQ(replay.history[1].colorLayers, 2);
    EXPECT_EQ(replay.history[1].color, Liquid('B').color);
    EXPECT_EQ(replay.history[1].emission, Liquid('B').emission);
}

TEST(PuzzleBoardReplay, AddedBottlesComeFirstAndEveryBottleTakesItsPlaceInTheNewLayout) {
    const ReplayPour pours[] = {{0, 3, 1}};
    // The start bottles are 0 to 2, so index 3 is the added one. The pour can name it only because
    // bottles are added before pours are replayed.
    const ReplayResult replay = ReplayPours(Glasses({"AB", "BA", "AB"}), 1, pours, DefaultGlassSize);
    ASSERT_TRUE(replay.Ok()) << replay.problem;
    EXPECT_EQ(Letters(replay.glasses), (std::vector<std::string>{"A", "BA", "AB", "B"}));
    // The layout is for four bottles, so the start bottles are checked against their new places
    // too.
    const std::vector<core::Vec3> places = GeneratePosition(4, DefaultGlassSize);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(replay.glasses[i].position.x, places[i].x);
        EXPECT_EQ(replay.glasses[i].position.y, places[i].y);
    }
}

TEST(PuzzleBoardReplay, PoursTheBoardDoesNotAllowAreAProblem) {
    // The recorded layer count must match the pour exactly: AA moves 2 layers into the empty
    // bottle, so a record of 1 is refused. In the row with two pours, the first empties bottle 1
    // and leaves the second nothing to pour.
    const struct {
        const char* name;
        int extraBottles;
        std::vector<ReplayPour> pours;
        const char* says;
    } cases[] = {
        {"onto another liquid", 0, {{0, 1, 1}}, "pour 1 (0 to 1, 1 layers) is not a pour this board allows"},
        {"from an empty bottle", 0, {{2, 0, 1}}, "is not a pour"},
        {"more layers than recorded", 0, {{1, 2, 1}}, "is not a pour"},
        {"into a full bottle", 0, {{1, 3, 2}}, "is not a pour"},
        {"a bottle of four layers of one liquid", 0, {{3, 2, 4}}, "is not a pour"},
        {"a second pour after a sound one", 0, {{1, 2, 2}, {1, 2, 1}}, "pour 2"},
        {"a bottle past the end", 0, {{0, 4, 1}}, "names a bottle"},
        {"a negative bottle", 0, {{-1, 2, 1}}, "names a bottle"},
        {"into itself", 0, {{1, 1, 2}}, "names a bottle"},
        {"too many added bottles", MaxExtraBottles + 1, {}, "added bottles"},
        {"a negative count of added bottles", -1, {}, "added bottles"},
    };
    for (const auto& c : cases) {
        const ReplayResult replay =
            ReplayPours(Glasses({"AB", "AA", "", "CCCC"}), c.extraBottles, c.pours, DefaultGlassSize);
        EXPECT_FALSE(replay.Ok()) << c.name;
        EXPECT_NE(replay.problem.find(c.says), std::string::npos) << c.name << ": " << replay.problem;
        // No glasses come back even when an earlier pour in the list succeeded.
        EXPECT_TRUE(replay.glasses.empty()) << c.name;
    }
}

TEST(PuzzleBoardReplay, TheFingerprintChangesWithAnyChangeOfTheStart) {
    const std::vector<GlassDataUnit> start = Glasses({"AB", "BA", ""});
    const std::string fingerprint = BoardFingerprint(start);
    EXPECT_EQ(fingerprint.size(), 16u);
    EXPECT_EQ(BoardFingerprint(Glasses({"AB", "BA", ""})), fingerprint) << "the same start, the same text";
    auto shade = start;
    shade[0].colors[0].color.r += 0.001f;  // a palette with one colour a little different
    auto glow = start;
    glow[1].colors[1].emission.g += 0.5f;
    auto moved = start;
    moved[2].position.x += 1;
    // The boards built from letters change the order of the bottles, their number, or how the same
    // layers are split between them.
    const std::vector<std::vector<GlassDataUnit>> others = {Glasses({"BA", "AB", ""}),
                                                            Glasses({"AB", "BA"}),
                                                            Glasses({"AB", "BA", "", ""}),
                                                            Glasses({"ABA", "B", ""}),
                                                            shade,
                                                            glow,
                                                            moved};
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_NE(BoardFingerprint(others[i]), fingerprint) << "start " << i;
    }
}

}  // namespace
}  // namespace brindlemoor::puzzle
