#pragma once

#include <cstdint>

#include "puzzle/CalendarDate.h"

namespace brindlemoor::puzzle {

// The puzzle of a day, the same on every device that day, without a network: its colour count
// follows the weekday (Monday 4, rising by one a day to Sunday 10, at most the palette's size) and
// its seed is the first of the draws Next(0, 2147483647) of a generator seeded with the date's day
// number (days since 2000-01-01) whose level draws that colour count (the generator's first draw of
// a level, Next(2, paletteSize + 1)). The seeds are never negative, so no daily board is a level's
// derived seed.
struct DailyPuzzle {
    CalendarDate date;
    std::int32_t seed = 0;
    int colors = 0;

    static constexpr int MondayColors = 4;

    // paletteSize must be at least 2 (std::invalid_argument otherwise).
    static DailyPuzzle Of(const CalendarDate& date, int paletteSize);
};

}  // namespace brindlemoor::puzzle
