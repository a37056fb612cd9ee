#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor::puzzle {

// A day of the Gregorian calendar, without a time or a zone: the player's local date.
struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // Days since 2000-01-01 (which is day 0); negative before it.
    int DayNumber() const;
    static CalendarDate FromDayNumber(int dayNumber);
    // 0 is Monday, 6 is Sunday.
    int Weekday() const;
    // "YYYY-MM-DD".
    std::string ToString() const;
    // Strictly "YYYY-MM-DD" for a date that exists, years 1 to 9999; none otherwise.
    static std::optional<CalendarDate> Parse(std::string_view text);

    bool operator==(const CalendarDate&) const = default;
};

}  // namespace brindlemoor::puzzle
