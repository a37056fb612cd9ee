/*
 * Converts between calendar dates, day numbers and text. Arithmetic goes through a day count from
 * 1970 that is shifted to 2000, and the weekday follows from that count. Parsing is the only place
 * that checks ranges; the conversions take the fields as they are.
 */
#include "puzzle/CalendarDate.h"

#include <cstdio>

namespace brindlemoor::puzzle {
namespace {

// Days from 1970-01-01 to 2000-01-01.
constexpr int EpochOffset = 10957;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, because it indexes the table directly.
int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, which puts the leap day last, so January and February belong
    // to the year before.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days before the month counted from March: April is 1, and (153 + 2) / 5 = 31, the length of
    // March.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

int CalendarDate::DayNumber() const {
    return DaysFromCivil(year, month, day) - EpochOffset;
}

CalendarDate CalendarDate::FromDayNumber(int dayNumber) {
    const int z = dayNumber + EpochOffset + 719468;
    // Division truncates towards zero, so negative values are shifted first to round down.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Day 0 arrives here with doy 306, giving mp 10, which becomes 1 January of the next year.
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

int CalendarDate::Weekday() const {
    // 2000-01-01 was a Saturday (5).
    const int shifted = (DayNumber() + 5) % 7;
    // The remainder keeps the sign: day -6 gives -1, which becomes 6, a Sunday.
    return shifted < 0 ? shifted + 7 : shifted;
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    // The order matters: the month is known to be valid before DaysInMonth uses it.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

}  // namespace brindlemoor::puzzle
