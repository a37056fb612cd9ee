#include "data/prefs/PlayerPrefsExBool.h"

#include "data/prefs/PlayerPrefsEx.h"
#include "kit/UniqueHash.h"

namespace brindlemoor::data {

PlayerPrefsExBool::PlayerPrefsExBool(const std::string& givenKey, bool defaultBool)
    : key(givenKey + std::to_string(kit::UniqueHash::Hash())), defaultValue(defaultBool) {}

bool PlayerPrefsExBool::Value() const {
    return PlayerPrefsEx::GetBool(key, defaultValue);
}

void PlayerPrefsExBool::SetValue(bool value) {
    PlayerPrefsEx::SetBool(key, value);
}

}  // namespace brindlemoor::data
