/*
 * Finds the generator seed behind a code: level and daily codes have theirs derived from a number
 * or date, while a board code carries its own.
 */
#include "puzzle/CodedBoard.h"

#include "puzzle/DailyPuzzle.h"

namespace brindlemoor::puzzle {

std::int32_t SeedOfCode(const LevelCode& code, const LevelsData& levels, int paletteSize) {
    switch (code.kind) {
        case LevelCode::Kind::Level:
            return LevelSeed(code.LevelNumber(), levels);
        case LevelCode::Kind::Daily:
            return DailyPuzzle::Of(code.Date(), paletteSize).seed;
        case LevelCode::Kind::Board:
            break;
    }
    return code.Seed();
}

}  // namespace brindlemoor::puzzle
