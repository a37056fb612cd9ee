/*
 * Keeps the daily puzzle's record and streak, and works out a board's fewest pours away from the
 * calling thread. Dates are compared by day number, so the ends of months and years need no
 * special care.
 */
#include "screens/DailyRecord.h"

#include <ctime>
#include <optional>
#include <utility>

#include "platform/tasks/RunOnThreadPool.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/Solver.h"

namespace brindlemoor::screens {

puzzle::CalendarDate SystemLocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void RecordDailyDone(data::UserData::DailyData& daily, const puzzle::CalendarDate& date, int pours) {
    const std::string day = date.ToString();
    if (daily.date != day) {
        daily.date = day;
        daily.done = false;
        daily.pours = 0;
        daily.minimumPours = 0;
    }
    // The test of `done` lets the first result in: after the reset `pours` is 0, which no result
    // could beat.
    if (!daily.done || pours < daily.pours) {
        daily.pours = pours;
    }
    daily.done = true;
    const std::optional<puzzle::CalendarDate> last = puzzle::CalendarDate::Parse(daily.lastDoneDate);
    // Comes after the pours are updated, so a better second try still counts. An earlier date than
    // the last one leaves the streak alone too.
    if (last.has_value() && last->DayNumber() >= date.DayNumber()) {
        return;  // that day counts already
    }
    // With a streak of 4 last done on day 10, day 11 gives 5 and day 12 gives 1. A last date that
    // cannot be parsed also gives 1.
    const bool dayAfter = last.has_value() && last->DayNumber() + 1 == date.DayNumber();
    daily.streak = dayAfter ? daily.streak + 1 : 1;
    daily.lastDoneDate = day;
}

int CurrentStreak(const data::UserData::DailyData& daily, const puzzle::CalendarDate& today) {
    const std::optional<puzzle::CalendarDate> last = puzzle::CalendarDate::Parse(daily.lastDoneDate);
    if (!last.has_value()) {
        return 0;
    }
    const int since = today.DayNumber() - last->DayNumber();
    // A last day later than `today` makes `since` negative and gives 0.
    return since == 0 || since == 1 ? daily.streak : 0;
}

tasks::Task<int> MinimumPoursOfBoard(std::int32_t seed, std::vector<puzzle::ColorUnit> palette) {
    // The search owns its palette, so the worker does not depend on the caller's copy.
    auto search = [seed, palette = std::move(palette)] {
        puzzle::Solver solver;
        const puzzle::GeneratedLevel level = puzzle::GenerateBoard(seed, palette, solver);
        std::vector<puzzle::ModelBottle> board;
        for (const puzzle::GlassDataUnit& glass : level.glasses) {
            board.push_back(puzzle::ToModelBottle(glass));
        }
        puzzle::ExactSolver exact;
        const puzzle::ExactAnswer answer = exact.MinimumPours(board);
        // The line holds one entry per pour, so its length is the answer. Callers must read 0 as
        // unknown.
        return answer.winnability == puzzle::Winnability::Winnable ? static_cast<int>(answer.line.size()) : 0;
    };
    co_return co_await tasks::RunOnThreadPool(search);
}

}  // namespace brindlemoor::screens
