#pragma once

#include <string>

namespace brindlemoor::data {

// One stored float under a key of this device (the key given followed by the device hash).
class PlayerPrefsExFloat {
public:
    PlayerPrefsExFloat(const std::string& key, float defaultValue);

    const std::string& Key() const { return key; }
    float DefaultValue() const { return defaultValue; }

    float Value() const;
    void SetValue(float value);

private:
    std::string key;
    float defaultValue;
};

}  // namespace brindlemoor::data
