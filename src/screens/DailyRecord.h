#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/UserData.h"
#include "platform/tasks/Task.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::screens {

// The player's local date, asked for when a daily puzzle is chosen or completed; tests give a fixed one.
using TodayClock = std::function<puzzle::CalendarDate()>;
puzzle::CalendarDate SystemLocalDate();

// The game's calendar, in the project container.
struct DailyCalendar {
    TodayClock today = SystemLocalDate;
};

// The record of the daily puzzle of `date` completed in `pours`: done, its fewest pours of the day,
// and the streak, which grows by one when the last day done was the day before, stays for a second
// completion the same day and starts again at 1 after a gap. A new date clears the minimum.
void RecordDailyDone(data::UserData::DailyData& daily, const puzzle::CalendarDate& date, int pours);

// The streak as it stands on `today`: the stored one while its last day is today or yesterday, else 0.
int CurrentStreak(const data::UserData::DailyData& daily, const puzzle::CalendarDate& today);

// The fewest pours that win the board of `seed` from its start (the exact search, on a worker);
// 0 when its search gives no answer within its budget.
tasks::Task<int> MinimumPoursOfBoard(std::int32_t seed, std::vector<puzzle::ColorUnit> palette);

}  // namespace brindlemoor::screens
