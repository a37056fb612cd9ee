#include "puzzle/DailyPuzzle.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "puzzle/Random.h"

namespace brindlemoor::puzzle {
namespace {

// A seed draws a given count of 2..12 once in 11 tries on average: this many never all miss.
constexpr int MaxDraws = 100000;

}  // namespace

DailyPuzzle DailyPuzzle::Of(const CalendarDate& date, int paletteSize) {
    if (paletteSize < 2) {
        throw std::invalid_argument("a palette holds at least 2 liquids");
    }
    DailyPuzzle puzzle;
    puzzle.date = date;
    puzzle.colors = std::min(MondayColors + date.Weekday(), paletteSize);
    Random seeds(date.DayNumber());
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const std::int32_t candidate = seeds.Next(0, std::numeric_limits<std::int32_t>::max());
        if (Random(candidate).Next(2, paletteSize + 1) == puzzle.colors) {
            puzzle.seed = candidate;
            return puzzle;
        }
    }
    throw std::logic_error("no seed of " + date.ToString() + " draws its colour count");
}

}  // namespace brindlemoor::puzzle
