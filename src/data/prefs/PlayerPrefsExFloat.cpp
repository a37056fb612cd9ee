#include "data/prefs/PlayerPrefsExFloat.h"

#include "kit/UniqueHash.h"
#include "platform/prefs/PreferenceStore.h"

namespace brindlemoor::data {

PlayerPrefsExFloat::PlayerPrefsExFloat(const std::string& givenKey, float defaultFloat)
    : key(givenKey + std::to_string(kit::UniqueHash::Hash())), defaultValue(defaultFloat) {}

float PlayerPrefsExFloat::Value() const {
    return prefs::Preferences::Current().GetFloat(key, defaultValue);
}

void PlayerPrefsExFloat::SetValue(float value) {
    prefs::Preferences::Current().SetFloat(key, value);
}

}  // namespace brindlemoor::data
