#include "data/prefs/PlayerPrefsExDateTime.h"

#include "data/prefs/PlayerPrefsEx.h"
#include "kit/UniqueHash.h"

namespace brindlemoor::data {

PlayerPrefsExDateTime::PlayerPrefsExDateTime(const std::string& givenKey, DateTime defaultDate)
    : key(givenKey + std::to_string(kit::UniqueHash::Hash())), defaultValue(defaultDate) {}

DateTime PlayerPrefsExDateTime::Value() const {
    return PlayerPrefsEx::GetDateTime(key, defaultValue);
}

void PlayerPrefsExDateTime::SetValue(DateTime value) {
    PlayerPrefsEx::SetDateTime(key, value);
}

}  // namespace brindlemoor::data
