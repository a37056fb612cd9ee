#pragma once

#include <string>

namespace brindlemoor::data {

// One stored bool under a key of this device (the key given followed by the device hash).
class PlayerPrefsExBool {
public:
    PlayerPrefsExBool(const std::string& key, bool defaultValue);

    const std::string& Key() const { return key; }
    bool DefaultValue() const { return defaultValue; }

    bool Value() const;
    void SetValue(bool value);

private:
    std::string key;
    bool defaultValue;
};

}  // namespace brindlemoor::data
