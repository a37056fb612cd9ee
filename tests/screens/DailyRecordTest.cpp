/*
 * Checks the daily puzzle's record: how finished days build a streak, and what is kept or reset
 * within a day and between days. Each test feeds RecordDailyDone with dates in playing order and
 * then reads the record's fields, or asks CurrentStreak what counts on a given day. The record is
 * plain data, so no scene or clock is involved and "today" is passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/DailyRecord.h"

namespace brindlemoor::screens {
namespace {

using Daily = data::UserData::DailyData;

// The parsed date is dereferenced unchecked, so `text` must be a valid date written as in the
// cases below.
puzzle::CalendarDate Date(const std::string& text) {
    return *puzzle::CalendarDate::Parse(text);
}

TEST(DailyRecord, TheStreakCountsConsecutiveDaysDoneAndStartsAgainAfterAGap) {
    struct Case {
        std::string name;
        std::vector<std::string> doneOn;
        int streak;
        std::string today;
        int current;  // as the main screen shows it on `today`
    };
    // The case across a month and a year, traced: 30 November gives 1, 1 December 2, 31 December
    // comes after a gap and gives 1 again, 1 January 2. On 2 January the last day done is
    // yesterday, so 2 still stands.
    const std::vector<Case> cases{
        {"one day", {"2026-12-25"}, 1, "2026-12-25", 1},
        {"three days running", {"2026-12-23", "2026-12-24", "2026-12-25"}, 3, "2026-12-25", 3},
        {"across a month and a year",
         {"2026-11-30", "2026-12-01", "2026-12-31", "2027-01-01"},
         2,
         "2027-01-02",
         2},
        {"twice the same day", {"2026-12-24", "2026-12-25", "2026-12-25"}, 2, "2026-12-25", 2},
        {"a day missed", {"2026-12-22", "2026-12-23", "2026-12-25"}, 1, "2026-12-25", 1},
        {"still alive the next day", {"2026-12-24", "2026-12-25"}, 2, "2026-12-26", 2},
        {"broken by a day not played", {"2026-12-24", "2026-12-25"}, 2, "2026-12-27", 0},
        {"a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, 3, "2028-03-01", 3},
    };
    for (const Case& c : cases) {
        Daily daily;
        for (const std::string& day : c.doneOn) {
            RecordDailyDone(daily, Date(day), 20);
        }
        EXPECT_EQ(daily.streak, c.streak) << c.name;
        EXPECT_EQ(daily.lastDoneDate, c.doneOn.back()) << c.name;
        // The stored streak and the current one can differ. With 24 and 25 December done, the
        // record keeps 2, but on the 27th a whole day has been missed and the current streak is 0.
        EXPECT_EQ(CurrentStreak(daily, Date(c.today)), c.current) << c.name;
    }
    EXPECT_EQ(CurrentStreak(Daily{}, Date("2026-12-25")), 0) << "a record that never played one";
}

TEST(DailyRecord, KeepsTheDaysFewestPoursAndStartsEachDayAfresh) {
    Daily daily;
    RecordDailyDone(daily, Date("2026-12-24"), 30);
    // Set by hand, since recording a solve doesn't supply the minimum. The two further solves of
    // the same day must leave it alone.
    daily.minimumPours = 18;
    RecordDailyDone(daily, Date("2026-12-24"), 25);
    // 27 pours are worse than the 25 already recorded, so 25 stays: a later solve of the day can
    // only lower the number.
    RecordDailyDone(daily, Date("2026-12-24"), 27);
    EXPECT_EQ(daily.date, "2026-12-24");
    EXPECT_TRUE(daily.done);
    EXPECT_EQ(daily.pours, 25);
    EXPECT_EQ(daily.minimumPours, 18);
    // On a new day 40 replaces 25 although it is higher, because the two belong to different
    // puzzles. The streak carries on, as the days are consecutive.
    RecordDailyDone(daily, Date("2026-12-25"), 40);
    EXPECT_EQ(daily.date, "2026-12-25");
    EXPECT_EQ(daily.pours, 40) << "another day's puzzle";
    EXPECT_EQ(daily.minimumPours, 0) << "not yet known for the new day";
    EXPECT_EQ(daily.streak, 2);
}

}  // namespace
}  // namespace brindlemoor::screens
