/*
 * Compares the text drawn for a small board and for a one-step solution with exact strings.
 */
#include <gtest/gtest.h>

#include "level/TextBoard.h"

namespace brindlemoor::level {
namespace {

TEST(TextBoard, DrawsBottlesTopFirstWithLegendAndSolution) {
    // Letters follow palette order, A and then B. A channel of 0.5 is 127.5 of 255 and prints as
    // 80, which is 128.
    const std::vector<puzzle::ColorUnit> palette{{{1, 0, 0, 1}, {0.5f, 0, 0, 1}},
                                                 {{0, 0, 1, 1}, {0, 0, 0.5f, 1}}};
    std::vector<puzzle::GlassDataUnit> glasses(3);
    // Layers are listed from the bottom up: A, B, B puts A on the lowest row.
    glasses[0].colors = {palette[0], palette[1], palette[1]};
    glasses[1].colors = {palette[1]};
    EXPECT_EQ(DrawTextBoard(glasses, palette),
              "| |  | |  | |\n"
              "|B|  | |  | |\n"
              "|B|  | |  | |\n"
              "|A|  |B|  | |\n"
              " 0    1    2\n"
              "A = #FF0000 (glow #800000)\n"
              "B = #0000FF (glow #000080)\n");
    const puzzle::History::Data pour{palette[1].color, palette[1].emission, 2, 0, 2};
    EXPECT_EQ(DrawSolution(std::vector{pour}, palette), "1. 0 -> 2: 2 x B\n");
}

}  // namespace
}  // namespace brindlemoor::level
