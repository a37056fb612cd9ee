#pragma once

#include <string>

#include "data/prefs/DateTime.h"

namespace brindlemoor::data {

// One stored date-time under a key of this device (the key given followed by the device hash).
class PlayerPrefsExDateTime {
public:
    PlayerPrefsExDateTime(const std::string& key, DateTime defaultValue);

    const std::string& Key() const { return key; }
    DateTime DefaultValue() const { return defaultValue; }

    DateTime Value() const;
    void SetValue(DateTime value);

private:
    std::string key;
    DateTime defaultValue;
};

}  // namespace brindlemoor::data
