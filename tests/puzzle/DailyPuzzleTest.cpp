/*
 * Pins how a calendar date becomes the daily puzzle: a seed and a colour count that a player on
 * another machine must get too. Fixed dates are checked against literal seeds, then a whole week
 * against the weekday rule, and each seed is fed back through Random to show that its first draw
 * agrees with the stored count. The last test covers the day numbers and weekdays beneath this.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle/CalendarDate.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/Random.h"

namespace brindlemoor::puzzle {
namespace {

TEST(DailyPuzzle, TheDateGivesTheSameSeedAndColourCountEverywhere) {
    struct Case {
        CalendarDate date;
        std::int32_t seed;
        int colors;
    };
    const Case cases[] = {
        {{2026, 12, 21}, 398822884, 4},  // a Monday
        {{2026, 12, 25}, 489013388, 8},  // a Friday
        {{2027, 1, 3}, 1823721340, 10},  // a Sunday, across the turn of the year
    };
    for (const Case& c : cases) {
        const DailyPuzzle puzzle = DailyPuzzle::Of(c.date, 12);
        EXPECT_EQ(puzzle.seed, c.seed) << c.date.ToString();
        EXPECT_EQ(puzzle.colors, c.colors) << c.date.ToString();
        EXPECT_EQ(puzzle.date, c.date);
        // The level the generator builds from the seed has that many colours: its first draw.
        EXPECT_EQ(Random(puzzle.seed).Next(2, 13), c.colors) << c.date.ToString();
    }
}

// The count climbs by one a day from Monday's 4 to Sunday's 10, capped by the palette: with six
// colours the week runs 4, 5, 6, 6, 6, 6, 6. The second argument of Next is the palette size plus
// one, here 7.
TEST(DailyPuzzle, AllWeekOfColourCountsAndASmallPalette) {
    for (int day = 0; day < 7; ++day) {
        const CalendarDate date = CalendarDate::FromDayNumber(CalendarDate{2026, 12, 21}.DayNumber() + day);
        EXPECT_EQ(DailyPuzzle::Of(date, 12).colors, DailyPuzzle::MondayColors + day) << date.ToString();
        const DailyPuzzle small = DailyPuzzle::Of(date, 6);
        EXPECT_EQ(small.colors, std::min(DailyPuzzle::MondayColors + day, 6)) << date.ToString();
        EXPECT_EQ(Random(small.seed).Next(2, 7), small.colors) << date.ToString();
        EXPECT_GE(small.seed, 0);
    }
    // One colour cannot give the two that a puzzle needs at least, so the call throws.
    EXPECT_THROW(DailyPuzzle::Of({2026, 12, 21}, 1), std::invalid_argument);
}

// Day 0 is 2000-01-01, a Saturday (5). The day before is -1 and must still give Friday (4), so the
// weekday has to wrap correctly below zero. 2100-03-01 shows that 2100 has no 29 February.
TEST(CalendarDate, CountsDaysAndWeekdaysAndReadsStrictly) {
    struct Case {
        CalendarDate date;
        int dayNumber;
        int weekday;  // 0 Monday
    };
    const Case cases[] = {
        {{2000, 1, 1}, 0, 5},    {{1999, 12, 31}, -1, 4},   {{2000, 2, 29}, 59, 1},
        {{2024, 3, 1}, 8826, 4}, {{2026, 12, 25}, 9855, 4}, {{2100, 3, 1}, 36584, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.DayNumber(), c.dayNumber) << c.date.ToString();
        EXPECT_EQ(c.date.Weekday(), c.weekday) << c.date.ToString();
        EXPECT_EQ(CalendarDate::FromDayNumber(c.dayNumber), c.date) << c.dayNumber;
        EXPECT_EQ(CalendarDate::Parse(c.date.ToString()), c.date) << c.date.ToString();
    }
    for (const std::string bad : {"2026-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "2024/01/01",
                                  "0000-01-01", "2024-01-32", "", "2024-01-01x"}) {
        EXPECT_FALSE(CalendarDate::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace brindlemoor::puzzle
