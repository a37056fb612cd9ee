#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor::data {

// A moment in UTC, to the second, as stored preferences keep it.
using DateTime = std::chrono::sys_seconds;

// The earliest date a stored date-time can hold: 0001-01-01 00:00:00.
inline constexpr DateTime MinDateTime =
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1} + std::chrono::seconds{0};

// The text form "YYYY-MM-DDTHH:MM:SSZ" (ISO 8601 in UTC), the same on every device and language.
// None for a year outside 1 to 9999.
std::optional<std::string> DateTimeText(DateTime value);

// Reads the text form back; none for any other text or an impossible date or time.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace brindlemoor::data
