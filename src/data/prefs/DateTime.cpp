#include "data/prefs/DateTime.h"

#include <cstdio>

namespace brindlemoor::data {
namespace {

// The number in text[first, first + count) when all are digits.
std::optional<int> Digits(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> DateTimeText(DateTime value) {
    using namespace std::chrono;
    sys_days day = floor<days>(value);
    year_month_day date{day};
    hh_mm_ss time{value - day};
    int yearNumber = static_cast<int>(date.year());
    if (yearNumber < 1 || yearNumber > 9999) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", yearNumber,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return std::string(text);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    constexpr std::string_view Pattern = "0000-00-00T00:00:00Z";
    if (text.size() != Pattern.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] != '0' && text[i] != Pattern[i]) {
            return std::nullopt;
        }
    }
    auto yearNumber = Digits(text, 0, 4);
    auto monthNumber = Digits(text, 5, 2);
    auto dayNumber = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    if (!yearNumber || !monthNumber || !dayNumber || !hour || !minute || !second) {
        return std::nullopt;
    }
    year_month_day date{year{*yearNumber}, month{static_cast<unsigned>(*monthNumber)},
                        day{static_cast<unsigned>(*dayNumber)}};
    if (*yearNumber < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

}  // namespace brindlemoor::data
