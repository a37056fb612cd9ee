#include "data/prefs/PlayerPrefsEx.h"

#include "kit/DebugFormat.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace brindlemoor::data {

bool PlayerPrefsEx::GetBool(const std::string& key, bool defaultValue) {
    return prefs::Preferences::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsEx::SetBool(const std::string& key, bool value) {
    prefs::Preferences::Current().SetInt(key, value ? 1 : 0);
}

DateTime PlayerPrefsEx::GetDateTime(const std::string& key, DateTime defaultValue) {
    prefs::PreferenceStore& store = prefs::Preferences::Current();
    if (!store.HasKey(key)) {
        return defaultValue;
    }
    return ParseDateTime(store.GetString(key)).value_or(defaultValue);
}

void PlayerPrefsEx::SetDateTime(const std::string& key, DateTime value) {
    std::optional<std::string> text = DateTimeText(value);
    if (!text) {
        log::Error(kit::DebugFormat::FormatError<PlayerPrefsEx>("Cannot store " + key +
                                                                ": the date is outside the years 1 to 9999"));
        return;
    }
    prefs::Preferences::Current().SetString(key, *text);
}

}  // namespace brindlemoor::data
