#pragma once

#include <string>

#include "data/prefs/DateTime.h"

namespace brindlemoor::data {

// Bools and date-times in the stored preferences, under the key exactly as given.
class PlayerPrefsEx {
public:
    // The stored integer under `key` (1 or 0 for the default) equals 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);  // stores 1 or 0

    // The stored text under `key` as a date-time; `defaultValue` when there is none or it does not parse.
    static DateTime GetDateTime(const std::string& key, DateTime defaultValue);
    // Stores the text form; a date outside the years 1 to 9999 is refused with an error line.
    static void SetDateTime(const std::string& key, DateTime value);
};

}  // namespace brindlemoor::data
